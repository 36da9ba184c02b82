// Reading the screens back as terminal cells: text, letter pictures, frames and panels.
#include "frontends/cell_classifier.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "cyrillic/glyph_table.h"
#include "cyrillic/keyboard_template.h"
#include "frontends/cp437_text.h"
#include "harness.h"
#include "kit/framed_box.h"

namespace quillow::testing {
namespace {

// A console on the graphics screen, white on blue, with nothing shown anywhere.
class GraphicsCanvas : public ::testing::Test {
 protected:
  GraphicsCanvas() : files_(folder_.path().string()), console_(display_, files_, clock_) {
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

  TempFolder folder_;
  PosixHostFiles files_;
  FixedClock clock_;
  HeadlessDisplay display_;
  Console console_;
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
  const int capitals[] = {128, 131, 133, 135, 137, 139, 141, 143, 146};
  const int smalls[] = {129, 132, 134, 136, 138, 140, 142, 144, 147};
  for (int column = 15; column <= 65; column += 5)
    printAt(21, column, std::string(1, char(179)), 7);
  for (int k = 1; k <= 9; ++k) {
    blitLetter(capitals[k - 1], 123 + 40 * (k - 1), 281);
    blitLetter(smalls[k - 1], 139 + 40 * (k - 1), 281);
  }
  printAt(21, 61, "H", 15);
  blitLetter(149, 499, 281);
  const CellGrid grid = cells();
  for (int k = 1; k <= 10; ++k) {
    const int first = 16 + 5 * (k - 1);
    const std::string capital =
        k == 10 ? "H" : kLetterShapes[static_cast<std::size_t>(capitals[k - 1] - 128)].utf8;
    const std::string small =
        kLetterShapes[static_cast<std::size_t>((k == 10 ? 149 : smalls[k - 1]) - 128)].utf8;
    EXPECT_EQ(grid.at(21, first - 1), (TerminalCell{"│", 7, 1})) << "key " << k;
    EXPECT_EQ(grid.at(21, first).text, capital) << "key " << k;
    EXPECT_EQ(grid.at(21, first + 1).text, " ") << "key " << k;
    EXPECT_EQ(grid.at(21, first + 2).text, small) << "key " << k;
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
  EXPECT_EQ(rowText(21, 15, 65), "│Б б │Г г │Д д │Ё ё │Ж ж │З з │И и │Й й │Л л │H н │");
  EXPECT_EQ(rowText(23, 10, 70), "│П п │Ф ф │Ц ц │Ч ч │Ш ш │Щ щ │Ъ ъ │Ы ы │b ь │Э э │Ю ю │Я я │");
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

TEST(NearestTextColour, EgaColoursOfTheDefaultPaletteMapToTheirTextColours) {
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(nearestTextColour(kDefaultPalette[colour]), colour);
  EXPECT_EQ(nearestTextColour(36), colour::kRed);  // pure full red: nearer red than light red
}

}  // namespace
}  // namespace quillow::testing
