// The tester's one uniform generator of reals in [0, 1), seeded on every entry.
#pragma once

#include <cstdint>

namespace quillow {

class RandomReals {
 public:
  void seed(int value);
  // A real in [0, 1).
  double next();
  // A whole number from 1 to n: the whole part of (real x n), plus 1.
  int wholeNumber(int n);

 private:
  std::uint64_t state_ = 0;
};

}  // namespace quillow
