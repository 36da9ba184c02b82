// The five pairs the review record's tests answer, and the pair a question asked.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tester_harness.h"

namespace quillow::testing {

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
