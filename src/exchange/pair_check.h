// Whether an imported pair is one the program could have stored and a user can type back.
#pragma once

#include <string>
#include <string_view>

#include "wordlists/word_pair.h"

namespace quillow {

enum class PairField { English, Russian };

enum class RefusalReason {
  Empty,           // nothing but blanks
  TooLong,         // more than kMaxExpressionLength bytes once stored
  Comma,           // a comma would end the field in the list file
  KeyTypesLetter,  // in Russian, a mark whose key types a letter there ("-" types ю)
  LatinLetter,     // in Russian, a Latin letter
  OtherCharacter,  // a character the field does not take at all
  MissingColumn,   // the row has no cell for the field
};
inline constexpr int kRefusalReasonCount = 7;

// A few words for the summary line: "empty", "too long", ...
const char* refusalReasonName(RefusalReason reason);

struct PairRefusal {
  PairField field = PairField::English;
  RefusalReason reason = RefusalReason::Empty;
  // The character refused (named as characterName names it, for OtherCharacter), or the length.
  std::string detail;
};

// What is said of one refused field: "holds a comma, which would end the field in the list".
std::string refusalText(const PairRefusal& refusal);

struct PairCheck {
  bool accepted = false;
  WordPair pair;        // the stored bytes, when accepted
  PairRefusal refusal;  // why not, otherwise
};

// Whether the blanks at the ends of a field are trimmed or are the field's own (the pair entry
// keeps a blank typed first or last).
enum class BlankEnds { Trim, Keep };

// The text without the blanks (spaces, tabs, line ends) at its ends.
std::string_view withoutEndBlanks(std::string_view text);

// Checks an English and a Russian text (UTF-8, already normalised): blanks at either end are
// trimmed unless kept, English must be what the English field takes, Russian only Russian
// letters and the marks the Russian keys type as themselves, each 1 to kMaxExpressionLength bytes
// once stored. English is checked first.
PairCheck checkPair(std::string_view english, std::string_view russian,
                    BlankEnds ends = BlankEnds::Trim);

// Whether the field could hold the text, its end blanks trimmed.
bool fieldHolds(PairField field, std::string_view text);

}  // namespace quillow
