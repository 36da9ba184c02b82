// The most pairs one word list holds and one test takes, the one number that every part counts to.
#pragma once

#include <string>

namespace quillow {

// A list that the program reads or writes whole holds at most this many pairs, a test takes at
// most this many (the next one is refused), and an import spreads a longer deck over lists of
// this many each.
inline constexpr int kMostPairsInList = 200;

// The limit as the texts that name it write it: "200".
inline std::string mostPairsText() { return std::to_string(kMostPairsInList); }

}  // namespace quillow
