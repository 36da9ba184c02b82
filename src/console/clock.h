// The time services: the time of day for the tester's seed, and a steady clock for frame pacing.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace quillow {

class Clock {
 public:
  virtual ~Clock() = default;
  // Whole seconds since midnight, local time.
  virtual int secondsOfDay() = 0;
  // A steady count of milliseconds.
  virtual std::int64_t milliseconds() = 0;
};

class SystemClock : public Clock {
 public:
  int secondsOfDay() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  }
  std::int64_t milliseconds() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

// A clock that stands still, for repeatable runs.
class FixedClock : public Clock {
 public:
  explicit FixedClock(int secondsOfDay = 0) : seconds_(secondsOfDay) {}
  int secondsOfDay() override { return seconds_; }
  std::int64_t milliseconds() override { return milliseconds_; }
  void advance(std::int64_t ms) { milliseconds_ += ms; }

 private:
  int seconds_ = 0;
  std::int64_t milliseconds_ = 0;
};

}  // namespace quillow
