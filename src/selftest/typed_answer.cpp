// Reading a typed answer: row 13 from column 36, the underline on row 14.
#include "selftest/typed_answer.h"

#include <string_view>

#include "cyrillic/letter_state.h"
#include "cyrillic/russian_keys.h"
#include "kit/box_characters.h"
#include "kit/screen_text.h"

namespace quillow {

namespace {

// Draws the answer field and builds the answer from key presses, one byte for each accepted press.
// The length of the answer is the only record of progress: the next column, the limit and
// Backspace all follow from it.
constexpr int kRow = 13;
constexpr int kFirstColumn = 36;

// The one-character presses an English answer takes; "(" and ")" as in the pair entry.
bool acceptedInEnglish(const KeyPress& key) {
  // A press of more than one byte, such as F1 with its NUL and scan code, is refused before its
  // first byte is looked at.
  if (key.bytes.size() != 1) return false;
  const char c = key.bytes[0];
  constexpr std::string_view kMarks = " '.;?-()";
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         kMarks.find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> readTypedAnswer(Session& session, bool russian) {
  Console& console = session.console;
  console.SetColours(colour::kLightCyan, colour::kBlue);
  console.MoveCursor(kRow, 16);
  console.PrintText("Type your answer: ", true);
  printAt(console, 14, kFirstColumn, repeated(box::kSingleHorizontal, kMaxTypedAnswerLength));
  console.SetColours(colour::kWhite, colour::kBlue);
  std::string answer;
  printAt(console, kRow, kFirstColumn, "_");
  for (;;) {
    // Tested before the next key is awaited, so the 33rd byte ends the field without Enter and can
    // no longer be erased. With 32 bytes the column is 36 + 32 = 68, the last one underlined.
    if (static_cast<int>(answer.size()) >= kMaxTypedAnswerLength) return answer;
    const int column = kFirstColumn + static_cast<int>(answer.size());
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEsc)) return std::nullopt;
    if (key.isCharacter(keys::kEnter)) return answer;
    if (key.isCharacter(keys::kBackspace)) {
      if (answer.empty()) continue;
      // With three letters typed the marker stands at column 39: it is blanked there and redrawn
      // at 38, over the third letter, before that letter leaves the answer.
      printAt(console, kRow, column, " ");
      printAt(console, kRow, column - 1, "_");
      answer.pop_back();
      continue;
    }
    if (russian) {
      const RussianKeyResult result = classifyRussianKey(key);
      if (result.kind == RussianKeyResult::Kind::Ignored) continue;
      echoRussianKey(console, session.letters.glyphs, result, kRow, column);
      answer += static_cast<char>(result.byte);
    } else {
      if (!acceptedInEnglish(key)) continue;
      printAt(console, kRow, column, key.bytes);
      answer += key.bytes;
    }
    printAt(console, kRow, column + 1, "_");
  }
}

}  // namespace quillow
