// Which columns of a deck hold the pair: the ones the user names, the header's, or by content.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/deck.h"

namespace quillow {

// The columns the user names, from 1; 0 leaves one to the header or the content.
struct ColumnRequest {
  int english = 0;
  int russian = 0;
};

struct DeckColumns {
  std::size_t english = 0;
  std::size_t russian = 0;
  // A column that the English field could hold but that reads as the Russian's pronunciation.
  std::optional<std::size_t> pronunciation;
};

// A cell as the import reads it: HTML as text, normal form C, stress marks dropped (counted
// in `marks`); `breaks` counts the HTML breaks read as blanks.
std::string deckCellText(const Deck& deck, const std::string& raw, int& marks, int& breaks);

// Russian: the named column, else the header's, else the column most of whose cells hold
// Russian letters (the leftmost of equals). English: the named column, else the header's,
// else the column most of whose cells the English field can hold and that do not read as the
// Russian cell's pronunciation (malako beside молоко), the leftmost of equals. Refuses a deck
// where no column holds Russian letters, or no other column is left for English.
DeckColumns chooseColumns(const Deck& deck, ColumnRequest request);

// True when `latin` reads as the sound of `cyrillic` written in Latin letters: moloko and
// malako for молоко, khlyep for хлеб; not milk or bread.
bool readsAsPronunciation(std::string_view latin, std::string_view cyrillic);

// "English from column 3, Russian from column 1 (column 2 reads as the pronunciation)."
std::string columnsText(const Deck& deck, const DeckColumns& columns);

}  // namespace quillow
