// The names of the colours and of the box-drawing characters against what a display shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "console/colours.h"
#include "frontends/cp437_text.h"
#include "kit/box_characters.h"

namespace quillow::testing {
namespace {

// Each name stands for the colour that a PC's colour display shows under that name.
TEST(ColourNames, EachNameShowsTheColourItIsNamedAfter) {
  const struct {
    const char* name;
    int colour;
    std::uint32_t shown;
  } cases[] = {
      {"black", colour::kBlack, 0x000000},
      {"blue", colour::kBlue, 0x0000AA},
      {"green", colour::kGreen, 0x00AA00},
      {"cyan", colour::kCyan, 0x00AAAA},
      {"red", colour::kRed, 0xAA0000},
      {"magenta", colour::kMagenta, 0xAA00AA},
      {"brown", colour::kBrown, 0xAA5500},
      {"light grey", colour::kLightGrey, 0xAAAAAA},
      {"dark grey", colour::kDarkGrey, 0x555555},
      {"light blue", colour::kLightBlue, 0x5555FF},
      {"light green", colour::kLightGreen, 0x55FF55},
      {"light cyan", colour::kLightCyan, 0x55FFFF},
      {"light red", colour::kLightRed, 0xFF5555},
      {"light magenta", colour::kLightMagenta, 0xFF55FF},
      {"yellow", colour::kYellow, 0xFFFF55},
      {"white", colour::kWhite, 0xFFFFFF},
  };
  std::set<int> numbers;
  for (const auto& c : cases) {
    EXPECT_EQ(textColour(c.colour), c.shown) << c.name;
    numbers.insert(c.colour);
  }
  EXPECT_EQ(numbers.size(), 16u) << "two names share a colour";
  EXPECT_EQ(egaColour(ega::kBlack), 0x000000u);
}

// The backgrounds that the graphics screens set (an EGA colour there) show the colour of the
// same name on the text screen.
TEST(ColourNames, GraphicsBackgroundsShowTheirNamedColours) {
  for (int background : {colour::kBlack, colour::kBlue, colour::kGreen, colour::kCyan, colour::kRed,
                         colour::kMagenta, colour::kLightGrey}) {
    EXPECT_EQ(egaColour(background), textColour(background)) << background;
  }
}

// Each name is the code-page-437 character of its picture.
TEST(BoxCharacterNames, EachNameIsTheCharacterItIsNamedAfter) {
  if (!cp437ConversionAvailable()) GTEST_SKIP() << "the system has no code-page-437 conversion";
  const struct {
    int code;
    std::string shown;
  } cases[] = {
      {box::kDoubleTopLeft, "╔"},     {box::kDoubleTopRight, "╗"},   {box::kDoubleBottomLeft, "╚"},
      {box::kDoubleBottomRight, "╝"}, {box::kDoubleHorizontal, "═"}, {box::kDoubleVertical, "║"},
      {box::kDoubleTeeRight, "╠"},    {box::kDoubleTeeLeft, "╣"},    {box::kSingleTopLeft, "┌"},
      {box::kSingleTopRight, "┐"},    {box::kSingleBottomLeft, "└"}, {box::kSingleBottomRight, "┘"},
      {box::kSingleHorizontal, "─"},  {box::kSingleVertical, "│"},   {box::kSingleTeeDown, "┬"},
      {box::kSingleTeeUp, "┴"},       {box::kSingleCross, "┼"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437Utf8(static_cast<std::uint8_t>(c.code)), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace quillow::testing
