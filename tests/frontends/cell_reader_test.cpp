// The tests' strict cell reader against the program's own: what the strict reader reads as a
// character or a letter picture, the terminal's reader reads alike; a pixel out of place, a
// letter a line too high or in another ink is no letter to the strict reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "cyrillic/letter_codes.h"
#include "cyrillic/mixed_text.h"
#include "frontends/cell_classifier.h"
#include "frontends/cp437_text.h"
#include "screen_fixture.h"

namespace quillow::testing {
namespace {

// Row 5 from column 10: д, a plain a, Я, a blank, the plain byte 175 and "Ok".
const std::string kMixedRow =
    "\x86"
    "a"
    "\xAD"
    " "
    "\xAF"
    "Ok";

void drawMixed(ScreenSession& screen, int row, int column, const std::string& text) {
  screen.state().letters.pen.moveTo(row, column);
  DrawMixedText(screen.console(), screen.state().letters.glyphs, screen.state().letters.pen, text);
}

TEST(CellReader, WhatItReadsTheProgramsReaderReadsAlike) {
  const std::string prompt = "Type your answer:";
  ScreenSession screen;
  screen.clearGraphics();
  screen.console().SetColours(colour::kYellow);
  drawMixed(screen, 5, 10, kMixedRow);
  screen.console().MoveCursor(7, 3);
  screen.console().PrintText(prompt);
  ASSERT_EQ(mixedTextAt(screen.graphics(), 5, 10, static_cast<int>(kMixedRow.size())), kMixedRow);
  const CellGrid grid = graphicsScreenCells(screen.graphics());
  long compared = 0;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      const std::string& seen = grid.at(row, column).text;
      const LetterPicture letter = letterPictureInCell(screen.graphics(), row, column);
      const GraphicsCell character = graphicsCellAt(screen.graphics(), row, column);
      if (letter.code >= 0) {
        EXPECT_EQ(seen,
                  kLetterShapes[static_cast<std::size_t>(letter.code - kFirstLetterCode)].utf8);
        ++compared;
      } else if (character.matched && character.character != ' ') {
        EXPECT_EQ(seen, cp437Utf8(static_cast<std::uint8_t>(character.character)));
        ++compared;
      }
    }
  }
  // Every cell drawn but the blanks was read by both.
  EXPECT_EQ(compared,
            std::count_if(kMixedRow.begin(), kMixedRow.end(), [](char c) { return c != ' '; }) +
                std::count_if(prompt.begin(), prompt.end(), [](char c) { return c != ' '; }));
}

// The cell at row 5, column 10, its top-left pixel at (72, 56).
constexpr int kLeft = 72;
constexpr int kTop = 56;

// Every ink pixel of the cell set to `attribute`.
void reink(GraphicsScreen& screen, int attribute) {
  for (int y = kTop; y < kTop + 14; ++y) {
    for (int x = kLeft; x < kLeft + 8; ++x) {
      if (screen.pixel(x, y) != 0) screen.setPixel(x, y, static_cast<std::uint8_t>(attribute));
    }
  }
}

TEST(CellReader, APixelOutOfPlaceReadsAsNeitherCharacterNorLetter) {
  struct Case {
    const char* name;
    const char* drawn;  // one byte: a letter code or a plain character
    std::function<void(GraphicsScreen&)> spoil;
  } cases[] = {
      {"ink beside the letter", "\x86",
       [](GraphicsScreen& s) { s.setPixel(kLeft + 7, kTop + 12, 15); }},
      {"ink on the line above the letter", "\x86",
       [](GraphicsScreen& s) { s.setPixel(kLeft, kTop, 15); }},
      {"the letter in another ink", "\x86", [](GraphicsScreen& s) { reink(s, 14); }},
      {"the letter a line too high", "\x86",
       [](GraphicsScreen& s) {
         for (int y = kTop; y < kTop + 13; ++y) {
           for (int x = kLeft; x < kLeft + 8; ++x) s.setPixel(x, y, s.pixel(x, y + 1));
         }
       }},
      {"a character with a pixel more", "a",
       [](GraphicsScreen& s) { s.setPixel(kLeft, kTop, 15); }},
      {"a character in two inks", "a",
       [](GraphicsScreen& s) {
         reink(s, 15);
         s.setPixel(kLeft + 7, kTop + 13, 14);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenSession screen;
    screen.clearGraphics();
    screen.console().SetColours(colour::kWhite);
    drawMixed(screen, 5, 10, c.drawn);
    ASSERT_EQ(mixedTextAt(screen.graphics(), 5, 10, 1), c.drawn);
    GraphicsScreen spoilt = screen.graphics();
    c.spoil(spoilt);
    EXPECT_EQ(mixedTextAt(spoilt, 5, 10, 1), "\x01");
    EXPECT_FALSE(graphicsCellAt(spoilt, 5, 10).matched);
    EXPECT_EQ(letterCodeAt(spoilt, 5, 10), -1);
    EXPECT_FALSE(letterInCell(spoilt, 5, 10, 134));
  }
}

}  // namespace
}  // namespace quillow::testing
