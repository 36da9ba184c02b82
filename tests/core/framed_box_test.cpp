// The framed box cell by cell, and the bevelled panel pixel by pixel.
#include "kit/framed_box.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console_fixture.h"
#include "screen_model.h"

namespace quillow::testing {
namespace {

TEST(FramedBox, PanelBorderCornersAndShadowCellByCell) {
  struct Case {
    int top, bottom, left, right;
  };
  // The boxes of the title screen, the two menus and the loading notice.
  const std::vector<Case> cases = {
      {5, 19, 12, 65}, {5, 18, 12, 68}, {5, 20, 12, 68}, {8, 12, 8, 72}};
  for (const Case& c : cases) {
    ConsoleFixture f;
    Console& console = f.console;
    console.SetScreenMode(ScreenMode::TextScreen);
    console.SetColours(colour::kWhite, colour::kCyan);
    console.ClearScreen();
    drawFramedBox(console, c.top, c.bottom, c.left, c.right);
    EXPECT_EQ(
        screenDifferences(console.textScreen(), framedBoxScreen(c.top, c.bottom, c.left, c.right)),
        "")
        << "box rows " << c.top << "-" << c.bottom << ", columns " << c.left << "-" << c.right;
    // Text printed next, without a colour call, is white on blue.
    EXPECT_EQ(console.foreground(), colour::kWhite);
    EXPECT_EQ(console.background(), colour::kBlue);
    console.MoveCursor(c.top + 1, c.left + 2);
    console.PrintText("Hi");
    EXPECT_EQ(console.textScreen().cell(c.top + 1, c.left + 3),
              (TextCell{'i', colour::kWhite, colour::kBlue}));
  }
}

TEST(FramedBox, TheEdgeCasesNamedForIt) {
  ConsoleFixture f;
  Console& console = f.console;
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 5, 18, 12, 68);
  const TextScreen& screen = console.textScreen();
  // bottom = 18: the shadow row is 19, from column 14 to 69.
  for (int column = 14; column <= 69; ++column)
    EXPECT_EQ(screen.cell(19, column).background, colour::kBlack) << column;
  EXPECT_EQ(screen.cell(19, 13).background, colour::kCyan);
  EXPECT_EQ(screen.cell(20, 40).background, colour::kCyan);
  // right = 68: shadow in columns 69 and 70 from row 6 to 19, not beyond.
  for (int row = 6; row <= 19; ++row) {
    EXPECT_EQ(screen.cell(row, 69).background, colour::kBlack) << row;
    EXPECT_EQ(screen.cell(row, 70).background, colour::kBlack) << row;
  }
  EXPECT_EQ(screen.cell(5, 69).background, colour::kCyan);
  EXPECT_EQ(screen.cell(12, 71).background, colour::kCyan);
}

// The bevelled panel from its algorithm: the outer top and left edges light grey, the outer
// bottom and right edges the shade (attribute 2), the frame blue, the well's three rings (the
// shade above and left, light grey below and right; a ring's right edge is drawn last, its left
// edge after its bottom), and the inside the background (attribute 0).
int expectedBevel(int x, int y, int x1, int y1, int x2, int y2) {
  constexpr int kShade = colour::kGreen;
  constexpr int kBackground = GraphicsScreen::kBackgroundAttribute;
  if (x < x1 || x > x2 || y < y1 || y > y2) return kBackground;
  if (y == y1 || x == x1) return colour::kLightGrey;
  if (y == y2 || x == x2) return kShade;
  for (int d = 8; d <= 10; ++d) {
    const bool within = x >= x1 + d && x <= x2 - d && y >= y1 + d && y <= y2 - d;
    if (!within) continue;
    if (x == x2 - d) return colour::kLightGrey;
    if (x == x1 + d) return kShade;
    if (y == y1 + d) return kShade;
    if (y == y2 - d) return colour::kLightGrey;
  }
  const bool well = x > x1 + 10 && x < x2 - 10 && y > y1 + 10 && y < y2 - 10;
  return well ? kBackground : colour::kBlue;
}

TEST(BevelPanel, EveryPixelOfThePanelsInUse) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const std::vector<Case> cases = {
      {15, 40, 615, 245}, {15, 30, 615, 300}, {15, 35, 625, 300}, {175, 274, 470, 325}};
  for (const Case& c : cases) {
    ConsoleFixture f;
    Console& console = f.console;
    console.SetScreenMode(ScreenMode::GraphicsScreen);
    console.SetColours(colour::kWhite, colour::kBlue);
    drawBevelPanel(console, c.x1, c.y1, c.x2, c.y2);
    const GraphicsScreen& screen = console.graphicsScreen();
    int wrong = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int expected = expectedBevel(x, y, c.x1, c.y1, c.x2, c.y2);
        if (screen.pixel(x, y) != expected && ++wrong <= 5) {
          ADD_FAILURE() << "panel " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2
                        << ": pixel " << x << "," << y << " is " << int(screen.pixel(x, y))
                        << ", expected " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // Attribute 2 shows black; the rest of the palette, and the colours, are as they were.
    std::array<std::uint8_t, 16> palette = kDefaultPalette;
    palette[0] = colour::kBlue;
    palette[2] = ega::kBlack;
    EXPECT_EQ(screen.palette, palette);
    EXPECT_EQ(console.foreground(), colour::kWhite);
    // Until the next mode switch.
    console.SetScreenMode(ScreenMode::GraphicsScreen);
    EXPECT_EQ(console.graphicsScreen().palette[2], 2);
  }
}

}  // namespace
}  // namespace quillow::testing
