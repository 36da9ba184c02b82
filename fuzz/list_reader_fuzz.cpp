// Fuzzes the record reader: the bytes are one word-list file, read record by record to its
// end; the pairs read are then written back as a clean list and must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/errors.h"
#include "cyrillic/expression_field.h"
#include "field_checks.h"
#include "fuzz_console.h"
#include "wordlists/records.h"

using namespace quillow;

namespace {

// The expression as the entry fields could have typed it: no comma, double quote or line
// end, no blank at either end, 1 to 32 bytes.
std::string typeable(const std::string& text) {
  std::string kept;
  for (char c : text) {
    if (c != ',' && c != '"' && c != '\r' && c != '\n') kept += c;
  }
  while (!kept.empty() && kept.front() == ' ') kept.erase(kept.begin());
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  if (kept.size() > static_cast<std::size_t>(kMaxExpressionLength))
    kept.resize(kMaxExpressionLength);
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept.empty() ? std::string("x") : kept;
}

std::vector<WordPair> readAll(fuzzing::FuzzConsole& fuzz, std::string_view file) {
  std::vector<WordPair> pairs;
  fuzz.console.OpenFile("russ1.dat", FileMode::Input, kListChannel);
  fuzzing::FieldTracker tracker(file);
  while (auto pair = readRecord(fuzz.console, kListChannel)) {
    tracker.checkField(pair->english);
    // A Russian field is read unless only blanks and line ends follow the English one.
    if (!tracker.onlyBlanksLeft()) {
      tracker.checkField(pair->russian);
    } else {
      FUZZ_CHECK(pair->russian.empty());
    }
    pairs.push_back(*pair);
    FUZZ_CHECK(pairs.size() <= file.size());  // every record uses up at least one byte
  }
  tracker.checkPastEnd();
  FUZZ_CHECK(fuzz.console.AtEndOfFile(kListChannel));
  fuzz.console.CloseAll();
  return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  fuzzing::FuzzConsole& fuzz = fuzzing::fuzzConsole();
  fuzz.holdOnly("RUSS1.DAT", file);
  const std::vector<WordPair> read = readAll(fuzz, file);

  // Written back as the program writes lists, the pairs read must come back exactly.
  std::vector<WordPair> clean;
  for (const WordPair& pair : read)
    clean.push_back({typeable(pair.english), typeable(pair.russian)});
  fuzz.holdOnly("RUSS1.DAT", "");
  fuzz.console.OpenFile("russ1.dat", FileMode::Output, kListChannel);
  for (const WordPair& pair : clean) writeRecord(fuzz.console, kListChannel, pair);
  fuzz.console.CloseAll();
  const std::string written = fuzz.files.files.at("RUSS1.DAT");
  std::size_t commas = 0;
  for (char c : written) commas += c == ',' ? 1 : 0;
  FUZZ_CHECK(commas == 2 * clean.size());
  FUZZ_CHECK(written.empty() || written.back() == ',');
  FUZZ_CHECK(readAll(fuzz, written) == clean);
  return 0;
}
