// The import and export tests' folder: a console over a real temporary folder, as the commands
// run, and the project's own sample files.
#pragma once

#include <sstream>
#include <string>

#include "console_fixture.h"
#include "exchange/list_commands.h"
#include "reviews/scheduled_pairs.h"

namespace quillow::testing {

inline std::string fixture(const std::string& name) {
  return readFile(std::string(QUILLOW_SOURCE_DIR) + "/tests/fixtures/" + name);
}

inline ImportRequest deckRequest(const std::string& file, const std::string& number) {
  ImportRequest request;
  request.file = file;
  request.numberText = number;
  return request;
}

struct ListsFolder : ConsoleFixture {
  ListsFolder() : ConsoleFixture(0) {}
  std::ostringstream report;

  CommandStatus import(ImportRequest request) {
    request.file = (folder.path() / request.file).string();
    return importDeck(console, request, report, scheduledPairsOf);
  }
  // The file written with these bytes, then imported into list `number` by `request`.
  CommandStatus importWritten(const std::string& file, const std::string& bytes,
                              const std::string& number, ImportRequest request = {}) {
    folder.write(file, bytes);
    request.file = file;
    request.numberText = number;
    return import(request);
  }
  std::string exported(const std::string& number, DeckFormat format, bool plain = false) {
    const std::string name = "out" + std::to_string(static_cast<int>(format)) + (plain ? "p" : "");
    ExportRequest request;
    request.numberText = number;
    request.file = (folder.path() / name).string();
    request.format = format;
    request.plain = plain;
    std::ostringstream out;
    EXPECT_EQ(exportList(console, request, out, report), CommandStatus::Done) << report.str();
    return folder.read(name);
  }
};

}  // namespace quillow::testing
