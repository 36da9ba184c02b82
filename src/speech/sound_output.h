// Where spoken samples go: the sound device, or a file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quillow {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Makes ready for mono 16-bit samples at `rate` per second; false, and the one line that
  // says why in `failure`, when it cannot. Never waits on a device that does not answer.
  virtual bool open(int rate, std::string& failure) = 0;
  // Drops what is still to be played.
  virtual void stop() = 0;
  // Queues the samples and returns at once.
  virtual void play(std::span<const std::int16_t> samples) = 0;
  // Blocks until every queued sample has been played.
  virtual void finish() = 0;
};

}  // namespace quillow
