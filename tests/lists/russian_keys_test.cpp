// The Russian key layout over every key press, and the echo of its results.
#include "cyrillic/russian_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "cyrillic/letter_codes.h"
#include "screen_fixture.h"

namespace quillow::testing {
namespace {

using Result = RussianKeyResult;

// The rows of the layout that a press reaches: by its one character before the look-up, or
// by its key code.
Result rowResult(int code, LayoutKey::Match match, bool extended) {
  for (const LayoutLetter& row : kRussianLayout) {
    if (row.key.code == code && row.key.match == match && row.key.extended == extended) {
      return russianKeyResultOf(row.letter);
    }
  }
  return Result::Ignored();
}

// A result that is not Ignored, else the next one.
Result either(const Result& first, const Result& second) {
  return first.kind != Result::Kind::Ignored ? first : second;
}

Result expectedForCharacter(int c) {
  if (c > 0 && c < 128 && kLookAlikeKeys.find(static_cast<char>(c)) != std::string_view::npos) {
    return Result::Plain(static_cast<std::uint8_t>(c));
  }
  // Ordinary characters of the layout (those found by their code are those an extended key
  // of the same scan code shares); every other character is ignored: control characters,
  // refused keys, 127, the double quote, 128-255.
  return either(rowResult(c, LayoutKey::Match::OnlyCharacter, false),
                rowResult(c, LayoutKey::Match::KeyCode, false));
}

Result expectedForScanCode(int scan) {
  return either(rowResult(scan, LayoutKey::Match::KeyCode, true),
                rowResult(scan, LayoutKey::Match::KeyCode, false));
}

// The letter code of one letter of the letter table, as the result that types it.
Result letter(std::string_view utf8) {
  for (const LetterShape& shape : kLetterShapes) {
    if (utf8 == shape.utf8) return Result::Letter(shape.code);
  }
  ADD_FAILURE() << utf8 << " is no letter of the letter table";
  return Result::Ignored();
}

TEST(RussianKeys, EveryOneCharacterPressMatchesTheLayout) {
  int letters = 0;
  for (int c = 0; c < 256; ++c) {
    const Result got = classifyRussianKey(KeyPress::character(static_cast<std::uint8_t>(c)));
    EXPECT_EQ(got, expectedForCharacter(c)) << "character " << c;
    if (got.kind == Result::Kind::Letter) ++letters;
  }
  // 21 characters of the number row, b k t, and @ m = Y.
  EXPECT_EQ(letters, 28);
}

TEST(RussianKeys, EveryExtendedKeyMatchesTheLayout) {
  for (int scan = 0; scan < 256; ++scan) {
    EXPECT_EQ(classifyRussianKey(KeyPress::extended(static_cast<std::uint8_t>(scan))),
              expectedForScanCode(scan))
        << "scan code " << scan;
  }
}

TEST(RussianKeys, KeysThatShareACodeAreToldApart) {
  struct Case {
    const char* what;
    KeyPress key;
    Result expected;
  };
  const Case cases[] = {
      {"F1", KeyPress::extended(keys::kF1), letter("б")},
      {";", KeyPress::character(';'), Result::Plain(';')},
      {"F5", KeyPress::extended(keys::kF5), letter("ж")},
      {"?", KeyPress::character('?'), Result::Plain('?')},
      {"F7", KeyPress::extended(keys::kF7), letter("и")},
      {"A", KeyPress::character('A'), Result::Plain('A')},
      {"Shift+F5", KeyPress::extended(keys::kShiftF5), letter("Ж")},
      {"X", KeyPress::character('X'), Result::Plain('X')},
      {"@", KeyPress::character('@'), letter("Ф")},
      {"F6", KeyPress::extended(keys::kF6), letter("з")},
      {"=", KeyPress::character('='), letter("я")},
      {"F3", KeyPress::extended(keys::kF3), letter("д")},
      {"Y", KeyPress::character('Y'), letter("У")},
      {"Shift+F6", KeyPress::extended(keys::kShiftF6), letter("З")},
      {"Alt+F", KeyPress::extended(keys::kAltF), letter("П")},
      {"Alt+N", KeyPress::extended(keys::kAltN), letter("п")},
      {"Ctrl+Right", KeyPress::extended(keys::kCtrlRight), letter("т")},
      {"Shift+F10", KeyPress::extended(keys::kShiftF10), Result::Plain('H')},
      {"(", KeyPress::character('('), Result::Plain('b')},
      {"b", KeyPress::character('b'), letter("в")},
      {"B", KeyPress::character('B'), Result::Plain('B')},
      {"y", KeyPress::character('y'), Result::Plain('y')},
      {"F2", KeyPress::extended(keys::kF2), letter("г")},
      {"Shift+F10 shares ]", KeyPress::character(']'), Result::Ignored()},
      {"comma", KeyPress::character(','), Result::Ignored()},
      {"double quote", KeyPress::character('"'), Result::Ignored()},
      {"Ctrl+Backspace", KeyPress::character(keys::kCtrlBackspace), Result::Ignored()},
      {"Tab", KeyPress::character(keys::kTab), Result::Ignored()},
      {"space", KeyPress::character(' '), Result::Plain(' ')},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyRussianKey(c.key), c.expected) << c.what;
  for (char refused : std::string_view("<>DUVWZ[\\]")) {
    EXPECT_EQ(classifyRussianKey(KeyPress::character(refused)), Result::Ignored()) << refused;
  }
  for (int scan :
       {keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kPageUp,
        keys::kPageDown, keys::kInsert, keys::kDelete, keys::kAltF6, keys::kF11, keys::kF12}) {
    EXPECT_EQ(classifyRussianKey(KeyPress::extended(scan)), Result::Ignored()) << "scan " << scan;
  }
}

// The code point of one Cyrillic letter in UTF-8 (two bytes).
char32_t codePointOf(std::string_view letter) {
  if (letter.size() != 2) return 0;
  return static_cast<char32_t>(((letter[0] & 0x1F) << 6) | (letter[1] & 0x3F));
}

// The capital of a small Cyrillic letter: а-я less 0x20, ё as Ё.
char32_t capitalOf(char32_t small) { return small == U'ё' ? U'Ё' : small - 0x20; }

// On the template each key carries the capital with Shift and its small letter alone, and the
// small letters run in the alphabet's order from F1 to F10 and on from 1 to =.
TEST(RussianKeys, TheTemplateRowsRunInAlphabeticalOrderWithTheirCapitalsShifted) {
  int previous = 0;
  auto expectRow = [&previous](const auto& row, const char* name) {
    for (const LayoutKeyCap& key : row) {
      const Result small = russianKeyResultOf(key.alone.letter);
      EXPECT_EQ(small.kind, Result::Kind::Letter) << name << " " << key.alone.letter;
      EXPECT_GT(small.byte, previous) << name << " " << key.alone.letter << " out of order";
      previous = small.byte;
      EXPECT_EQ(codePointOf(key.shifted.letter), capitalOf(codePointOf(key.alone.letter)))
          << name << ": " << key.shifted.letter << " with Shift over " << key.alone.letter;
    }
  };
  expectRow(kFunctionKeyRow, "function keys");
  expectRow(kNumberKeyRow, "number row");
}

TEST(RussianKeys, LettersAreLookedUpInTheLetterTable) {
  const struct {
    const char* letter;
    Result expected;
  } cases[] = {
      {"Б", Result::Letter(128)}, {"б", Result::Letter(129)}, {"д", Result::Letter(134)},
      {"я", Result::Letter(174)}, {"Н", Result::Plain('H')},  {"Ь", Result::Plain('b')},
      {"а", Result::Plain('a')},  {"у", Result::Plain('y')},  {"H", Result::Ignored()},
      {"бв", Result::Ignored()},  {"", Result::Ignored()},    {"ь ", Result::Ignored()},
  };
  for (const auto& c : cases) EXPECT_EQ(russianKeyResultOf(c.letter), c.expected) << c.letter;
}

// The layout types each of the 47 letter codes with one key, and the capitals Н and Ь, stored
// as H and b, with one key each; no key of it stands twice.
TEST(RussianKeys, TheLayoutTypesEveryLetterOnce) {
  std::map<int, int> keysOfCode;
  int plainH = 0;
  int plainB = 0;
  std::set<std::pair<bool, int>> seen;
  for (const LayoutLetter& row : kRussianLayout) {
    const Result typed = russianKeyResultOf(row.letter);
    if (typed.kind == Result::Kind::Letter) ++keysOfCode[typed.byte];
    if (typed == Result::Plain('H')) ++plainH;
    if (typed == Result::Plain('b')) ++plainB;
    EXPECT_TRUE(typed.kind == Result::Kind::Letter || typed == Result::Plain('H') ||
                typed == Result::Plain('b'))
        << row.letter << " is no letter that the layout types";
    EXPECT_TRUE(seen.insert({row.key.extended, row.key.code}).second)
        << "key " << int{row.key.code} << " stands twice";
  }
  for (int code = kFirstLetterCode; code <= kLastLetterCode; ++code) {
    EXPECT_EQ(keysOfCode[code], 1) << "letter code " << code;
  }
  EXPECT_EQ(plainH, 1);
  EXPECT_EQ(plainB, 1);
  EXPECT_EQ(kRussianLayout.size(), static_cast<std::size_t>(kLetterCount + 2));
}

class RussianEchoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.clearGraphics();
    screen.console().MoveCursor(14, 40);
    screen.console().PrintText("_");
  }
  void echo(const Result& result, int row = 14, int column = 40) {
    echoRussianKey(screen.console(), screen.state().letters.glyphs, result, row, column);
  }
  ScreenSession screen;
};

