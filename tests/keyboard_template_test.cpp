// The keyboard template and the regular-keys hint line, read back from the pixels.
#include "cyrillic/keyboard_template.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "kit/box_characters.h"
#include "kit/screen_text.h"
#include "screen_fixture.h"

namespace quillow::testing {
namespace {

// An edge of `length` cells: 196 everywhere, `left` and `right` at the ends, `joint` in every
// fifth cell between them.
std::string keyRow(int length, int left, int joint, int right) {
  // For length 51 the joints fall on indexes 5, 10, ... 45, and the ends on 0 and 50. The loop
  // stops before the last cell, which belongs to `right`.
  std::string row(static_cast<std::size_t>(length), static_cast<char>(box::kSingleHorizontal));
  for (int i = 5; i < length - 1; i += 5)
    row[static_cast<std::size_t>(i)] = static_cast<char>(joint);
  row.front() = static_cast<char>(left);
  row.back() = static_cast<char>(right);
  return row;
}

// Index k stands for function key k + 1, and the values are the letter codes passed to
// letterPictureAt. A 0 means that the key has no such picture on its left side, as on F10, and the
// tests skip it.
constexpr std::array<int, 10> kFunctionLeft = {128, 131, 133, 135, 137, 139, 141, 143, 146, 0};
constexpr std::array<int, 10> kFunctionRight = {129, 132, 134, 136, 138, 140, 142, 144, 147, 149};
// The same layout for the twelve keys of the lower row; here the ninth key has the 0.
constexpr std::array<int, 12> kNumberLeft = {150, 154, 156, 158, 160, 162,
                                             164, 166, 0,   169, 171, 173};
constexpr std::array<int, 12> kNumberRight = {151, 155, 157, 159, 161, 163,
                                              165, 167, 168, 170, 172, 174};

class KeyboardTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.clearGraphics();
    // Something the hint line must leave alone, and something the template clears.
    printAt(screen.console(), 25, 78, "###");
    // Leftovers are put down before the template is drawn: this one lies mostly left of the lower
    // box, and the next one where the box's bottom edge will run.
    printAt(screen.console(), 23, 1, "old prompt");
    printAt(screen.console(), 24, 12, "old hint");
    showKeyboardTemplate(screen.console(), screen.state().letters.glyphs);
  }
  const GraphicsScreen& pixels() { return screen.graphics(); }
  ScreenSession screen;
};

TEST_F(KeyboardTemplateTest, OutlinesStandInLightGrey) {
  EXPECT_EQ(graphicsTextAt(pixels(), 20, 15, 51),
            keyRow(51, box::kSingleTopLeft, box::kSingleTeeDown, box::kSingleTopRight));
  // This row is both the bottom of the upper box and the top of the lower one. The upper box spans
  // columns 15 to 65 and the lower one 10 to 70, so the upper box's side bars meet crosses of this
  // edge.
  EXPECT_EQ(graphicsTextAt(pixels(), 22, 10, 61),
            keyRow(61, box::kSingleTopLeft, box::kSingleCross, box::kSingleTopRight));
  EXPECT_EQ(graphicsTextAt(pixels(), 24, 10, 61),
            keyRow(61, box::kSingleBottomLeft, box::kSingleTeeUp, box::kSingleBottomRight));
  EXPECT_EQ(graphicsTextAt(pixels(), 24, 1, 9), std::string(9, ' '));
  EXPECT_EQ(graphicsTextAt(pixels(), 23, 1, 9), std::string(9, ' '));
  for (int row : {20, 22, 24}) EXPECT_EQ(inkOf(pixels(), row, 1, 80), colour::kLightGrey) << row;
  // Bars only, read where no letter stands.
  for (int column = 15; column <= 65; column += 5) {
    EXPECT_EQ(graphicsCellAt(pixels(), 21, column).character,
              static_cast<char>(box::kSingleVertical))
        << column;
    EXPECT_EQ(graphicsCellAt(pixels(), 21, column).foreground, colour::kLightGrey);
  }
  for (int column = 10; column <= 70; column += 5) {
    EXPECT_EQ(graphicsCellAt(pixels(), 23, column).character,
              static_cast<char>(box::kSingleVertical))
        << column;
  }
  // One cell outside each box, left of the first upper bar and right of the last lower bar, must
  // be blank.
  EXPECT_EQ(graphicsCellAt(pixels(), 21, 14).character, ' ');
  EXPECT_EQ(graphicsCellAt(pixels(), 23, 71).character, ' ');
}

