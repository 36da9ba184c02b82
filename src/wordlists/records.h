// The bytes of a word-list record: writing one, and reading one back.
#pragma once

#include <optional>

#include "console/console.h"
#include "wordlists/word_pair.h"

namespace quillow {

inline constexpr int kListChannel = 1;

// Appends English, ",", Russian, "," to the channel in one write and pushes it to the disk,
// so a confirmed pair is on disk before the next screen and never half written; when the
// write or the push fails, the record is taken back off and the error raised.
void writeRecord(Console& console, int channel, const WordPair& pair);

// Reads one record (English field, then Russian field). Returns nothing when only blanks or
// line ends are left. A Russian field missing at the end of the file reads as empty.
std::optional<WordPair> readRecord(Console& console, int channel);

}  // namespace quillow
