// The desktop icons: the letter Я of the letter table, yellow on blue in a light cyan frame, every
// size a whole-pixel enlargement of a 16- or 24-pixel picture; no blank picture file, no icon.
#include "app_icon.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/errors.h"
#include "cyrillic/letter_codes.h"
#include "temp_folder.h"

namespace quillow::testing {
namespace {

// The colour the picture of `side` pixels has at (x, y), from the letter table alone.
std::uint32_t expectedColour(int side, int x, int y) {
  if (x == 0 || y == 0 || x == side - 1 || y == side - 1) return textColour(colour::kLightCyan);
  const LetterShape& letter = kLetterShapes[kIconLetter - kFirstLetterCode];
  const int column = x - (side - 8) / 2, row = y - ((side - 9) / 2 - 1);
  const bool ink = column >= 0 && column < 8 && row >= 0 && row < 10 &&
                   (letter.rows[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0;
  return ink ? textColour(colour::kYellow) : textColour(colour::kBlue);
}

TEST(AppIcon, EverySizeIsTheLetterInItsFrameAtAWholeScale) {
  const IconLayout expectedLayouts[] = {{16, 1}, {24, 1}, {16, 2}, {16, 3},
                                        {16, 4}, {16, 8}, {16, 16}};
  for (std::size_t i = 0; i < std::size(kIconSizes); ++i) {
    const int size = kIconSizes[i];
    const IconLayout layout = iconLayout(size);
    EXPECT_EQ(layout.side, expectedLayouts[i].side) << size;
    EXPECT_EQ(layout.scale, expectedLayouts[i].scale) << size;
    const std::vector<std::uint32_t> icon = appIconPixels(dataFolder(), size);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(size) * size);
    long wrong = 0, ink = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint32_t want = expectedColour(layout.side, x / layout.scale, y / layout.scale);
        wrong += icon[static_cast<std::size_t>(y) * size + x] != want;
        ink += want == textColour(colour::kYellow);
      }
    }
    EXPECT_EQ(wrong, 0) << size << " x " << size;
    EXPECT_GT(ink, 0) << size;
  }
}

TEST(AppIcon, WithoutTheBlankPictureFileThereIsNoIcon) {
  TempFolder empty;
  try {
    appIconPixels(empty.path().string(), 16);
    FAIL() << "an icon was drawn without blank1.rus";
  } catch (const ErrorRaised& raised) {
    EXPECT_EQ(raised.number(), 53);
  }
}

}  // namespace
}  // namespace quillow::testing
