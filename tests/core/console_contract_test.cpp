// What the screens and the keyboard promise their callers: printing, cursor, colours, drawing,
// exclusive-or pictures and polling.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/colours.h"
#include "console/errors.h"
#include "console_fixture.h"

namespace quillow {
// The mode's name, for the case names and for failure messages.
static const char* modeName(ScreenMode mode) {
  // Anything other than TextScreen is named Graphics, so a third mode would need its own branch
  // here.
  return mode == ScreenMode::TextScreen ? "Text" : "Graphics";
}
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the enum's own
// namespace and not move into quillow::testing.
static void PrintTo(ScreenMode mode, std::ostream* out) { *out << modeName(mode); }
}  // namespace quillow

namespace quillow::testing {
namespace {

// Reads back whichever screen is active, so one test body can check both modes. Rows and columns
// count from 1, as they do for MoveCursor.
std::string screenText(const Console& console, int row, int column, int length) {
  return console.screenMode() == ScreenMode::TextScreen
             ? textAt(console.textScreen(), row, column, length)
             : graphicsTextAt(console.graphicsScreen(), row, column, length);
}

// The foreground of a cell: the text cell's colour, or the ink attribute of a graphics cell.
int inkAt(const Console& console, int row, int column) {
  return console.screenMode() == ScreenMode::TextScreen
             ? console.textScreen().cell(row, column).foreground
             : graphicsCellAt(console.graphicsScreen(), row, column).foreground;
}

// Each test in this suite runs once per mode with a newly built console, so nothing printed in one
// run is seen by another.
class PrintingInBothModes : public ::testing::TestWithParam<ScreenMode> {
 protected:
  void SetUp() override {
    // The order matters: setting the mode resets the palette and the cursor, so the colours come
    // after it, and clearing comes last because it fills with the current colours.
    f.console.SetScreenMode(GetParam());
    f.console.SetColours(colour::kYellow, colour::kBlue);
    f.console.ClearScreen();
  }
  ConsoleFixture f;
};

TEST_P(PrintingInBothModes, TextPastColumn80ContinuesOnTheNextRow) {
  Console& console = f.console;
  console.MoveCursor(3, 78);
  // Columns 78, 79 and 80 take "abc"; "de" goes to columns 1 and 2 of row 4, which leaves the
  // cursor at column 3. The check from column 77 also shows that the cell before the text stayed
  // blank.
  console.PrintText("abcde");
  EXPECT_EQ(screenText(console, 3, 77, 4), " abc");
  EXPECT_EQ(screenText(console, 4, 1, 3), "de ");
  EXPECT_EQ(inkAt(console, 4, 2), colour::kYellow);
  EXPECT_EQ(console.CursorRow(), 4);
  EXPECT_EQ(console.CursorColumn(), 3);
  // A row filled to its end and then ended moves down one row, not two.
  console.MoveCursor(6, 1);
  // The 80 characters take columns 1 to 80 of row 6. The wrap that a full row calls for and the
  // requested line end must count as one move, so the cursor is on row 7 and not on row 8.
  console.PrintText(std::string(80, 'x'), true);
  EXPECT_EQ(console.CursorRow(), 7);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(screenText(console, 7, 1, 3), "   ");
}

TEST_P(PrintingInBothModes, LeavingTheBottomRowScrollsUpOneRow) {
  Console& console = f.console;
  console.MoveCursor(1, 1);
  console.PrintText("first");
  console.MoveCursor(2, 1);
  console.PrintText("second");
  console.MoveCursor(25, 79);
  // "x" and "y" take columns 79 and 80 of row 25, and "z" needs a new row. The scroll pushes
  // "first" off the top, moves "second" from row 2 to row 1 and "xy" to row 24, and "z" starts the
  // emptied bottom row.
  console.PrintText("xyz");
  EXPECT_EQ(screenText(console, 1, 1, 6), "second");
  EXPECT_EQ(screenText(console, 24, 79, 2), "xy");
  EXPECT_EQ(screenText(console, 25, 1, 2), "z ");
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.CursorColumn(), 2);

