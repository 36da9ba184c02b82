// Reading the screens back as terminal cells: text, letter pictures, frames and panels.
#include "frontends/cell_classifier.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "console/utf8_codec.h"
#include "console_fixture.h"
#include "cyrillic/glyph_table.h"
#include "cyrillic/keyboard_template.h"
#include "frontends/cp437_text.h"
#include "harness.h"
#include "kit/framed_box.h"
#include "russian_layout_keys.h"

namespace quillow::testing {
namespace {

// A console on the graphics screen, white on blue, with nothing shown anywhere.
class GraphicsCanvas : public ::testing::Test {
 protected:
  GraphicsCanvas() {
    console_.SetScreenMode(ScreenMode::GraphicsScreen);
    console_.SetColours(colour::kWhite, colour::kBlue);
  }

  static GlyphImage letterImage(int code) {
    GlyphImage image{};
    image[0] = 16;  // what the blank picture file gives
    writeLetterRows(kLetterShapes[static_cast<std::size_t>(code - kFirstLetterCode)], image);
    return image;
  }
  void blitLetter(int code, int x, int y) { console_.BlitXor(x, y, letterImage(code)); }
  void printAt(int row, int column, const std::string& text, int foreground) {
    console_.SetColours(foreground);
    console_.MoveCursor(row, column);
    console_.PrintText(text);
  }
  CellGrid cells() const { return graphicsScreenCells(console_.graphicsScreen()); }

