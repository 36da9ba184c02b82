// One vocabulary entry: an English expression and its Russian counterpart.
#pragma once

#include <string>

namespace quillow {

struct WordPair {
  std::string english;
  std::string russian;  // a MixedText: plain bytes and letter codes 128-174
  bool operator==(const WordPair&) const = default;
};

}  // namespace quillow
