// The tests' cell reader over the font and the letter pictures.
#include "cell_reader.h"

#include "console/font_8x14.h"
#include "cyrillic/letter_codes.h"

namespace quillow::testing {

namespace {

constexpr int kCellWidth = GraphicsScreen::kCellWidth;
constexpr int kCellHeight = GraphicsScreen::kCellHeight;
constexpr int kLetterRows = 10;

// Serves both the 14-row font and the 10-row letter pictures. `isInk` is asked in picture
// coordinates, so the callers add the screen offset themselves.
template <std::size_t Rows>
bool sameShape(const std::array<std::uint8_t, Rows>& shape,
               const std::function<bool(int x, int y)>& isInk) {
  for (int y = 0; y < static_cast<int>(Rows); ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      // The top bit is the leftmost pixel: a row byte of 0x18 wants ink at x 3 and 4 and nowhere
      // else. Surplus ink fails the match just as missing ink does.
      if (isInk(x, y) != ((shape[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0)) return false;
    }
  }
  return true;
}

}  // namespace

int fontCodeOf(const std::function<bool(int x, int y)>& isInk) {
  // The codes are tried upwards, so when several characters share a picture the lowest wins;
  // graphicsCellAt relies on this when it turns code 0 into a blank.
  for (int code = 0; code < 256; ++code) {
    if (sameShape(kFont8x14[static_cast<std::size_t>(code)], isInk)) return code;
  }
  return -1;
}

int letterShapeOf(const std::function<bool(int x, int y)>& isInk) {
  for (const LetterShape& shape : kLetterShapes) {
    // Gives the code stored in the shape, not its place in the table.
    if (sameShape(shape.rows, isInk)) return shape.code;
  }
  return -1;
}

GraphicsCell graphicsCellAt(const GraphicsScreen& screen, int row, int column) {
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  int ink = 0;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const int a = screen.pixel(left + x, top + y);
      if (a == 0) continue;
      // A second ink spoils the cell before any shape is compared, because the match below tells
      // only zero from non-zero and would accept a two-coloured character.
      if (ink != 0 && a != ink) return GraphicsCell{'\x01', 0, false};
      ink = a;
    }
  }
  const int code = fontCodeOf([&](int x, int y) { return screen.pixel(left + x, top + y) != 0; });
  // The ink is kept although no character matched, so that inkOf still sees the colour of a cell
  // holding a letter picture.
  if (code < 0) return GraphicsCell{'\x01', ink, false};
  return GraphicsCell{static_cast<char>(code == 0 ? ' ' : code), ink, true};
}

std::string graphicsTextAt(const GraphicsScreen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += graphicsCellAt(screen, row, c).character;
  return text;
}

LetterPicture letterPictureAtPixel(const GraphicsScreen& screen, int x, int y) {
  int ink = 0;
  for (int line = 0; line < kLetterRows; ++line) {
    for (int dx = 0; dx < kCellWidth; ++dx) {
      const int a = screen.pixel(x + dx, y + line);
      if (a == 0) continue;
      if (ink != 0 && a != ink) return LetterPicture{};
      ink = a;
    }
  }
  // Blank pixels are refused here, so a picture with a code of 0 or more always has a non-zero
  // ink.
  if (ink == 0) return LetterPicture{};
  const int code =
      letterShapeOf([&](int dx, int line) { return screen.pixel(x + dx, y + line) != 0; });
  return code < 0 ? LetterPicture{} : LetterPicture{code, ink};
}

LetterPicture letterPictureInCell(const GraphicsScreen& screen, int row, int column) {
  const int x = kCellWidth * (column - 1);
  const int top = kCellHeight * (row - 1);
  for (int dx = 0; dx < kCellWidth; ++dx) {
    for (int line = 0; line < kCellHeight; ++line) {
      if (line >= 1 && line <= kLetterRows) continue;
      if (screen.pixel(x + dx, top + line) != 0) return LetterPicture{};
    }
  }
  return letterPictureAtPixel(screen, x, top + 1);
}

bool letterPictureAt(const GraphicsScreen& screen, int x, int y, int code) {
  const LetterPicture picture = letterPictureAtPixel(screen, x, y);
  // A failed read has ink 0, so even a `code` of -1 cannot match it.
  return picture.code == code && picture.ink == colour::kWhite;
}

bool letterInCell(const GraphicsScreen& screen, int row, int column, int code) {
  const LetterPicture picture = letterPictureInCell(screen, row, column);
  return picture.code == code && picture.ink == colour::kWhite;
}

int letterCodeAtPixel(const GraphicsScreen& screen, int x, int y) {
  for (int dx = 0; dx < kCellWidth; ++dx) {
    // Only the line above is checked, not the sides or the lines below, so this also finds letters
    // off the cell grid. With y at 0 it would ask for line -1.
    if (screen.pixel(x + dx, y - 1) != 0) return -1;
  }
  const LetterPicture picture = letterPictureAtPixel(screen, x, y);
  return picture.ink == colour::kWhite ? picture.code : -1;
}

int letterCodeAt(const GraphicsScreen& screen, int row, int column) {
  const LetterPicture picture = letterPictureInCell(screen, row, column);
  return picture.ink == colour::kWhite ? picture.code : -1;
}

std::string mixedTextAt(const GraphicsScreen& screen, int row, int column, int length) {
  std::string bytes;
  for (int c = column; c < column + length; ++c) {
    // A letter in another ink than white is not taken here; it goes on to the font match and gives
    // '\x01' unless its pixels also form a character.
    if (const int letter = letterCodeAt(screen, row, c); letter >= 0) {
      bytes += static_cast<char>(letter);
      continue;
    }
    const GraphicsCell cell = graphicsCellAt(screen, row, c);
    bytes += cell.matched ? cell.character : '\x01';
  }
  return bytes;
}

int inkOf(const GraphicsScreen& screen, int row, int column, int length) {
  int ink = 0;
  for (int c = column; c < column + length; ++c) {
    const GraphicsCell cell = graphicsCellAt(screen, row, c);
    if (cell.foreground == 0) continue;
    // Blank cells were skipped above, so the comparison is between inked cells only; a range
    // without ink gives 0.
    if (ink != 0 && cell.foreground != ink) return -1;
    ink = cell.foreground;
  }
  return ink;
}

}  // namespace quillow::testing
