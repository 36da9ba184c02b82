// Fuzzes the terminal display's reading of graphics pixels as cells: any pixels in any
// palette, with font characters and letter pictures stamped among them.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/font_8x14.h"
#include "console/graphics_screen.h"
#include "console/utf8_codec.h"
#include "cyrillic/letter_codes.h"
#include "frontends/cell_classifier.h"
#include "frontends/cp437_text.h"
#include "fuzz_check.h"

using namespace quillow;

namespace {

constexpr int kCellWidth = GraphicsScreen::kCellWidth;
constexpr int kCellHeight = GraphicsScreen::kCellHeight;

// The input, read from the front; zero once it runs out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  bool left() const { return at_ < size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The number of code points in UTF-8 text, or -1 when it is not UTF-8.
int codePoints(const std::string& text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const std::size_t length = utf8LetterLength(text, i);
    if (length == 0) return -1;
    i += length;
  }
  return count;
}

// The 8 x 14 picture of a cell: the pixels of `ink` set.
Glyph8x14 shapeOf(const GraphicsScreen& screen, int row, int column, std::uint8_t ink) {
  Glyph8x14 shape{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const bool set =
          screen.pixel((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) == ink;
      shape[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(set ? 0x80 >> x : 0);
    }
  }
  return shape;
}

// Whether the cell shows this shape in ink on paper: a character of the font with that shape
// in those colours, or one with the opposite shape in the opposite colours.
bool showsShape(const TerminalCell& cell, const Glyph8x14& shape, std::uint8_t ink,
                std::uint8_t paper) {
  Glyph8x14 opposite{};
  for (std::size_t y = 0; y < shape.size(); ++y) opposite[y] = static_cast<std::uint8_t>(~shape[y]);
  for (int code = 1; code < 256; ++code) {
    if (cp437Utf8(static_cast<std::uint8_t>(code)) != cell.text) continue;
    const Glyph8x14& glyph = kFont8x14[static_cast<std::size_t>(code)];
    if (glyph == shape && cell.foreground == ink && cell.background == paper) return true;
    if (glyph == opposite && cell.foreground == paper && cell.background == ink) return true;
  }
  return false;
}

void paintCell(GraphicsScreen& screen, int row, int column, std::uint8_t attribute) {
  if (column < 1 || column > CellGrid::kColumns) return;
  const int left = (column - 1) * kCellWidth, top = (row - 1) * kCellHeight;
  screen.fillRect(left, top, left + kCellWidth - 1, top + kCellHeight - 1, attribute);
}

// A character or a letter put on the screen on plain paper, with what it must read as.
struct Stamp {
  int row = 1;
  int column = 1;
  bool letter = false;
  int offset = 0;  // a letter's pixels right of the cell's left edge
  std::uint8_t code = 0;
  std::uint8_t ink = 0;
  std::uint8_t paper = 0;
};

void draw(GraphicsScreen& screen, const Stamp& stamp) {
  paintCell(screen, stamp.row, stamp.column - 1, stamp.paper);
  paintCell(screen, stamp.row, stamp.column, stamp.paper);
  paintCell(screen, stamp.row, stamp.column + 1, stamp.paper);
  const int left = (stamp.column - 1) * kCellWidth + stamp.offset,
            top = (stamp.row - 1) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint8_t bits = 0;
    if (!stamp.letter) {
      bits = kFont8x14[stamp.code][static_cast<std::size_t>(y)];
    } else if (y >= 1 && y <= 10) {
      bits = kLetterShapes[static_cast<std::size_t>(stamp.code - kFirstLetterCode)]
                 .rows[static_cast<std::size_t>(y - 1)];
    }
    for (int x = 0; x < kCellWidth; ++x) {
      if ((bits & (0x80 >> x)) != 0) screen.setPixel(left + x, top + y, stamp.ink);
    }
  }
}