  ConsoleFixture fixture_{0};
  Console& console_ = fixture_.console;
};

TEST_F(GraphicsCanvas, TextReadsAsItsCharactersInItsColours) {
  const std::string text = "Type the English: yes, 2+2=4 ~_|";
  printAt(3, 5, text, 11);
  printAt(4, 5,
          std::string{char(201), char(205), char(187), char(186), char(196), char(218), char(219),
                      char(177)},
          7);
  const CellGrid grid = cells();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const TerminalCell& cell = grid.at(3, 5 + static_cast<int>(i));
    EXPECT_EQ(cell.text, std::string(1, text[i])) << "column " << 5 + i;
    if (text[i] != ' ') {
      EXPECT_EQ(cell.foreground, colour::kLightCyan) << "column " << 5 + i;
    }
    EXPECT_EQ(cell.background, colour::kBlue) << "column " << 5 + i;
  }
  // The full block fills its cell with one colour: a blank in that colour looks the same.
  const char* boxes[] = {"╔", "═", "╗", "║", "─", "┌", " ", "▒"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(grid.at(4, 5 + i).text, boxes[i]) << "column " << 5 + i;
  EXPECT_EQ(grid.at(4, 11).background, colour::kLightGrey);
  EXPECT_EQ(grid.at(4, 5).foreground, colour::kLightGrey);
  EXPECT_EQ(grid.at(10, 40), (TerminalCell{" ", 1, 1}));
}

TEST_F(GraphicsCanvas, EveryLetterPictureReadsAsItsLetterOnTheGridAndOffIt) {
  // Row 2: all 47 letters side by side, as a Russian word is drawn. Rows 10 and 11: three
  // pixels right of the cell grid and sixteen pixels apart, as on the keyboard template, so
  // each letter straddles its cell and the next one.
  for (int i = 0; i < kLetterCount; ++i) {
    blitLetter(kFirstLetterCode + i, 8 * i, 14 * 1 + 1);
    const int row = 10 + i / 38;
    const int column = 2 + 2 * (i % 38);
    blitLetter(kFirstLetterCode + i, 8 * (column - 1) + 3, 14 * (row - 1) + 1);
  }
  const CellGrid grid = cells();
  for (int i = 0; i < kLetterCount; ++i) {
    const std::string letter = kLetterShapes[static_cast<std::size_t>(i)].utf8;
    EXPECT_EQ(grid.at(2, 1 + i), (TerminalCell{letter, 15, 1})) << "on the grid: " << letter;
    const int row = 10 + i / 38;
    const int column = 2 + 2 * (i % 38);
    EXPECT_EQ(grid.at(row, column), (TerminalCell{letter, 15, 1})) << "off the grid: " << letter;
    EXPECT_EQ(grid.at(row, column + 1).text, " ") << "beside " << letter;
  }
  EXPECT_EQ(grid.at(2, 48).text, " ");
}

TEST_F(GraphicsCanvas, ALetterAtAnyOffsetReadsInTheCellWhereItsInkBegins) {
  // Two rows per offset 0-7, letters three cells apart. Three letters have a blank first
  // column: seven pixels right of the grid their ink lies wholly in the next cell.
  for (int offset = 0; offset < 8; ++offset) {
    for (int i = 0; i < kLetterCount; ++i) {
      blitLetter(kFirstLetterCode + i, 8 * (3 * (i % 26)) + offset, 14 * (2 * offset + i / 26) + 1);
    }
  }
  const CellGrid grid = cells();
  for (int offset = 0; offset < 8; ++offset) {
    for (int i = 0; i < kLetterCount; ++i) {
      const LetterShape& shape = kLetterShapes[static_cast<std::size_t>(i)];
      std::uint8_t columns = 0;
      for (std::uint8_t line : shape.rows) columns |= line;
      const int blank = std::countl_zero(columns);
      const int row = 1 + 2 * offset + i / 26;
      const int column = 1 + 3 * (i % 26);
      const int ink = column + (offset + blank) / 8;
      EXPECT_EQ(grid.at(row, ink), (TerminalCell{shape.utf8, colour::kWhite, colour::kBlue}))
          << shape.utf8 << " at offset " << offset;
      EXPECT_EQ(grid.at(row, ink == column ? column + 1 : column).text, " ")
          << "beside " << shape.utf8 << " at offset " << offset;
    }
  }
}

TEST_F(GraphicsCanvas, KeyboardTemplateLettersSitBetweenTheKeyBars) {
  // The function-key row: bars in light grey at columns 15, 20, ..., 65 of row 21, the
  // letters in white three pixels into each key's first and third inner cell.
  for (int column = 15; column <= 65; column += 5)
    printAt(21, column, std::string(1, char(179)), 7);
  for (int k = 1; k <= 10; ++k) {
    const LayoutKeyCap& key = kFunctionKeyRow[static_cast<std::size_t>(k - 1)];
    const RussianKeyResult capital = russianKeyResultOf(key.shifted.letter);
    if (capital.kind == RussianKeyResult::Kind::Plain) {
      printAt(21, 16 + 5 * (k - 1), std::string(1, static_cast<char>(capital.byte)), 15);
    } else {
      blitLetter(capital.byte, 123 + 40 * (k - 1), 281);
    }
    blitLetter(russianKeyResultOf(key.alone.letter).byte, 139 + 40 * (k - 1), 281);
  }
  const CellGrid grid = cells();
  for (int k = 1; k <= 10; ++k) {
    const LayoutKeyCap& key = kFunctionKeyRow[static_cast<std::size_t>(k - 1)];
    const int first = 16 + 5 * (k - 1);
    EXPECT_EQ(grid.at(21, first - 1), (TerminalCell{"│", 7, 1})) << "key " << k;
    EXPECT_EQ(grid.at(21, first).text, shownLetter(key.shifted.letter)) << "key " << k;
    EXPECT_EQ(grid.at(21, first + 1).text, " ") << "key " << k;
    EXPECT_EQ(grid.at(21, first + 2).text, key.alone.letter) << "key " << k;
    EXPECT_EQ(grid.at(21, first + 3).text, " ") << "key " << k;
  }
  EXPECT_EQ(grid.at(21, 65).text, "│");
}

TEST_F(GraphicsCanvas, TheRealKeyboardTemplateReadsInCyrillic) {
  GlyphTable glyphs;
  for (int code = kFirstLetterCode; code <= kLastLetterCode; ++code) {
    glyphs.images[static_cast<std::size_t>(code - kFirstLetterCode)] = letterImage(code);
  }
  showKeyboardTemplate(console_, glyphs);
  const CellGrid grid = cells();
  auto rowText = [&grid](int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column) text += grid.at(row, column).text;
    return text;
  };
  EXPECT_EQ(rowText(21, 15, 65), templateRowText(kFunctionKeyRow));
  EXPECT_EQ(rowText(23, 10, 70), templateRowText(kNumberKeyRow));
  EXPECT_EQ(rowText(25, 1, 77),
            "Use the regular letter keys for: A,B,C,E,K,M,O,P,T,X,У,a,в,c,e,к,м,o,p,т,x,y.");
  EXPECT_EQ(grid.at(21, 16).foreground, colour::kWhite);
  EXPECT_EQ(grid.at(21, 15).foreground, colour::kLightGrey);
}

TEST_F(GraphicsCanvas, FramedBoxKeepsItsBorderAndBevelPanelShowsAsAColouredRing) {
  drawFramedBox(console_, 2, 5, 60, 75);
  console_.SetColours(std::nullopt, colour::kCyan);
  drawBevelPanel(console_, 80, 70, 400, 210);
  const CellGrid grid = cells();
  EXPECT_EQ(grid.at(2, 60).text, "╔");
  EXPECT_EQ(grid.at(2, 75).text, "╗");
  EXPECT_EQ(grid.at(5, 60).text, "╚");
  EXPECT_EQ(grid.at(5, 75).text, "╝");
  EXPECT_EQ(grid.at(2, 67).text, "═");
  EXPECT_EQ(grid.at(4, 60).text, "║");
  EXPECT_EQ(grid.at(2, 60).foreground, colour::kWhite);
  // The panel (x 80-400, y 70-210) covers cells 11-51 of rows 6-16; its 10-pixel blue frame
  // is mostly in cells 11 and 50 and rows 6 and 15: a ring of blue cells around the well,
  // which shows the background (cyan).
  for (int row = 6; row <= 15; ++row) {
    for (int column = 11; column <= 50; ++column) {
      const bool ring = row == 6 || row == 15 || column == 11 || column == 50;
      EXPECT_EQ(grid.at(row, column).background, ring ? colour::kBlue : colour::kCyan)
          << row << "," << column;
      EXPECT_EQ(grid.at(row, column).text, " ") << row << "," << column;
    }
  }
  EXPECT_EQ(grid.at(20, 30).background, colour::kCyan);
}

TEST(TextScreenCells, CodePageCharactersBecomeUnicodeInTheirColours) {
  ASSERT_TRUE(cp437ConversionAvailable());
  TextScreen screen;
  screen.clear(15, 3);
  const struct {
    std::uint8_t byte;
    const char* text;
  } cases[] = {{'A', "A"}, {201, "╔"}, {205, "═"}, {179, "│"}, {130, "é"}, {225, "ß"},
               {219, "█"}, {0, " "},   {1, "␁"},   {127, "␡"}, {174, "«"}};
  int column = 1;
  for (const auto& c : cases)
    screen.cell(7, column++) = TextCell{c.byte, colour::kYellow, colour::kBlue};
  const CellGrid grid = textScreenCells(screen);
  column = 1;
  for (const auto& c : cases) {
    EXPECT_EQ(grid.at(7, column), (TerminalCell{c.text, 14, 1})) << "byte " << int(c.byte);
    ++column;
  }
  EXPECT_EQ(grid.at(1, 1), (TerminalCell{" ", 15, 3}));
}

// The terminal draws a cell's text as the code points the codec reads from it: well-formed
// letters of one to four bytes as they are, every byte that starts no letter as U+FFFD and
// the bytes after it read afresh.
TEST(TerminalCellText, ReadsAsCodePointsWithEveryBadByteReplaced) {
  const struct {
    std::string bytes;
    std::u32string codePoints;
  } cases[] = {
      {"", U""},
      {std::string("\0", 1), std::u32string(1, U'\0')},
      {"A", U"A"},
      {"\xD0\xB4", U"\u0434"},              // д
      {"\xE2\x95\x94", U"\u2554"},          // ╔
      {"\xF0\x9F\x98\x80", U"\U0001F600"},  // four bytes
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},  // the last code point
      {"\xD0"
       "A",
       U"\uFFFDA"},  // a lead byte before an ASCII letter
      {"\xE2\x95"
       "x",
       U"\uFFFD\uFFFDx"},                                 // a letter cut short
      {"\xE2\x95", U"\uFFFD\uFFFD"},                      // cut short by the end
      {"\xB4z", U"\uFFFDz"},                              // a stray continuation byte
      {"\xC0\x80", U"\uFFFD\uFFFD"},                      // an overlong NUL
      {"\xE0\x9F\xBF", U"\uFFFD\uFFFD\uFFFD"},            // an overlong three-byte form
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xFF\xD0\xB4", U"\uFFFD\u0434"},                  // no lead byte at all, then a letter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codePointsOf(c.bytes), c.codePoints) << ::testing::PrintToString(c.bytes);
    const std::size_t length = utf8LetterLength(c.bytes, 0);
    const bool whole = !c.bytes.empty() && c.codePoints.size() == 1 && c.codePoints[0] != 0xFFFD;
    EXPECT_EQ(length, whole ? c.bytes.size() : 0u) << ::testing::PrintToString(c.bytes);
  }
}

