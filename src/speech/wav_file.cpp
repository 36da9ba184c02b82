// The WAV file's header and its little-endian samples.
#include "speech/wav_file.h"

namespace quillow {

namespace {

// Builds the whole file in memory, header first, writing each number byte by byte from the lowest,
// so the result does not depend on the host's byte order.
void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int k = 0; k < size; ++k) bytes += static_cast<char>((value >> (8 * k)) & 0xFF);
}

}  // namespace

std::string wavFileBytes(std::span<const std::int16_t> samples, int sampleRate) {
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string bytes;
  bytes.reserve(44 + dataSize);
  bytes += "RIFF";
  // Counts everything after this field: 36 header bytes plus the samples. For 1000 samples that is
  // 2036, in a file of 2044 bytes.
  putLittleEndian(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  putLittleEndian(bytes, 16, 4);  // the format chunk's size
  putLittleEndian(bytes, 1, 2);   // PCM
  putLittleEndian(bytes, 1, 2);   // one channel
  putLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second: a rate of 22050 gives 44100.
  putLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate) * kBytesPerSample, 4);
  putLittleEndian(bytes, kBytesPerSample, 2);
  putLittleEndian(bytes, 16, 2);
  bytes += "data";
  putLittleEndian(bytes, dataSize, 4);
  for (const std::int16_t sample : samples)
    putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

}  // namespace quillow