  // A line end on the bottom row scrolls as well and leaves the cursor at its start.
  console.MoveCursor(25, 1);
  // "end" overwrites the "z" in column 1, then the line end scrolls: "end" moves to row 24 and
  // "xy" from row 24 to row 23. The whole of row 25 must be blank afterwards, with nothing left of
  // the old row.
  console.PrintText("end", true);
  EXPECT_EQ(screenText(console, 24, 1, 4), "end ");
  EXPECT_EQ(screenText(console, 25, 1, 80), std::string(80, ' '));
  EXPECT_EQ(screenText(console, 23, 79, 2), "xy");
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_P(PrintingInBothModes, EndLineAndNumbers) {
  Console& console = f.console;
  struct Case {
    int value;
    const char* shown;
  };
  // A number is shown with a blank or a minus sign in front and one blank behind, so 7 takes three
  // cells and -7 takes three as well. The last two values are the ends of the signed 16-bit range.
  const std::vector<Case> cases = {
      {0, " 0 "}, {7, " 7 "}, {-7, "-7 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  int row = 2;
  for (const Case& c : cases) {
    console.MoveCursor(row, 10);
    console.PrintText("[");
    console.PrintNumber(c.value);
    console.PrintText("]", true);
    const std::string expected = std::string("[") + c.shown + "]";
    // One cell more than the expected text is read, to show that nothing was printed after the
    // closing bracket. For 7 the text "[ 7 ]" has 5 characters and 6 cells are compared.
    EXPECT_EQ(screenText(console, row, 10, static_cast<int>(expected.size()) + 1), expected + " ")
        << c.value;
    EXPECT_EQ(console.CursorRow(), row + 1) << c.value;
    EXPECT_EQ(console.CursorColumn(), 1) << c.value;
    // The line end has already put the cursor on the next row; stepping by two leaves a blank row
    // between the cases, which use rows 2, 4, 6, 8 and 10.
    row += 2;
  }
  console.MoveCursor(20, 5);
  console.PrintNumber(-3, true);
  EXPECT_EQ(console.CursorRow(), 21);
  EXPECT_EQ(console.CursorColumn(), 1);
  console.MoveCursor(22, 5);
  // Three blanks from column 5 take columns 5 to 7, "b" lands in column 8, and the cursor stops at
  // column 9.
  console.PrintBlanks(3);
  console.PrintText("b");
  EXPECT_EQ(console.CursorColumn(), 9);
}

// The last argument turns the mode into the end of the test name. GoogleTest accepts letters,
// digits and underscores there, which modeName has to respect.
INSTANTIATE_TEST_SUITE_P(Modes, PrintingInBothModes,
                         ::testing::Values(ScreenMode::TextScreen, ScreenMode::GraphicsScreen),
                         [](const auto& info) { return std::string(modeName(info.param)); });

TEST(ConsoleCursor, OmittedArgumentsKeepTheirValues) {
  ConsoleFixture f;
  Console& console = f.console;
  console.MoveCursor(5, 10, true);
  // An empty optional means "leave as it is", so the row stays 5 while the column changes.
  console.MoveCursor(std::nullopt, 20);
  EXPECT_EQ(console.CursorRow(), 5);
  EXPECT_EQ(console.CursorColumn(), 20);
  console.MoveCursor(7);
  EXPECT_EQ(console.CursorRow(), 7);
  EXPECT_EQ(console.CursorColumn(), 20);
  EXPECT_TRUE(console.textScreen().cursorVisible);
  // With both positions omitted the call changes the visibility alone and must not move the
  // cursor.
  console.MoveCursor(std::nullopt, std::nullopt, false);
  EXPECT_FALSE(console.textScreen().cursorVisible);
  EXPECT_EQ(console.CursorRow(), 7);
  EXPECT_EQ(console.CursorColumn(), 20);
  console.MoveCursor(std::nullopt, std::nullopt, true);
  EXPECT_TRUE(console.textScreen().cursorVisible);
  // Printing shows that the kept position is the one really written to, not just the one the
  // getters report.
  console.PrintText("q");
  EXPECT_EQ(console.textScreen().cell(7, 20).character, 'q');
}

TEST(ConsoleColours, OmittedArgumentsKeepTheirValuesOnTheTextScreen) {
  ConsoleFixture f;
  Console& console = f.console;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.MoveCursor(1, 1);
  // One letter is printed after each change of colours, so the four cells record the state step by
  // step and an argument that was wrongly reset shows up in the next cell.
  console.SetColours(colour::kYellow, colour::kGreen);
  console.PrintText("a");
  console.SetColours(std::nullopt, colour::kMagenta);
  console.PrintText("b");
  console.SetColours(colour::kLightBlue);
  console.PrintText("c");
  // The third argument sets the border alone, which is why "d" is expected in the same colours as
  // "c".
  console.SetColours(std::nullopt, std::nullopt, colour::kRed);
  console.PrintText("d");
  const TextScreen& screen = console.textScreen();
  const std::array<TextCell, 4> expected = {TextCell{'a', colour::kYellow, colour::kGreen},
                                            TextCell{'b', colour::kYellow, colour::kMagenta},
                                            TextCell{'c', colour::kLightBlue, colour::kMagenta},
                                            TextCell{'d', colour::kLightBlue, colour::kMagenta}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.cell(1, i + 1), expected[i]) << i;
  EXPECT_EQ(screen.border, colour::kRed);
  // ClearScreen fills with blanks in the current colours.
  console.ClearScreen();
  EXPECT_EQ(screen.cell(13, 40), (TextCell{' ', colour::kLightBlue, colour::kMagenta}));
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST(ConsoleColours, GraphicsBackgroundRemapsAttributeZeroAtOnce) {
  ConsoleFixture f;
  Console& console = f.console;
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  // The rectangle puts attribute 5 on the screen, so the comparison below is made against a
  // picture that is not blank.
  console.FillRect(0, 0, 9, 9, 5);
  // Plain auto makes a copy here. A reference would follow the live pixels and the comparison
  // could never fail.
  const auto before = console.graphicsScreen().pixels();
  console.SetColours(std::nullopt, colour::kBlue);
  EXPECT_EQ(console.graphicsScreen().palette[0], colour::kBlue);
  EXPECT_EQ(console.graphicsScreen().pixels(), before);  // a remap, not a repaint
  for (int a = 1; a < 16; ++a) EXPECT_EQ(console.graphicsScreen().palette[a], kDefaultPalette[a]);
  // Giving a foreground without a background must leave the earlier remap of attribute 0 in place.
  console.SetColours(colour::kLightRed);
  EXPECT_EQ(console.graphicsScreen().palette[0], colour::kBlue);
  console.MoveCursor(3, 3);
  console.PrintText("A");
  const GraphicsCell cell = graphicsCellAt(console.graphicsScreen(), 3, 3);
  EXPECT_TRUE(cell.matched);
  EXPECT_EQ(cell.character, 'A');
  // In graphics mode the foreground chooses the attribute the letter is drawn with; the palette is
  // not changed by it.
  EXPECT_EQ(cell.foreground, colour::kLightRed);
  console.SetColours(std::nullopt, colour::kCyan);
  EXPECT_EQ(console.graphicsScreen().palette[0], colour::kCyan);
}

TEST(ConsoleScreenMode, SwitchingClearsAndResetsPaletteAndCursor) {
  ConsoleFixture f;
  Console& console = f.console;
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  console.SetColours(colour::kWhite, colour::kBlue);
  // The palette, the pixels and the cursor are all changed first, so that the checks after the
  // switch have something to undo.
  console.SetPaletteEntry(2, 0);
  console.FillRect(100, 100, 200, 200, 2);
  console.MoveCursor(10, 20);
  // Choosing the mode that is already active must still reset everything; a shortcut that returns
  // early for an unchanged mode would fail here.
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  EXPECT_EQ(console.graphicsScreen().palette, kDefaultPalette);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
  const auto& pixels = console.graphicsScreen().pixels();
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t a) { return a == 0; }));

  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
  console.MoveCursor(12, 40);
  console.PrintText("left behind");
  // The same rule on the text screen: setting the mode again removes the text and sends the cursor
  // home. The loop below compares characters, not colours.
  console.SetScreenMode(ScreenMode::TextScreen);
  EXPECT_EQ(console.screenMode(), ScreenMode::TextScreen);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(textAt(console.textScreen(), row, 1, 80), std::string(80, ' '));
}

using PixelSet = std::set<std::pair<int, int>>;

// Scans the whole screen and collects the (x, y) pairs that hold the attribute, counted from 0. A
// set makes the comparison independent of the order in which the pixels were drawn.
PixelSet inkedPixels(const GraphicsScreen& screen, int attribute) {
  PixelSet set;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (screen.pixel(x, y) == attribute) set.insert({x, y});
    }
  }
  return set;
}

