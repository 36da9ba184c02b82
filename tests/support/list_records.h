// The records a list's bytes hold, as the program's reader reads them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "wordlists/records.h"

namespace quillow::testing {

// Every record readRecord reads from the bytes.
inline std::vector<WordPair> recordsReadFrom(const std::string& bytes) {
  ConsoleFixture f;
  f.folder.write("LIST.DAT", bytes);
  f.console.OpenFile("LIST.DAT", FileMode::Input, 1);
  std::vector<WordPair> pairs;
  while (!f.console.AtEndOfFile(1)) {
    const std::optional<WordPair> pair = readRecord(f.console, 1);
    if (!pair) break;
    pairs.push_back(*pair);
  }
  return pairs;
}

}  // namespace quillow::testing
