// The text of an imported file: UTF-8, or UTF-16 with its byte-order mark turned into UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quillow {

// The file's text as UTF-8 without a byte-order mark. UTF-16 with a byte-order mark is
// converted (line for line). Refuses (DeckRefused) a file that is empty or holds only blanks,
// UTF-16 without a byte-order mark ("save it as UTF-8"), other bytes with NULs in them, and
// bytes that are not valid UTF-8, each naming what it is.
std::string deckTextOf(std::string_view bytes);

}  // namespace quillow
