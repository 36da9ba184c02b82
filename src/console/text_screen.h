// The 80 x 25 character screen: code-page-437 bytes with their colours, a border and a cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/colours.h"

namespace quillow {

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = colour::kLightGrey;  // 0-15
  std::uint8_t background = colour::kBlack;      // 0-7
  bool operator==(const TextCell&) const = default;
};

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  // Row 1-25, column 1-80.
  const TextCell& cell(int row, int column) const { return cells_[index(row, column)]; }
  TextCell& cell(int row, int column) { return cells_[index(row, column)]; }

  void clear(std::uint8_t foreground, std::uint8_t background);
  void scrollUp(std::uint8_t foreground, std::uint8_t background);

  // The characters of one row as a string of bytes, for tests and tools.
  std::string rowText(int row) const;

  int border = 0;
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = false;

 private:
  static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
  std::array<TextCell, kRows * kColumns> cells_{};
};

}  // namespace quillow