// Builds the expected pixels without the drawing code. Both corners belong to the box, so (10, 20)
// to (15, 20) gives 6 pixels. The corners must be given in ascending order, since a reversed pair
// makes the loops run zero times and returns an empty set.
PixelSet box(int x1, int y1, int x2, int y2, bool filled) {
  PixelSet set;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (filled || x == x1 || x == x2 || y == y1 || y == y2) set.insert({x, y});
    }
  }
  return set;
}

TEST(ConsoleDrawing, LinesRectanglesAndFillsIncludeTheirCorners) {
  enum class Shape { Line, Rect, Fill };
  struct Case {
    const char* name;
    Shape shape;
    int x1, y1, x2, y2;
    PixelSet expected;
  };
  const std::vector<Case> cases = {
      {"horizontal line", Shape::Line, 10, 20, 15, 20, box(10, 20, 15, 20, true)},
      {"vertical line drawn upwards", Shape::Line, 30, 40, 30, 35, box(30, 35, 30, 40, true)},
      {"diagonal", Shape::Line, 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"line along the bottom right edge", Shape::Line, 639, 349, 630, 349,
       box(630, 349, 639, 349, true)},
      {"single point", Shape::Line, 50, 50, 50, 50, {{50, 50}}},
      {"outline", Shape::Rect, 100, 100, 110, 105, box(100, 100, 110, 105, false)},
      {"filled box", Shape::Fill, 200, 200, 203, 202, box(200, 200, 203, 202, true)},
      {"filled box, corners swapped", Shape::Fill, 203, 202, 200, 200,
       box(200, 200, 203, 202, true)},
  };
  for (const Case& c : cases) {
    // A new console for each case keeps the pixels of one shape out of the next comparison.
    ConsoleFixture f;
    Console& console = f.console;
    console.SetScreenMode(ScreenMode::GraphicsScreen);
    switch (c.shape) {
      case Shape::Line:
        console.DrawLine(c.x1, c.y1, c.x2, c.y2, 4);
        break;
      case Shape::Rect:
        console.DrawRect(c.x1, c.y1, c.x2, c.y2, 4);
        break;
      case Shape::Fill:
        console.FillRect(c.x1, c.y1, c.x2, c.y2, 4);
        break;
    }
    EXPECT_EQ(inkedPixels(console.graphicsScreen(), 4), c.expected) << c.name;
    // Counting attribute 0 catches stray pixels of any other attribute. The screen has 224000
    // pixels, so the single point must leave 223999 of them at 0.
    EXPECT_EQ(inkedPixels(console.graphicsScreen(), 0).size(), 640u * 350u - c.expected.size())
        << c.name;
  }
}

