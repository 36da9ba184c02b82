// Reading characters, letter pictures and panels back from the graphics screen's pixels.
#include "frontends/cell_classifier.h"

#include <algorithm>
#include <bit>
#include <map>
#include <optional>

#include "console/colours.h"
#include "console/font_8x14.h"
#include "cyrillic/letter_codes.h"
#include "frontends/cp437_text.h"

namespace quillow {

namespace {

constexpr int kCellWidth = GraphicsScreen::kCellWidth;
constexpr int kCellHeight = GraphicsScreen::kCellHeight;
constexpr int kLetterTop = 1;  // a letter picture starts one pixel line below the cell top
constexpr int kLetterRows = 10;

using CellPattern = std::array<std::uint8_t, kCellHeight>;
using LetterPattern = std::array<std::uint8_t, kLetterRows>;

// Font shapes to character codes. Where several codes share a shape, printable ASCII wins,
// then the upper half of the code page, then the control range.
const std::map<CellPattern, std::uint8_t>& fontShapes() {
  static const std::map<CellPattern, std::uint8_t> shapes = [] {
    std::map<CellPattern, std::uint8_t> built;
    auto add = [&built](int from, int to) {
      for (int code = from; code <= to; ++code) {
        built.emplace(kFont8x14[static_cast<std::size_t>(code)], static_cast<std::uint8_t>(code));
      }
    };
    add(32, 126);
    add(128, 255);
    add(1, 31);
    add(127, 127);
    return built;
  }();
  return shapes;
}

const std::map<LetterPattern, int>& letterShapes() {
  static const std::map<LetterPattern, int> shapes = [] {
    std::map<LetterPattern, int> built;
    for (int i = 0; i < kLetterCount; ++i)
      built.emplace(kLetterShapes[static_cast<std::size_t>(i)].rows, i);
    return built;
  }();
  return shapes;
}

// One cell row of the graphics screen being read from left to right.
class RowReader {
 public:
  RowReader(const GraphicsScreen& screen, const std::array<std::uint8_t, 16>& colours, int row)
      : screen_(screen), colours_(colours), top_((row - 1) * kCellHeight) {}

  TerminalCell read(int column) {
    const int left = (column - 1) * kCellWidth;
    const int start = std::max(left, claimedUntil_);
    const unsigned present = attributesIn(left, start);
    if (std::popcount(present) == 1) {
      const auto only = static_cast<std::size_t>(std::countr_zero(present));
      return TerminalCell{" ", colours_[only], colours_[only]};
    }
    if (std::popcount(present) == 2) {
      if (auto character = fontCharacter(left, start, present)) return *character;
    }
    // A picture whose first columns are blank may begin in the cell before, which then read
    // as plain background: its edge is looked for back over those blank columns.
    const int from = firstBlankColumnBefore(start, std::max(claimedUntil_, left - kCellWidth + 1));
    for (int x = from; x < left + kCellWidth; ++x) {
      if (auto letter = letterAt(from, x)) return *letter;
    }
    return mostCovering(left);
  }

 private:
  std::uint8_t at(int x, int y) const { return screen_.pixel(x, top_ + y); }

  // The leftmost x, not before `limit`, from which every column up to `start` is wholly the
  // colour of the pixel at the top of `start`.
  int firstBlankColumnBefore(int start, int limit) const {
    const std::uint8_t paper = at(start, 0);
    int from = start;
    for (; from > limit; --from) {
      for (int y = 0; y < kCellHeight; ++y) {
        if (at(from - 1, y) != paper) return from;
      }
    }
    return from;
  }

  // The attributes in the unclaimed part of the cell, one bit each.
  unsigned attributesIn(int left, int start) const {
    unsigned present = 0;
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = start; x < left + kCellWidth; ++x) present |= 1u << at(x, y);
    }
    return present;
  }