void checkStamp(const GraphicsScreen& screen, const CellGrid& cells,
                const std::array<std::uint8_t, 16>& colours, const Stamp& stamp) {
  const std::uint8_t ink = colours[stamp.ink], paper = colours[stamp.paper];
  if (stamp.letter) {
    // The letter reads in the cell where its ink begins.
    const LetterShape& shape =
        kLetterShapes[static_cast<std::size_t>(stamp.code - kFirstLetterCode)];
    std::uint8_t columns = 0;
    for (std::uint8_t line : shape.rows) columns |= line;
    const int column = stamp.column + (stamp.offset + std::countl_zero(columns)) / kCellWidth;
    const TerminalCell& cell = cells.at(stamp.row, column);
    if (cell.text == shape.utf8) {
      FUZZ_CHECK(cell.foreground == ink && cell.background == paper);
      return;
    }
    // The part of the picture in that cell may be a character of the font: it then reads as
    // that character, which shows the same pixels.
    FUZZ_CHECK(showsShape(cell, shapeOf(screen, stamp.row, column, stamp.ink), ink, paper));
    return;
  }
  const TerminalCell& cell = cells.at(stamp.row, stamp.column);
  const Glyph8x14& glyph = kFont8x14[stamp.code];
  bool blank = true, full = true;
  for (std::uint8_t line : glyph) {
    blank = blank && line == 0;
    full = full && line == 0xFF;
  }
  if (blank || full) {  // one colour: a blank in it
    const std::uint8_t only = blank ? paper : ink;
    FUZZ_CHECK(cell == (TerminalCell{" ", only, only}));
    return;
  }
  FUZZ_CHECK(showsShape(cell, glyph, ink, paper));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The palette, a rectangle of any pixels (left, top, width, then two pixels a byte), and up
  // to four stamps placed on top.
  Bytes in(data, size);
  auto screen = std::make_unique<GraphicsScreen>();
  // The top bit of the first palette byte asks for the check of a row alone (it reads the
  // whole screen a second time, so not every input does it).
  bool checkRowAlone = false;
  for (std::uint8_t& colour : screen->palette) {
    const std::uint8_t byte = in.next();
    checkRowAlone = checkRowAlone || (&colour == &screen->palette[0] && (byte & 0x80) != 0);
    colour = byte & 63;
  }
  const int left = (in.next() << 8 | in.next()) % GraphicsScreen::kWidth;
  const int top = (in.next() << 8 | in.next()) % GraphicsScreen::kHeight;
  const int width = 1 + in.next() % 96;
  std::vector<Stamp> stamps(in.next() % 5);
  for (Stamp& stamp : stamps) {
    stamp.row = 1 + in.next() % CellGrid::kRows;
    stamp.column = 1 + in.next() % CellGrid::kColumns;
    const std::uint8_t kind = in.next();
    stamp.letter = (kind & 1) != 0;
    stamp.offset = stamp.letter && stamp.column < CellGrid::kColumns ? (kind >> 1) % kCellWidth : 0;
    const std::uint8_t code = in.next();
    stamp.code =
        stamp.letter ? static_cast<std::uint8_t>(kFirstLetterCode + code % kLetterCount) : code;
    const std::uint8_t inks = in.next();
    stamp.ink = inks & 15;
    stamp.paper = inks >> 4;
    if (stamp.ink == stamp.paper) stamp.ink = (stamp.ink + 1) & 15;
  }
  // The cell rows that hold anything but attribute 0.
  std::array<bool, CellGrid::kRows + 1> painted{};
  for (int i = 0; in.left(); ++i) {
    const std::uint8_t two = in.next();
    for (int half = 0; half < 2; ++half) {
      const int n = 2 * i + half;
      const int y = top + n / width;
      screen->setPixel(left + n % width, y, half == 0 ? two & 15 : two >> 4);
      if (y < GraphicsScreen::kHeight)
        painted[static_cast<std::size_t>(1 + y / kCellHeight)] = true;
    }
  }
  // Stamps in different cell rows, so that none paints over another.
  std::vector<Stamp> placed;
  for (const Stamp& stamp : stamps) {
    bool free = true;
    for (const Stamp& other : placed) free = free && other.row != stamp.row;
    if (free) placed.push_back(stamp);
  }
  for (const Stamp& stamp : placed) draw(*screen, stamp);

  std::array<std::uint8_t, 16> colours{};
  for (std::size_t a = 0; a < colours.size(); ++a)
    colours[a] = nearestTextColour(screen->palette[a]);
  const CellGrid cells = graphicsScreenCells(*screen);

  for (const Stamp& stamp : placed) painted[static_cast<std::size_t>(stamp.row)] = true;
  const TerminalCell plain{" ", colours[0], colours[0]};

  for (int row = 1; row <= CellGrid::kRows; ++row) {
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      const TerminalCell& cell = cells.at(row, column);
      // One character of UTF-8 in two of the sixteen text colours.
      FUZZ_CHECK(codePoints(cell.text) == 1);
      FUZZ_CHECK(cell.foreground < 16 && cell.background < 16);
      if (!painted[static_cast<std::size_t>(row)]) {
        FUZZ_CHECK(cell == plain);
        continue;
      }
      // A cell of one attribute is a blank in its colour.
      unsigned present = 0;
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          present |=
              1u << screen->pixel((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y);
        }
      }
      if ((present & (present - 1)) == 0) {
        const std::uint8_t only = colours[static_cast<std::size_t>(__builtin_ctz(present))];
        FUZZ_CHECK(cell == (TerminalCell{" ", only, only}));
      }
    }
  }
  for (const Stamp& stamp : placed) checkStamp(*screen, cells, colours, stamp);

  // A cell row reads the same whatever the other rows hold.
  if (!checkRowAlone) return 0;
  const int row = 1 + top / kCellHeight;
  auto alone = std::make_unique<GraphicsScreen>();
  alone->palette = screen->palette;
  for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) alone->setPixel(x, y, screen->pixel(x, y));
  }
  const CellGrid aloneCells = graphicsScreenCells(*alone);
  for (int column = 1; column <= CellGrid::kColumns; ++column) {
    FUZZ_CHECK(aloneCells.at(row, column) == cells.at(row, column));
  }
  return 0;
}
