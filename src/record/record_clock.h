// The wall clock of the review record: now in UTC seconds, from a given start when one is set.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace quillow {

class RecordClock {
 public:
  // The host's time; or, with `start`, that time at this moment, going on from there.
  RecordClock() : began_(std::chrono::steady_clock::now()) {}
  explicit RecordClock(std::optional<std::int64_t> start)
      : start_(start), began_(std::chrono::steady_clock::now()) {}
  std::int64_t now() const {
    if (!start_) {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    }
    const auto passed = std::chrono::steady_clock::now() - began_;
    return *start_ + std::chrono::duration_cast<std::chrono::seconds>(passed).count();
  }

 private:
  std::optional<std::int64_t> start_;
  std::chrono::steady_clock::time_point began_;
};

}  // namespace quillow
