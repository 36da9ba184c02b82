// The four and five pairs the tester's and the review record's tests answer, the moment they
// start at, and the pair a question asked.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "record/record_time.h"
#include "tester_harness.h"

namespace quillow::testing {

// The moment the record's tests start at.
inline const std::int64_t kRecordStart = *parseIsoUtc("2027-01-05T10:20:00Z");

inline std::vector<WordPair> fourPairs() {
  return {{"yes", russian("да")},
          {"no", russian("нет")},
          {"cat", russian("кот")},
          {"house", russian("дом")}};
}

inline std::vector<WordPair> fivePairs() {
  return {{"yes", russian("да")},
          {"no", russian("нет")},
          {"cat", russian("кот")},
          {"house", russian("дом")},
          {"water", russian("вода")}};
}

inline const WordPair& pairOf(const std::vector<WordPair>& pairs, const AskedQuestion& question) {
  for (const WordPair& pair : pairs) {
    if (pair.english == question.prompt || pair.russian == question.prompt) return pair;
  }
  throw std::runtime_error("no pair for " + question.prompt);
}

}  // namespace quillow::testing
