// The bytes of a word-list record: writing one, and reading one back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "wordlists/word_pair.h"

namespace quillow {

inline constexpr int kListChannel = 1;

// The bytes of one record: English, ",", Russian, ",".
std::string recordText(const WordPair& pair);

// The edit writer's record: as recordText, except that a field holding a comma or a line end,
// or starting with a double quote, is written in double quotes, as the reader reads it back
// (a field that also holds a double quote cannot be quoted and is written as it is). Fields
// of the program's own lists never hold those bytes, so their records are unchanged.
std::string rewrittenRecordText(const WordPair& pair);

// What makes the end of a list whole in the way readRecord reads it: a double quote that
// never closes is closed, a last field without its comma ended, a missing Russian field
// written empty. Nothing for a list that ends with a whole record (or holds no field).
std::string tailRepairText(std::string_view bytes);

// Appends English, ",", Russian, "," to the channel in one write and pushes it to the disk,
// so a confirmed pair is on disk before the next screen and never half written; when the
// write or the push fails, the record is taken back off and the error raised.
void writeRecord(Console& console, int channel, const WordPair& pair);

// Reads one record (English field, then Russian field). Returns nothing when only blanks or
// line ends are left. A Russian field missing at the end of the file reads as empty.
std::optional<WordPair> readRecord(Console& console, int channel);

}  // namespace quillow
