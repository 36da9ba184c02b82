// The keyboard template and the regular-keys hint line, read back from the pixels.
#include "cyrillic/keyboard_template.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cyrillic/russian_keys.h"
#include "kit/box_characters.h"
#include "kit/screen_text.h"
#include "screen_fixture.h"

namespace quillow::testing {
namespace {

// An edge of `length` cells: 196 everywhere, `left` and `right` at the ends, `joint` in every
// fifth cell between them.
std::string keyRow(int length, int left, int joint, int right) {
  // The joints land on every fifth index short of the last, and the corners are written after
  // them. With length 51 they are at 5, 10 up to 45, and the corners at 0 and 50. The length must
  // be at least 1, since front() and back() need a character.
  std::string row(static_cast<std::size_t>(length), static_cast<char>(box::kSingleHorizontal));
  for (int i = 5; i < length - 1; i += 5)
    row[static_cast<std::size_t>(i)] = static_cast<char>(joint);
  row.front() = static_cast<char>(left);
  row.back() = static_cast<char>(right);
  return row;
}

// The letters of one row of keys as drawn, against the layout: the capital's picture at
// firstX + 40 k (or its Latin look-alike as text in the key's first inner cell), the small
// letter's picture 16 pixels further.
template <std::size_t N>
void expectKeyRow(const GraphicsScreen& pixels, const std::array<LayoutKeyCap, N>& row, int firstX,
                  int y, int textRow, int firstInnerColumn) {
  // Keys are five text columns, or 40 pixels, apart, so one k moves both measures together. The
  // expected letters come from the layout row itself, so this checks the drawing against the
  // layout, not the layout.
  for (int k = 0; k < static_cast<int>(N); ++k) {
    const LayoutKeyCap& key = row[static_cast<std::size_t>(k)];
    const RussianKeyResult capital = russianKeyResultOf(key.shifted.letter);
    const RussianKeyResult small = russianKeyResultOf(key.alone.letter);
    // A capital with a Latin look-alike is read as a character cell at textRow; firstX and y serve
    // only the pictures.
    if (capital.kind == RussianKeyResult::Kind::Plain) {
      const GraphicsCell cell = graphicsCellAt(pixels, textRow, firstInnerColumn + 5 * k);
      EXPECT_EQ(cell.character, static_cast<char>(capital.byte)) << key.shifted.letter;
      EXPECT_EQ(cell.foreground, colour::kWhite) << key.shifted.letter;
    } else {
      EXPECT_EQ(capital.kind, RussianKeyResult::Kind::Letter) << key.shifted.letter;
      EXPECT_TRUE(letterPictureAt(pixels, firstX + 40 * k, y, capital.byte)) << key.shifted.letter;
    }
    // A small letter has no text form here: a Plain result fails, even where the capital of the
    // same key is Plain.
    EXPECT_EQ(small.kind, RussianKeyResult::Kind::Letter) << key.alone.letter;
    EXPECT_TRUE(letterPictureAt(pixels, firstX + 16 + 40 * k, y, small.byte)) << key.alone.letter;
  }
}

// Each test starts from a template drawn once over leftover text, and reads the result through
// pixels().
class KeyboardTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.clearGraphics();
    // Something the hint line must leave alone, and something the template clears.
    printAt(screen.console(), 25, 78, "###");
    printAt(screen.console(), 23, 1, "old prompt");
    printAt(screen.console(), 24, 12, "old hint");
    // Drawn last, so that the texts printed above are already there to be cleared or kept.
    showKeyboardTemplate(screen.console(), screen.state().letters.glyphs);
  }
  const GraphicsScreen& pixels() { return screen.graphics(); }
  ScreenSession screen;
};

