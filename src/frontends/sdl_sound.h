// The sound device through SDL's audio queue, opened at the first word spoken.
#pragma once

#include <SDL.h>

#include "speech/sound_output.h"

namespace quillow {

class SdlSound : public SoundOutput {
 public:
  SdlSound() = default;
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool open(int rate, std::string& failure) override;
  void stop() override;
  void play(std::span<const std::int16_t> samples) override;
  void finish() override;

 private:
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  int bufferSamples_ = 0;
};

}  // namespace quillow
