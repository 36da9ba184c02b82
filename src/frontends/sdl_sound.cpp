// Spoken samples queued to SDL's audio device, which plays them on its own thread.
#include "frontends/sdl_sound.h"

namespace quillow {

namespace {

// Small, so that the first samples are heard soon after F12.
constexpr int kBufferSamples = 512;

}  // namespace

SdlSound::~SdlSound() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlSound::open(int rate, std::string& failure) {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = std::string("Quillow cannot speak: no sound device (") + SDL_GetError() + ").";
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  SDL_AudioSpec given{};
  // No changes allowed: SDL converts to what the device takes, so the queue takes the voice's
  // samples as they are.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &given, 0);
  if (device_ == 0) {
    failure = std::string("Quillow cannot speak: no sound device (") + SDL_GetError() + ").";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = rate;
  bufferSamples_ = given.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSound::stop() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

void SdlSound::play(std::span<const std::int16_t> samples) {
  if (device_ == 0 || samples.empty()) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

void SdlSound::finish() {
  if (device_ == 0) return;
  // Each wait lasts as long as the queue takes to play, then the device's own buffer.
  for (;;) {
    const Uint32 queued = SDL_GetQueuedAudioSize(device_);
    if (queued == 0) break;
    const Uint32 samples = queued / sizeof(std::int16_t);
    SDL_Delay(static_cast<Uint32>(samples * 1000ull / static_cast<Uint32>(rate_)) + 1);
  }
  SDL_Delay(static_cast<Uint32>(bufferSamples_ * 1000ull / static_cast<Uint32>(rate_)) + 20);
}

}  // namespace quillow