// A 16 x 13 picture whose four planes differ: row r has plane p's first byte 0x80 >> ((r + p) % 8)
// and its second byte 0x01 on plane p == r % 4.
std::vector<std::uint8_t> testPicture() {
  // The header holds the width 16 and the height 13, each in two bytes with the low byte first.
  // With 8 bytes for each of the 13 rows the image comes to 108 bytes.
  std::vector<std::uint8_t> image = {16, 0, 13, 0};
  for (int r = 0; r < 13; ++r) {
    for (int p = 0; p < 4; ++p) {
      // Within a row the planes follow one another, two bytes each. Row 0 starts with 0x80 for
      // plane 0 and 0x40 for plane 1, so a mix-up of planes or rows changes the result.
      image.push_back(static_cast<std::uint8_t>(0x80 >> ((r + p) % 8)));
      image.push_back(p == r % 4 ? 0x01 : 0x00);
    }
  }
  return image;
}

TEST(ConsoleBlitXor, FlipsTheSetBitsAndTwiceRestoresTheScreen) {
  ConsoleFixture f;
  Console& console = f.console;
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  console.FillRect(100, 50, 107, 62, 5);
  console.DrawLine(108, 50, 115, 62, 9);
  // A cell is 8 pixels wide and 14 high, so row 5, column 15 covers x 112 to 119 and y 56 to 69.
  // The letter therefore lies partly under the picture and partly outside it.
  console.MoveCursor(5, 15);
  console.PrintText("W");
  const auto before = console.graphicsScreen().pixels();
  const std::vector<std::uint8_t> image = testPicture();

  console.BlitXor(100, 50, image);
  const GraphicsScreen& screen = console.graphicsScreen();
  for (int r = 0; r < 13; ++r) {
    for (int px = 0; px < 16; ++px) {
      // Plane p supplies bit p of the value that is combined with the pixel's attribute.
      int flip = 0;
      for (int p = 0; p < 4; ++p) {
        // The index skips the 4 header bytes, 8 bytes per row and 2 per plane. For row 1, plane 1,
        // pixel 15 it is 4 + 8 + 2 + 1 = 15; that byte is 0x01, the mask is 0x01 too, and flip
        // gets the value 2.
        const std::uint8_t byte = image[4 + 8 * r + 2 * p + px / 8];
        if (byte & (0x80 >> (px % 8))) flip |= 1 << p;
      }
      // At the top left corner the filled rectangle left attribute 5 and flip is 1, so the pixel
      // must become 4.
      EXPECT_EQ(screen.pixel(100 + px, 50 + r), before[(50 + r) * 640 + 100 + px] ^ flip)
          << "pixel " << px << "," << r;
    }
  }
  // Nothing outside the picture changed.
  int changed = 0;
  // The misplaced pixels are counted and checked once, so a badly placed picture gives one failure
  // instead of thousands.
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (screen.pixel(x, y) != before[y * 640 + x] && !(x >= 100 && x < 116 && y >= 50 && y < 63))
        ++changed;
    }
  }
  EXPECT_EQ(changed, 0);

  // Exclusive-or with the same bits cancels itself, so drawing the picture again must bring back
  // every pixel, including those of the letter.
  console.BlitXor(100, 50, image);
  EXPECT_EQ(console.graphicsScreen().pixels(), before);
}

