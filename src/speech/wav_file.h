// Samples as the bytes of a WAV file: RIFF, PCM, 16 bits, one channel.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quillow {

std::string wavFileBytes(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace quillow
