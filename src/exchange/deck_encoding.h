// The text of an imported file: UTF-8, UTF-16 with its byte-order mark, or a Russian code page,
// turned into UTF-8 with its lines ended by line feeds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exchange/russian_code_pages.h"

namespace quillow {

struct DeckText {
  std::string text;  // UTF-8, without a byte-order mark
  // The code page the bytes were read in; nothing for UTF-8 and UTF-16.
  std::optional<TextEncoding> codePage;
};

// The file's text as UTF-8 without a byte-order mark. UTF-16 with a byte-order mark is
// converted (line for line); bytes that are not UTF-8 are read in the Russian code page they
// read as (russianCodePageOf), or in `forced` when it is given. Line ends of carriage returns
// alone (an old Mac's) become line feeds. Refuses (DeckRefused) a file that is empty or holds
// only blanks, UTF-16 without a byte-order mark ("save it as UTF-8"), other bytes with NULs
// in them, and bytes that are neither UTF-8 nor Russian in a code page (or not the forced
// encoding), each naming what it is.
DeckText decodedDeckText(std::string_view bytes, std::optional<TextEncoding> forced = {});

// The text alone of decodedDeckText, the encoding told by the bytes.
std::string deckTextOf(std::string_view bytes);

}  // namespace quillow