  // The unclaimed part of the cell in two attributes, one of them forming a font shape
  // (claimed pixels count as background).
  std::optional<TerminalCell> fontCharacter(int left, int start, unsigned present) const {
    std::uint8_t attributes[2] = {static_cast<std::uint8_t>(std::countr_zero(present)),
                                  static_cast<std::uint8_t>(std::bit_width(present) - 1)};
    // Text is drawn on attribute 0: try that as the background first (it is the lower one).
    for (int choice = 0; choice < 2; ++choice) {
      const std::uint8_t ink = attributes[1 - choice];
      const std::uint8_t paper = attributes[choice];
      CellPattern pattern{};
      for (int y = 0; y < kCellHeight; ++y) {
        unsigned bits = 0;
        for (int x = start; x < left + kCellWidth; ++x) {
          bits |= static_cast<unsigned>(at(x, y) == ink) << (7 - (x - left));
        }
        pattern[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(bits);
      }
      const auto found = fontShapes().find(pattern);
      if (found != fontShapes().end()) {
        return TerminalCell{cp437Utf8(found->second), colours_[ink], colours_[paper]};
      }
    }
    return std::nullopt;
  }

  // A letter picture with its left edge at x; the pixels from `start` up to x must be plain
  // background. Claims the picture's columns when it matches.
  std::optional<TerminalCell> letterAt(int start, int x) {
    if (x + kCellWidth > GraphicsScreen::kWidth) return std::nullopt;
    const std::uint8_t paper = at(start, 0);
    for (int y = 0; y < kCellHeight; ++y) {
      for (int px = start; px < x; ++px) {
        if (at(px, y) != paper) return std::nullopt;
      }
    }
    for (int px = x; px < x + kCellWidth; ++px) {
      if (at(px, 0) != paper) return std::nullopt;
      for (int y = kLetterTop + kLetterRows; y < kCellHeight; ++y) {
        if (at(px, y) != paper) return std::nullopt;
      }
    }
    std::optional<std::uint8_t> ink;
    LetterPattern pattern{};
    for (int y = 0; y < kLetterRows; ++y) {
      for (int px = 0; px < kCellWidth; ++px) {
        const std::uint8_t a = at(x + px, kLetterTop + y);
        if (a == paper) continue;
        if (ink && a != *ink) return std::nullopt;
        ink = a;
        pattern[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> px);
      }
    }
    if (!ink) return std::nullopt;
    const auto found = letterShapes().find(pattern);
    if (found == letterShapes().end()) return std::nullopt;
    claimedUntil_ = x + kCellWidth;
    return TerminalCell{kLetterShapes[static_cast<std::size_t>(found->second)].utf8, colours_[*ink],
                        colours_[paper]};
  }

  TerminalCell mostCovering(int left) const {
    std::array<int, 16> counts{};
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = left; x < left + kCellWidth; ++x) ++counts[at(x, y)];
    }
    const auto most =
        static_cast<std::size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    return TerminalCell{" ", colours_[most], colours_[most]};
  }

  const GraphicsScreen& screen_;
  const std::array<std::uint8_t, 16>& colours_;
  int top_ = 0;
  int claimedUntil_ = 0;
};

}  // namespace

std::uint8_t nearestTextColour(int egaColourNumber) {
  const std::uint32_t wanted = egaColour(egaColourNumber & 63);
  auto channel = [](std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
  };
  int best = 0;
  long bestDistance = -1;
  for (int colour = 0; colour < 16; ++colour) {
    const std::uint32_t shown = textColour(colour);
    long distance = 0;
    for (int shift : {0, 8, 16}) {
      const long d = channel(wanted, shift) - channel(shown, shift);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = colour;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

CellGrid textScreenCells(const TextScreen& screen) {
  CellGrid grid;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      const TextCell& cell = screen.cell(row, column);
      grid.at(row, column) =
          TerminalCell{cp437Utf8(cell.character), static_cast<std::uint8_t>(cell.foreground & 15),
                       static_cast<std::uint8_t>(cell.background & 15)};
    }
  }
  return grid;
}

CellGrid graphicsScreenCells(const GraphicsScreen& screen) {
  std::array<std::uint8_t, 16> colours{};
  for (std::size_t a = 0; a < colours.size(); ++a)
    colours[a] = nearestTextColour(screen.palette[a]);
  CellGrid grid;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    RowReader reader(screen, colours, row);
    for (int column = 1; column <= CellGrid::kColumns; ++column)
      grid.at(row, column) = reader.read(column);
  }
  return grid;
}

}  // namespace quillow
