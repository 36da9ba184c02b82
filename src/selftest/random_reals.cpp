// A small deterministic generator (split-mix steps) giving reals in [0, 1).
#include "selftest/random_reals.h"

namespace quillow {

namespace {
// Produces a repeatable sequence from a seed, by stepping the state and mixing a copy of it for
// each draw.
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
}

void RandomReals::seed(int value) {
  state_ = static_cast<std::uint64_t>(value) * kGolden + 0x632BE59BD9B4E019ull;
}

double RandomReals::next() {
  std::uint64_t z = (state_ += kGolden);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

int RandomReals::wholeNumber(int n) {
  // With n = 4, a real of 0.6 gives 2.4, cut to 2, and so 3.
  const int drawn = static_cast<int>(next() * n) + 1;
  return drawn > n ? n : drawn;
}

}  // namespace quillow
