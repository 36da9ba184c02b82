// From a file's bytes to the pairs of a list: the format, the columns, the checks of each row.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/column_choice.h"
#include "exchange/deck.h"
#include "exchange/delimited_text.h"
#include "exchange/pair_check.h"
#include "wordlists/word_pair.h"

namespace quillow {

// The format a file's name claims: .tsv, .txt (Tsv, or what the content shows), .csv, .kvtml
// or .xml (Kvtml); nothing for another extension.
std::optional<DeckFormat> formatOfName(const std::string& name);

// True for a name ending in .txt, in any case: its content tells its format.
bool isTextFileName(const std::string& name);

// What a .txt file holds: KVTML when it starts as XML, comma-separated when its first line has
// commas or semicolons and no tab, else tab-separated.
DeckFormat sniffedTextFormat(std::string_view bytes);

// What a .csv file holds: tab-separated when its first line has a tab (or is a title line,
// "Title:" and a tab, as a quiz program saves a list as CSV), else comma-separated.
DeckFormat sniffedCsvFormat(std::string_view bytes);

struct RowRefusal {
  std::size_t line = 0;
  const char* rowWord = "line";
  PairRefusal refusal;
};

struct DeckPairs {
  std::vector<WordPair> pairs;  // the stored bytes of every accepted row, in file order
  std::vector<RowRefusal> refusals;
  std::array<int, kRefusalReasonCount> refusedByReason{};
  int stressMarksDropped = 0;
  int breaksAsBlanks = 0;          // HTML break and block elements read as one blank each
  int blankEndsTrimmed = 0;        // fields of the pairs whose blanks at the ends were trimmed
  std::vector<std::string> notes;  // lines of the file not read as rows, and why
  std::string columnsTaken;        // "English from column 3, Russian from column 1."
};

// The cell with HTML read as text: tags dropped, entities decoded, a no-break space a blank.
// A break or block element (<br>, <div>, <p>, <li> ...) between two pieces of text is one
// blank, counted in `breaksAsBlanks`: "to eat<br>to have a meal" is "to eat to have a meal".
std::string textOfHtml(std::string_view html, int& breaksAsBlanks);
std::string textOfHtml(std::string_view html);

// Reads the file's bytes as `format`: a file that deckTextOf refuses, not the format, or with no
// column that holds Russian letters is refused (DeckRefused). The columns are chosen as
// chooseColumns says.
// The cells of a tab- or comma-separated file are read as HTML where its header says so, or
// `html` does, or where no header says and a cell holds a <br> break (a flash-card program's
// own export writes them without a header): the notes then say so.
DeckPairs readDeckPairs(std::string_view bytes, DeckFormat format, ColumnRequest request = {},
                        bool html = false);

// The pairs written as `format`: a KVTML document titled `title`, CSV or tab-separated text
// (without the lines that name the columns when Plain).
std::string deckText(DeckFormat format, const std::string& title,
                     const std::vector<UnicodePair>& pairs,
                     DeckHeader header = DeckHeader::Written);

// "line 4: Russian holds a comma, which would end the field in the list".
std::string rowRefusalText(const RowRefusal& row);

}  // namespace quillow
