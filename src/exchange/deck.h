// A deck as read from an exchanged file: rows of cells, and what the file says of its columns.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillow {

enum class DeckFormat { Tsv, Csv, Kvtml };

// The file cannot be taken at all (not the format it claims, nothing in it): one line saying why.
class DeckRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ColumnRole { Unknown, English, Russian, Ignored };

struct DeckRow {
  std::size_t line = 0;  // the line of the file (an entry's number in KVTML)
  std::vector<std::string> cells;
  // quoted[k]: cell k stood in quotes, which say where it begins and ends, so the blanks at
  // its ends are its own (may be shorter than cells).
  std::vector<bool> quoted;
};

struct Deck {
  std::vector<ColumnRole> roles;  // what the file's header says of column k (may be shorter)
  std::vector<DeckRow> rows;
  bool html = false;               // cells hold HTML: tags and entities
  bool htmlStated = false;         // the file's header says whether they do
  bool ownExport = false;          // written by this program's export: every blank is the field's
  const char* rowWord = "line";    // how a row is named in reports: "line", "entry"
  bool translationIds = false;     // KVTML 2: column k holds translation id k - 1
  std::vector<std::string> notes;  // lines that were not read as rows, said in the report
  std::vector<std::string> languages;  // the languages a KVTML file names ("en", "de")
};

// A pair as an exchanged file holds it: English, and Russian in real Cyrillic.
struct UnicodePair {
  std::string english;
  std::string russian;
};

// The role a header gives a column by its name: "English", "en", "en_GB" ... and "Russian",
// "ru", "Русский" ...; Unknown for any other name.
ColumnRole columnRoleOfName(const std::string& name);

}  // namespace quillow
