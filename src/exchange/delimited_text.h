// Tab- and comma-separated text: reading rows with RFC 4180 quoting, writing fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/deck.h"

namespace quillow {

// The rows of `text` from line `firstLine` on: cells end at `separator` or a line end (LF or
// CR LF); a cell that starts with a double quote runs to the closing quote ("" is a quote) and
// may hold separators and line ends. Blank lines are skipped. A quote that never closes, or
// that is followed by anything but a separator or a line end, refuses the file.
std::vector<DeckRow> readDelimitedRows(std::string_view text, char separator,
                                       std::size_t firstLine);

// A tab-separated deck: leading "#" lines are its header (#separator:, #html:, #columns:, and
// "#<name> column:N" for columns such as tags or notetype, which are ignored).
Deck readTsvDeck(std::string_view text);

// A comma-separated deck (semicolons when the first row has more of them than commas; an
// opening "sep=;" line is honoured); a first row that names the columns is their header.
Deck readCsvDeck(std::string_view text);

// The field as RFC 4180 writes it: in double quotes, inner quotes doubled, when it holds a
// comma, a semicolon, a quote or a line end.
std::string csvField(std::string_view field);

// The deck as tab-separated text with the header flash-card programs read: #separator:tab,
// #html:false, #columns:English<TAB>Russian; one pair a line, "\n" line ends.
std::string tsvDeckText(const std::vector<UnicodePair>& pairs);

// The deck as RFC 4180 text: a header row English,Russian, CR LF line ends.
std::string csvDeckText(const std::vector<UnicodePair>& pairs);

}  // namespace quillow