// Every character of the code page is one code point whose encoding is the text itself.
TEST(TerminalCellText, EveryCodePageCharacterIsOneCodePointThatEncodesBackToIt) {
  ASSERT_TRUE(cp437ConversionAvailable());
  for (int byte = 0; byte < 256; ++byte) {
    const std::string& text = cp437Utf8(static_cast<std::uint8_t>(byte));
    const std::u32string codePoints = codePointsOf(text);
    ASSERT_EQ(codePoints.size(), 1u) << "byte " << byte;
    EXPECT_NE(codePoints[0], kReplacementCharacter) << "byte " << byte;
    EXPECT_EQ(utf8Of(codePoints[0]), text) << "byte " << byte;
  }
}

TEST(Utf8Codec, EncodesCodePointsAndFindsTheLastLetter) {
  const struct {
    char32_t codePoint;
    const char* bytes;
  } encoded[] = {{U'A', "A"},
                 {0x0434, "\xD0\xB4"},
                 {0x2421, "\xE2\x90\xA1"},
                 {0x1F600, "\xF0\x9F\x98\x80"},
                 {0x110000, ""}};
  for (const auto& c : encoded)
    EXPECT_EQ(utf8Of(c.codePoint), c.bytes) << std::uint32_t{c.codePoint};
  const struct {
    const char* text;
    std::size_t start;
  } lastLetters[] = {{"", 0},
                     {"ab", 1},
                     {"a\xD0\xB4", 1},
                     {"\xD0\xB4", 0},
                     {"a\xF0\x9F\x98\x80", 1},
                     {"\xD0\xB4\xB4", 2},  // a stray byte is a letter
                     {"a\xE2\x95", 2}};    // as is each byte of a cut one
  for (const auto& c : lastLetters)
    EXPECT_EQ(lastLetterStart(c.text), c.start) << ::testing::PrintToString(std::string(c.text));
}

TEST(NearestTextColour, EgaColoursOfTheDefaultPaletteMapToTheirTextColours) {
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(nearestTextColour(kDefaultPalette[colour]), colour);
  EXPECT_EQ(nearestTextColour(36), colour::kRed);  // pure full red: nearer red than light red
}

}  // namespace
}  // namespace quillow::testing
