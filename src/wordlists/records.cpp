// Record bytes of the word-list files.
#include "wordlists/records.h"

#include "console/errors.h"

namespace quillow {

namespace {

// Writes a pair as two fields, each ended by a comma, and reads it back by position: English, then
// Russian. Rewritten records pass through quotedWhereNeeded, so that a comma inside a field does
// not split it. tailRepairText works out what a cut-off list lacks, so that the alternation holds
// for pairs appended later.
std::string quotedWhereNeeded(const std::string& field) {
  const bool needsQuotes =
      field.find_first_of(",\r\n") != std::string::npos || (!field.empty() && field.front() == '"');
  if (!needsQuotes || field.find('"') != std::string::npos) return field;
  return '"' + field + '"';
}

}  // namespace

std::string recordText(const WordPair& pair) { return pair.english + "," + pair.russian + ","; }

std::string rewrittenRecordText(const WordPair& pair) {
  return quotedWhereNeeded(pair.english) + "," + quotedWhereNeeded(pair.russian) + ",";
}

std::string tailRepairText(std::string_view bytes) {
  std::size_t fields = 0;
  FieldScan last;
  for (FieldScan scan = scanField(bytes, 0); scan.found; scan = scanField(bytes, scan.next)) {
    ++fields;
    last = scan;
  }
  std::string repair;
  if (fields == 0) return repair;
  // The quote goes first, or the commas would fall inside the quoted field. A list ending in a
  // lone cat gets two commas: one ends the field, one stands for the empty Russian.
  if (last.openQuote) repair += '"';
  if (!last.delimited) repair += ',';
  if (fields % 2 == 1) repair += ',';  // the Russian field the reader read as empty
  return repair;
}

void writeRecord(Console& console, int channel, const WordPair& pair) {
  console.WriteTextDurably(channel, recordText(pair));
}

std::optional<WordPair> readRecord(Console& console, int channel) {
  WordPair pair;
  try {
    pair.english = console.ReadField(channel);
  } catch (const ErrorRaised& raised) {
    // The end of input before an English field is the normal end of the list; other errors pass
    // on.
    if (raised.number() == error::kInputPastEnd) return std::nullopt;
    throw;
  }
  if (console.AtEndOfFile(channel)) return pair;
  try {
    pair.russian = console.ReadField(channel);
  } catch (const ErrorRaised& raised) {
    if (raised.number() != error::kInputPastEnd) throw;
  }
  return pair;
}

}  // namespace quillow
