// The Russian key layout over every key press, and the echo of its results.
#include "cyrillic/russian_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "screen_fixture.h"

namespace quillow::testing {
namespace {

using Result = RussianKeyResult;

// The layout as the user meets it, written out key by key.
constexpr std::string_view kLookAlikes = " .;'?ABCEKMOPTXacepoxy";
// Ordinary characters of the letter table that are found by their code, so an extended key
// of the same scan code gives the same letter.
const std::map<char, Result> kCharacterRows = {
    {'b', Result::Letter(130)}, {'k', Result::Letter(145)}, {'!', Result::Letter(150)},
    {'1', Result::Letter(151)}, {'t', Result::Letter(152)}, {'2', Result::Letter(155)},
    {'#', Result::Letter(156)}, {'3', Result::Letter(157)}, {'$', Result::Letter(158)},
    {'4', Result::Letter(159)}, {'%', Result::Letter(160)}, {'5', Result::Letter(161)},
    {'^', Result::Letter(162)}, {'6', Result::Letter(163)}, {'&', Result::Letter(164)},
    {'7', Result::Letter(165)}, {'*', Result::Letter(166)}, {'8', Result::Letter(167)},
    {'(', Result::Plain('b')},  {'9', Result::Letter(168)}, {')', Result::Letter(169)},
    {'0', Result::Letter(170)}, {'_', Result::Letter(171)}, {'-', Result::Letter(172)},
    {'+', Result::Letter(173)},
};
// The four one-character presses taken before the look-up by code.
const std::map<char, Result> kFirstCharacters = {
    {'@', Result::Letter(154)},
    {'m', Result::Letter(148)},
    {'=', Result::Letter(174)},
    {'Y', Result::Letter(153)},
};
// F1-F10 and Shift+F1-Shift+F10.
const std::map<int, Result> kFunctionKeys = {
    {59, Result::Letter(129)}, {60, Result::Letter(132)}, {61, Result::Letter(134)},
    {62, Result::Letter(136)}, {63, Result::Letter(138)}, {64, Result::Letter(140)},
    {65, Result::Letter(142)}, {66, Result::Letter(144)}, {67, Result::Letter(147)},
    {68, Result::Letter(149)}, {84, Result::Letter(128)}, {85, Result::Letter(131)},
    {86, Result::Letter(133)}, {87, Result::Letter(135)}, {88, Result::Letter(137)},
    {89, Result::Letter(139)}, {90, Result::Letter(141)}, {91, Result::Letter(143)},
    {92, Result::Letter(146)}, {93, Result::Plain('H')},
};

// Builds the expected result of a one-character press from three tables: the look-alikes, which
// give back their own byte, then kFirstCharacters, then kCharacterRows. No character stands in two
// of them, so the order of the look-ups does not change the answer. A new key must go into one
// table only, or the earlier table hides the later one.
Result expectedForCharacter(int c) {
  if (c > 0 && c < 128 && kLookAlikes.find(static_cast<char>(c)) != std::string_view::npos) {
    return Result::Plain(static_cast<std::uint8_t>(c));
  }
  if (const auto first = kFirstCharacters.find(static_cast<char>(c));
      first != kFirstCharacters.end()) {
    return first->second;
  }
  if (const auto row = kCharacterRows.find(static_cast<char>(c));
      row != kCharacterRows.end() && c < 128) {
    return row->second;
  }
  return Result::Ignored();  // control characters, refused keys, 127, the double quote, 128-255
}

// Unlike a character press, a scan code is looked up in only two tables. A code outside the
// function keys is read as a character number: 33 is '!', so it expects Letter(150). kLookAlikes
// and kFirstCharacters are left out on purpose: 61 is '=' as a character but F3 here, and 109 is
// 'm' as a character but is ignored here.
Result expectedForScanCode(int scan) {
  if (const auto key = kFunctionKeys.find(scan); key != kFunctionKeys.end()) return key->second;
  if (const auto row = kCharacterRows.find(static_cast<char>(scan));
      row != kCharacterRows.end() && scan < 128) {
    return row->second;
  }
  return Result::Ignored();
}

TEST(RussianKeys, EveryOneCharacterPressMatchesTheLayout) {
  // Counted from what the classifier returns, not from the tables, so the total also catches a
  // letter lost from both sides at once. kCharacterRows has 25 rows but adds only 24 letters,
  // because '(' gives the plain byte 'b'; the four first characters bring it to 28.
  int letters = 0;
  for (int c = 0; c < 256; ++c) {
    const Result got = classifyRussianKey(KeyPress::character(static_cast<std::uint8_t>(c)));
    EXPECT_EQ(got, expectedForCharacter(c)) << "character " << c;
    if (got.kind == Result::Kind::Letter) ++letters;
  }
  // 21 characters of the number row, b k t, and @ m = Y.
  EXPECT_EQ(letters, 28);
}

// Runs through all 256 codes, so that every code outside the two tables is checked to be ignored,
// the whole upper half included.
TEST(RussianKeys, EveryExtendedKeyMatchesTheLayout) {
  for (int scan = 0; scan < 256; ++scan) {
    EXPECT_EQ(classifyRussianKey(KeyPress::extended(static_cast<std::uint8_t>(scan))),
              expectedForScanCode(scan))
        << "scan code " << scan;
  }
}

// The expected results are written out here instead of taken from the tables, so a slip in a table
// or in the helpers cannot hide itself. Most cases pair a key with another of the same number: 59
// is F1 when extended and ';' as a character, 64 is F6 or '@', 89 is Shift+F6 or 'Y'. Only the
// kind of the key press separates them.
TEST(RussianKeys, KeysThatShareACodeAreToldApart) {
  struct Case {
    const char* what;
    KeyPress key;
    Result expected;
  };
  const Case cases[] = {
      {"F1", KeyPress::extended(59), Result::Letter(129)},
      {";", KeyPress::character(';'), Result::Plain(';')},
      {"F5", KeyPress::extended(63), Result::Letter(138)},
      {"?", KeyPress::character('?'), Result::Plain('?')},
      {"F7", KeyPress::extended(65), Result::Letter(142)},
      {"A", KeyPress::character('A'), Result::Plain('A')},
      {"Shift+F5", KeyPress::extended(88), Result::Letter(137)},
      {"X", KeyPress::character('X'), Result::Plain('X')},
      {"@", KeyPress::character('@'), Result::Letter(154)},
      {"F6", KeyPress::extended(64), Result::Letter(140)},
      {"=", KeyPress::character('='), Result::Letter(174)},
      {"F3", KeyPress::extended(61), Result::Letter(134)},
      {"Y", KeyPress::character('Y'), Result::Letter(153)},
      {"Shift+F6", KeyPress::extended(89), Result::Letter(139)},
      {"Alt+F", KeyPress::extended(33), Result::Letter(150)},
      {"Alt+N", KeyPress::extended(49), Result::Letter(151)},
      {"Ctrl+Right", KeyPress::extended(116), Result::Letter(152)},
      {"Shift+F10", KeyPress::extended(93), Result::Plain('H')},
      {"(", KeyPress::character('('), Result::Plain('b')},
      {"b", KeyPress::character('b'), Result::Letter(130)},
      {"B", KeyPress::character('B'), Result::Plain('B')},
      {"y", KeyPress::character('y'), Result::Plain('y')},
      {"F2", KeyPress::extended(60), Result::Letter(132)},
      {"Shift+F10 shares ]", KeyPress::character(']'), Result::Ignored()},
      {"comma", KeyPress::character(','), Result::Ignored()},
      {"double quote", KeyPress::character('"'), Result::Ignored()},
      {"Ctrl+Backspace", KeyPress::character(127), Result::Ignored()},
      {"Tab", KeyPress::character(9), Result::Ignored()},
      {"space", KeyPress::character(' '), Result::Plain(' ')},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyRussianKey(c.key), c.expected) << c.what;
  // The number of each of these characters is also the scan code of a function key: '<' is 60, the
  // code of F2, and ']' is 93, the code of Shift+F10. A classifier that ignored the kind of press
  // would give letters here.
  for (char refused : std::string_view("<>DUVWZ[\\]")) {
    EXPECT_EQ(classifyRussianKey(KeyPress::character(refused)), Result::Ignored()) << refused;
  }
  // Cursor and editing keys, with a few other function keys. Some have the number of a look-alike,
  // such as 75 for 'K' and 80 for 'P', so this also shows that an extended key is not matched
  // against the look-alikes.
  for (int scan : {72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 109, 133, 134}) {
    EXPECT_EQ(classifyRussianKey(KeyPress::extended(scan)), Result::Ignored()) << "scan " << scan;
  }
}

class RussianEchoTest : public ::testing::Test {
 protected:
  // Each test starts with an underline at row 14, column 40, the mark that an echoed key replaces
  // and an ignored one leaves.
  void SetUp() override {
    screen.clearGraphics();
    screen.console().MoveCursor(14, 40);
    screen.console().PrintText("_");
  }
  // The defaults are the cell that SetUp marks. A test that echoes elsewhere passes its own row
  // and column, and prints an underline there first if it needs one.
  void echo(const Result& result, int row = 14, int column = 40) {
    echoRussianKey(screen.console(), screen.state().letters.glyphs, result, row, column);
  }
  ScreenSession screen;
};

TEST_F(RussianEchoTest, LetterReplacesTheUnderlineWithItsPictureOneLineLow) {
  echo(Result::Letter(134));
  EXPECT_TRUE(letterInCell(screen.graphics(), 14, 40, 134));
  // Cells are 8 pixels wide and 14 high, counted from 1: column 40 starts at 39 * 8 = 312 and row
  // 14 at 13 * 14 = 182. The picture sits one line lower, at 183.
  EXPECT_TRUE(letterPictureAt(screen.graphics(), 312, 183, 134));
  EXPECT_EQ(screen.console().CursorRow(), 14);
  // The self-test's answer field on row 13.
  echo(Result::Letter(174), 13, 50);
  // The same sum for row 13, column 50: 49 * 8 = 392 across and 12 * 14 + 1 = 169 down.
  EXPECT_TRUE(letterPictureAt(screen.graphics(), 392, 169, 174));
}

TEST_F(RussianEchoTest, PlainResultsShowAsText) {
  struct Case {
    Result result;
    int column;
  };
  // 'H' and 'b' are the plain results of Shift+F10 and '(', so the character shown differs from
  // the key pressed; 'a' and ';' are look-alikes that show as themselves. Each case has its own
  // column, so no echo is drawn over an earlier one.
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
  // The whole picture is compared, so a stray mark anywhere on the screen fails the test, not only
  // a change in the answer's cell.
  const auto before = screen.graphics().pixels();
  echo(Result::Ignored());
  EXPECT_EQ(screen.graphics().pixels(), before);
  // Equal pictures alone would also pass on a blank screen; this shows that the underline was
  // really there to be kept.
  EXPECT_EQ(graphicsCellAt(screen.graphics(), 14, 40).character, '_');
}

}  // namespace
}  // namespace quillow::testing