TEST_F(KeyboardTemplateTest, OutlinesStandInLightGrey) {
  // A string read from column 15 has its joints at columns 20 to 60 and its right corner at column
  // 65, which are the columns of the bars checked below.
  EXPECT_EQ(graphicsTextAt(pixels(), 20, 15, 51),
            keyRow(51, box::kSingleTopLeft, box::kSingleTeeDown, box::kSingleTopRight));
  // The middle edge closes the upper row of keys and opens the lower one. The lower row starts
  // five columns further left, so its crosses fall at columns 15 to 65, under the upper row's
  // bars.
  EXPECT_EQ(graphicsTextAt(pixels(), 22, 10, 61),
            keyRow(61, box::kSingleTopLeft, box::kSingleCross, box::kSingleTopRight));
  EXPECT_EQ(graphicsTextAt(pixels(), 24, 10, 61),
            keyRow(61, box::kSingleBottomLeft, box::kSingleTeeUp, box::kSingleBottomRight));
  EXPECT_EQ(graphicsTextAt(pixels(), 24, 1, 9), std::string(9, ' '));
  // Nine columns only: the tenth, where the old prompt ended, now holds the first bar.
  EXPECT_EQ(graphicsTextAt(pixels(), 23, 1, 9), std::string(9, ' '));
  for (int row : {20, 22, 24}) EXPECT_EQ(inkOf(pixels(), row, 1, 80), 7) << row;
  // Bars only, read where no letter stands.
  for (int column = 15; column <= 65; column += 5) {
    EXPECT_EQ(graphicsCellAt(pixels(), 21, column).character,
              static_cast<char>(box::kSingleVertical))
        << column;
    EXPECT_EQ(graphicsCellAt(pixels(), 21, column).foreground, colour::kLightGrey);
  }
  // Thirteen bars bound twelve keys here, against eleven bars and ten keys in the row above.
  for (int column = 10; column <= 70; column += 5) {
    EXPECT_EQ(graphicsCellAt(pixels(), 23, column).character,
              static_cast<char>(box::kSingleVertical))
        << column;
  }
  // The cells just outside the outer bars stay blank.
  EXPECT_EQ(graphicsCellAt(pixels(), 21, 14).character, ' ');
  EXPECT_EQ(graphicsCellAt(pixels(), 23, 71).character, ' ');
}

TEST_F(KeyboardTemplateTest, EveryLetterStandsOnItsKey) {
  // Column 16 begins at pixel 120 and row 21 at pixel 280, so a capital's picture stands 3 pixels
  // right of and 1 below its key's first inner cell.
  expectKeyRow(pixels(), kFunctionKeyRow, 123, 281, 21, 16);
  expectKeyRow(pixels(), kNumberKeyRow, 83, 309, 23, 11);
  // Fixed values, independent of the layout tables: column 61 is 16 + 5 * 9, the tenth key of the
  // upper row.
  const GraphicsCell h = graphicsCellAt(pixels(), 21, 61);
  EXPECT_EQ(h.character, 'H');
  EXPECT_EQ(h.foreground, colour::kWhite);
  const GraphicsCell b = graphicsCellAt(pixels(), 23, 51);
  EXPECT_EQ(b.character, 'b');
  EXPECT_EQ(b.foreground, colour::kWhite);
  // The small letters of those same two keys: 499 is 123 + 16 + 40 * 9, and 419 is 83 + 16 + 40 *
  // 8.
  EXPECT_TRUE(letterPictureAt(pixels(), 499, 281, 149));
  EXPECT_TRUE(letterPictureAt(pixels(), 419, 309, 168));
}

TEST_F(KeyboardTemplateTest, HintLineNamesTheRegularKeysAndEndsInColumn77) {
  EXPECT_EQ(graphicsTextAt(pixels(), 25, 1, 32), "Use the regular letter keys for:");
  EXPECT_EQ(inkOf(pixels(), 25, 1, 32), 7);
  EXPECT_EQ(mixedTextAt(pixels(), 25, 34, 44),
            "A,B,C,E,K,M,O,P,T,X,\x99,a,\x82,c,e,\x91,\x94,o,p,\x98,x,y.");
  EXPECT_EQ(inkOf(pixels(), 25, 34, 44), 15);
  EXPECT_EQ(graphicsTextAt(pixels(), 25, 78, 3), "###");
  // Here a picture starts at its cell's left edge, x = 8 * (column - 1): code 153 is the \x99 at
  // column 54, so x is 424.
  for (auto [x, code] : std::array<std::array<int, 2>, 5>{
           {{424, 153}, {456, 130}, {504, 145}, {520, 148}, {568, 152}}}) {
    EXPECT_TRUE(letterPictureAt(pixels(), x, 337, code)) << code;
  }
  EXPECT_EQ(screen.console().foreground(), colour::kWhite);
}

TEST_F(KeyboardTemplateTest, DrawnAgainOverItselfItWipesTheFunctionKeyLetters) {
  showKeyboardTemplate(screen.console(), screen.state().letters.glyphs);
  // The tenth key is left out because its capital is the text H, not a picture.
  for (int k = 0; k < 9; ++k) {
    const RussianKeyResult capital = russianKeyResultOf(kFunctionKeyRow[k].shifted.letter);
    EXPECT_FALSE(letterPictureAt(pixels(), 123 + 40 * k, 281, capital.byte)) << "F" << k + 1;
  }
  // The lower row's first small letter, at 83 + 16, and the hint line survive the second drawing.
  EXPECT_TRUE(letterPictureAt(pixels(), 99, 309, 151));
  EXPECT_EQ(mixedTextAt(pixels(), 25, 54, 1), "\x99");
}

}  // namespace
}  // namespace quillow::testing
