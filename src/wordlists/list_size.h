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

// Lists are numbered from 1 to this: the number prompt, the tester's range and the commands
// take no other.
inline constexpr int kLastListNumber = 999;

// The list numbers as the texts that name them write them: "1 to 999".
inline std::string listNumbersText() { return "1 to " + std::to_string(kLastListNumber); }

}  // namespace quillow
