// The title screen, the main menu and the file menu read back from the pixels of the frame that
// the displays show: every character cell by its shape and its two colours.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/font_8x14.h"
#include "console/frame_render.h"
#include "console/version.h"
#include "harness.h"

namespace quillow::testing {
namespace {

struct PixelCell {
  int character = -1;  // -1 when no character of the font in two colours makes these pixels
  int foreground = -1;
  int background = -1;
};

std::optional<int> textColourIndex(std::uint32_t colour) {
  for (int c = 0; c < 16; ++c) {
    if (textColour(c) == colour) return c;
  }
  return std::nullopt;
}

// The character and colours of one cell, found from its 8 x 14 pixels. A cell of one colour
// reads as a blank on that background.
PixelCell readCell(const std::vector<std::uint32_t>& frame, int row, int column) {
  auto pixel = [&](int x, int y) {
    return frame[static_cast<std::size_t>((row - 1) * 14 + y) * kFrameWidth + (column - 1) * 8 + x];
  };
  const std::uint32_t first = pixel(0, 0);
  std::optional<std::uint32_t> second;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (pixel(x, y) != first && !second) second = pixel(x, y);
      if (pixel(x, y) != first && pixel(x, y) != *second) return PixelCell{};
    }
  }
  if (!second) return PixelCell{' ', -1, textColourIndex(first).value_or(-1)};
  for (const auto& [ink, paper] : {std::pair{first, *second}, std::pair{*second, first}}) {
    const std::uint32_t inked = ink;  // a lambda takes no structured binding in clang 14
    const int code = fontCodeOf([&](int x, int y) { return pixel(x, y) == inked; });
    if (code >= 0)
      return PixelCell{code, textColourIndex(ink).value_or(-1),
                       textColourIndex(paper).value_or(-1)};
  }
  return PixelCell{};
}

struct ExpectedText {
  int row;
  int column;
  std::string text;
  int foreground;  // -1: any (blanks)
  int background;
};

struct ScreenCase {
  const char* name;
  const char* keys;
  std::vector<ExpectedText> texts;
};

TEST(TextScreensFromPixels, MatchTheirTablesCellForCellAndColourForColour) {
  const ScreenCase cases[] = {
      {"title screen",
       "",
       {{8, 25, kProgramTitle, colour::kWhite, colour::kBlue},
        {18, 28, "Press <Enter> to begin.", colour::kWhite, colour::kBlue},
        {17, 12, "\xCC" + std::string(52, '\xCD') + "\xB9", colour::kWhite, colour::kBlue},
        {5, 12, "\xC9", colour::kWhite, colour::kBlue},
        {5, 65, "\xBB", colour::kWhite, colour::kBlue},
        {19, 12, "\xC8", colour::kWhite, colour::kBlue},
        {19, 65, "\xBC", colour::kWhite, colour::kBlue},
        {6, 66, "  ", -1, colour::kBlack},                   // the shadow: two columns on the right
        {20, 14, std::string(53, ' '), -1, colour::kBlack},  // and one row below, from left + 2
        {20, 12, "  ", -1, colour::kCyan},                   // the screen around it stays cyan
        {1, 1, std::string(80, ' '), -1, colour::kCyan}}},
      {"main menu",
       "{Enter}",
       {{8, 20, "Do you want to", colour::kWhite, colour::kBlue},
        {10, 30, "<1> test yourself?", colour::kWhite, colour::kBlue},
        {12, 30, "<2> do file management?", colour::kWhite, colour::kBlue},
        {14, 30, "<Esc> quit?", colour::kWhite, colour::kBlue},
        {5, 12, "\xC9" + std::string(55, '\xCD') + "\xBB", colour::kWhite, colour::kBlue},
        {18, 12, "\xC8" + std::string(55, '\xCD') + "\xBC", colour::kWhite, colour::kBlue},
        {19, 14, std::string(57, ' '), -1, colour::kBlack},
        {10, 69, "  ", -1, colour::kBlack}}},
      {"file menu",
       "{Enter}2",
       {{7, 20, "Do you want to ", colour::kWhite, colour::kBlue},
        {9, 30, "<1> make a new word list?", colour::kWhite, colour::kBlue},
        {11, 30, "<2> edit an existing word list?", colour::kWhite, colour::kBlue},
        {13, 30, "<3> add to an existing word list?", colour::kWhite, colour::kBlue},
        {15, 30, "<4> look at a word list?", colour::kWhite, colour::kBlue},
        {17, 30, "<Esc> quit?", colour::kWhite, colour::kBlue},
        {20, 12, "\xC8" + std::string(55, '\xCD') + "\xBC", colour::kWhite, colour::kBlue},
        {21, 14, std::string(56, ' '), -1, colour::kBlack},
        {22, 1, std::string(80, ' '), -1, colour::kCyan}}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ProgramRun run(folder);
    run.run(c.keys);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    renderFrame(run.console().view(), frame);
    for (const ExpectedText& expected : c.texts) {
      for (std::size_t i = 0; i < expected.text.size(); ++i) {
        const int column = expected.column + static_cast<int>(i);
        const PixelCell cell = readCell(frame, expected.row, column);
        const int character = static_cast<unsigned char>(expected.text[i]);
        const std::string where =
            "row " + std::to_string(expected.row) + ", column " + std::to_string(column);
        if (character == ' ') {
          EXPECT_TRUE(cell.character == ' ' || cell.character == 0 || cell.character == 255)
              << where;
        } else {
          EXPECT_EQ(cell.character, character) << where;
          EXPECT_EQ(cell.foreground, expected.foreground) << where;
        }
        EXPECT_EQ(cell.background, expected.background) << where;
      }
    }
  }
}

}  // namespace
}  // namespace quillow::testing