TEST_F(RussianEchoTest, LetterReplacesTheUnderlineWithItsPictureOneLineLow) {
  echo(Result::Letter(134));
  EXPECT_TRUE(letterInCell(screen.graphics(), 14, 40, 134));
  EXPECT_TRUE(letterPictureAt(screen.graphics(), 312, 183, 134));
  EXPECT_EQ(screen.console().CursorRow(), 14);
  // The self-test's answer field on row 13.
  echo(Result::Letter(174), 13, 50);
  EXPECT_TRUE(letterPictureAt(screen.graphics(), 392, 169, 174));
}

TEST_F(RussianEchoTest, PlainResultsShowAsText) {
  struct Case {
    Result result;
    int column;
  };
  for (const Case& c : {Case{Result::Plain('H'), 40}, Case{Result::Plain('b'), 41},
                        Case{Result::Plain('a'), 42}, Case{Result::Plain(';'), 43}}) {
    screen.console().MoveCursor(14, c.column);
    screen.console().PrintText("_");
    echo(c.result, 14, c.column);
    const GraphicsCell cell = graphicsCellAt(screen.graphics(), 14, c.column);
    EXPECT_TRUE(cell.matched);
    EXPECT_EQ(cell.character, static_cast<char>(c.result.byte));
    EXPECT_EQ(cell.foreground, colour::kWhite);
  }
}

TEST_F(RussianEchoTest, IgnoredLeavesTheUnderline) {
  const auto before = screen.graphics().pixels();
  echo(Result::Ignored());
  EXPECT_EQ(screen.graphics().pixels(), before);
  EXPECT_EQ(graphicsCellAt(screen.graphics(), 14, 40).character, '_');
}

}  // namespace
}  // namespace quillow::testing