TEST(ConsoleBlitXor, AnImageNotWhollyOnTheScreenRaisesError5) {
  struct Case {
    int x, y, error;
  };
  // The picture is 16 by 13, so the last position that fits is x = 640 - 16 = 624 and y = 350 - 13
  // = 337. The cases 625 and 338 are one step too far. An error of 0 means that nothing is raised.
  const std::vector<Case> cases = {
      {632, 0, 5},   {625, 100, 5}, {624, 0, 0}, {640, 0, 5},   {-1, 0, 5},  {0, -1, 5},
      {-16, -13, 5}, {0, 338, 5},   {0, 337, 0}, {624, 337, 0}, {0, 350, 5},
  };
  const std::vector<std::uint8_t> image = testPicture();
  for (const Case& c : cases) {
    ConsoleFixture f;
    Console& console = f.console;
    console.SetScreenMode(ScreenMode::GraphicsScreen);
    const auto before = console.graphicsScreen().pixels();
    EXPECT_EQ(raisedBy([&] { console.BlitXor(c.x, c.y, image); }), c.error) << c.x << "," << c.y;
    // The pixels must be unchanged exactly when an error was raised: a refused picture leaves no
    // part of itself behind, and an accepted one must be visible.
    EXPECT_EQ(console.graphicsScreen().pixels() == before, c.error != 0) << c.x << "," << c.y;
  }
}

TEST(ConsoleKeys, PollKeyNeverBlocks) {
  ConsoleFixture f;
  Console& console = f.console;
  EXPECT_TRUE(console.PollKey().empty());  // nothing waits
  // The mark {!} makes the key after it count as typed ahead. It is not a key itself, so three
  // keys are left in the queue.
  f.display.addKeys("a{!}b{!}{F1}");
  EXPECT_TRUE(console.PollKey().empty());  // "a" was not typed ahead: only a wait sees it
  EXPECT_EQ(f.display.keysLeft(), 3u);
  // The wait takes "a", which brings "b" to the front; being typed ahead, it can then be polled.
  EXPECT_EQ(console.WaitKey(), KeyPress::character('a'));
  EXPECT_EQ(console.PollKey(), KeyPress::character('b'));
  const KeyPress f1 = console.PollKey();
  // The length is given because the first byte is zero, and a string built from the bare literal
  // would end there.
  EXPECT_EQ(f1.bytes, std::string("\0;", 2));
  EXPECT_EQ(f1.code(), keys::kF1);
  EXPECT_TRUE(console.PollKey().empty());
  // The single wait is the WaitKey call; a poll that waited, even on an empty queue, would raise
  // this count.
  EXPECT_EQ(f.display.keyWaits(), 1u);
}

}  // namespace
}  // namespace quillow::testing