TEST_F(KeyboardTemplateTest, EveryLetterStandsOnItsKey) {
  // Keys are 40 pixels apart, which is five columns of 8. The letters sit off the character grid:
  // F1's left letter starts at x = 123, three pixels into column 16, and y = 281 is one pixel
  // below the top of row 21 (20 * 14 = 280). That is why they are checked as pictures at pixel
  // positions and not read as cells.
  for (int k = 0; k < 10; ++k) {
    if (kFunctionLeft[k] != 0) {
      EXPECT_TRUE(letterPictureAt(pixels(), 123 + 40 * k, 281, kFunctionLeft[k])) << "F" << k + 1;
    }
    EXPECT_TRUE(letterPictureAt(pixels(), 139 + 40 * k, 281, kFunctionRight[k])) << "F" << k + 1;
  }
  for (int k = 0; k < 12; ++k) {
    if (kNumberLeft[k] != 0) {
      EXPECT_TRUE(letterPictureAt(pixels(), 83 + 40 * k, 309, kNumberLeft[k]))
          << "number key " << k + 1;
    }
    EXPECT_TRUE(letterPictureAt(pixels(), 99 + 40 * k, 309, kNumberRight[k]))
        << "number key " << k + 1;
  }
  // The two keys with a 0 in the left tables carry an ordinary character there instead, in the
  // cell just right of the key's left bar: column 61 after the bar at 60, and column 51 after the
  // bar at 50.
  const GraphicsCell h = graphicsCellAt(pixels(), 21, 61);
  EXPECT_EQ(h.character, 'H');
  EXPECT_EQ(h.foreground, colour::kWhite);
  const GraphicsCell b = graphicsCellAt(pixels(), 23, 51);
  EXPECT_EQ(b.character, 'b');
  EXPECT_EQ(b.foreground, colour::kWhite);
  // The right-hand letters of those same two keys, with the positions written out: 139 + 40 * 9 =
  // 499 and 99 + 40 * 8 = 419.
  EXPECT_TRUE(letterPictureAt(pixels(), 499, 281, 149));
  EXPECT_TRUE(letterPictureAt(pixels(), 419, 309, 168));
}

TEST_F(KeyboardTemplateTest, HintLineNamesTheRegularKeysAndEndsInColumn77) {
  EXPECT_EQ(graphicsTextAt(pixels(), 25, 1, 32), "Use the regular letter keys for:");
  EXPECT_EQ(inkOf(pixels(), 25, 1, 32), colour::kLightGrey);
  // 22 letters, each followed by a comma or the final point, take 44 cells, so the text runs from
  // column 34 to 77 and must stop short of the "###" at 78.
  EXPECT_EQ(mixedTextAt(pixels(), 25, 34, 44),
            "A,B,C,E,K,M,O,P,T,X,\x99,a,\x82,c,e,\x91,\x94,o,p,\x98,x,y.");
  EXPECT_EQ(inkOf(pixels(), 25, 34, 44), colour::kWhite);
  EXPECT_EQ(graphicsTextAt(pixels(), 25, 78, 3), "###");
  // Here x is the left edge of the letter's cell: the eleventh letter stands in column 34 + 20 =
  // 54, and (54 - 1) * 8 = 424.
  for (auto [x, code] : std::array<std::array<int, 2>, 5>{
           {{424, 153}, {456, 130}, {504, 145}, {520, 148}, {568, 152}}}) {
    EXPECT_TRUE(letterPictureAt(pixels(), x, 337, code)) << code;
  }
  EXPECT_EQ(screen.console().foreground(), colour::kWhite);
}

TEST_F(KeyboardTemplateTest, DrawnAgainOverItselfItWipesTheFunctionKeyLetters) {
  // SetUp has already drawn the template once, so this is the second drawing on the same screen.
  showKeyboardTemplate(screen.console(), screen.state().letters.glyphs);
  // Stops at nine keys because F10 has no left letter picture that could disappear.
  for (int k = 0; k < 9; ++k) {
    EXPECT_FALSE(letterPictureAt(pixels(), 123 + 40 * k, 281, kFunctionLeft[k])) << "F" << k + 1;
  }
  EXPECT_TRUE(letterPictureAt(pixels(), 99, 309, 151));
  EXPECT_EQ(mixedTextAt(pixels(), 25, 54, 1), "\x99");
}

}  // namespace
}  // namespace quillow::testing
