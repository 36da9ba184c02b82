// Tab- and comma-separated text: reading rows with RFC 4180 quoting, writing fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/deck.h"

namespace quillow {

// How quotes are read: RFC 4180 (a quote opening a cell must close it, over lines if need be),
// or as the writers that never quote write them: a cell that starts with a quote is quoted
// only when the whole cell, on its line, is one well-formed quoted field, and text otherwise.
enum class Quoting { Rfc4180, WholeFieldOnly };

// The rows of `text` from line `firstLine` on: cells end at `separator` or a line end (LF or
// CR LF); a cell that starts with a double quote runs to the closing quote ("" is a quote) and
// may hold separators and line ends. Blank lines are skipped. With Rfc4180, a quote that never
// closes, or that is followed by anything but a separator or a line end, refuses the file.
std::vector<DeckRow> readDelimitedRows(std::string_view text, char separator, std::size_t firstLine,
                                       Quoting quoting = Quoting::Rfc4180);

// Whether the first row of a file names its columns rather than holding a pair: every cell
// that is not empty is a column's title (a language, "Front", "Translation", "Tags" ...), and
// the row could not be a pair (no Cyrillic in it) or names both English and Russian.
// "English<TAB>Russian" and "Английский;Русский" are headers; "Russian<TAB>русский" is a pair.
bool isHeaderRow(const std::vector<std::string>& cells);

// A tab-separated deck: leading "#" lines are its header (#separator:, #html:, #columns:, and
// "#<name> column:N" for columns such as tags or notetype, which are ignored).
Deck readTsvDeck(std::string_view text);

// A comma-separated deck (semicolons when the first row has more of them than commas; an
// opening "sep=;" line is honoured); a first row that names the columns is their header.
Deck readCsvDeck(std::string_view text);

// The field as RFC 4180 writes it: in double quotes, inner quotes doubled, when it holds a
// comma, a semicolon, a quote or a line end, or a blank at either end.
std::string csvField(std::string_view field);

// Whether an export starts with the lines that name its columns, or holds the pairs alone.
enum class DeckHeader { Written, Plain };

// The deck as tab-separated text, with the header flash-card programs read (#separator:tab,
// #html:false, #columns:English<TAB>Russian) unless Plain; one pair a line, "\n" line ends; a
// field with a blank at an end in quotes.
std::string tsvDeckText(const std::vector<UnicodePair>& pairs, DeckHeader header);

// The deck as RFC 4180 text: a header row English,Russian unless Plain, CR LF line ends.
std::string csvDeckText(const std::vector<UnicodePair>& pairs, DeckHeader header);

}  // namespace quillow
