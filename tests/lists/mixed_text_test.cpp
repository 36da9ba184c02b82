// Drawing text that mixes plain characters and letter pictures, read back from the pixels.
#include "cyrillic/mixed_text.h"

#include <gtest/gtest.h>

#include "console/errors.h"
#include "screen_fixture.h"

namespace quillow::testing {
namespace {

class MixedTextTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.clearGraphics(); }
  void draw(int row, int column, const std::string& text) {
    screen.state().letters.pen.moveTo(row, column);
    DrawMixedText(screen.console(), screen.state().letters.glyphs, screen.state().letters.pen,
                  text);
  }
  const GraphicsScreen& pixels() { return screen.graphics(); }
  ScreenSession screen;
};

TEST_F(MixedTextTest, LetterPicturesStandOneLineLowAndPlainBytesFillTheirCells) {
  screen.console().SetColours(colour::kYellow);
  // д, a plain a, Я, a blank and the plain byte 175, which is no letter code.
  draw(5, 10,
       "\x86"
       "a"
       "\xAD"
       " "
       "\xAF");
  EXPECT_TRUE(letterInCell(pixels(), 5, 10, 134));
  EXPECT_TRUE(letterInCell(pixels(), 5, 12, 173));
  const GraphicsCell a = graphicsCellAt(pixels(), 5, 11);
  EXPECT_TRUE(a.matched);
  EXPECT_EQ(a.character, 'a');
  EXPECT_EQ(a.foreground, colour::kYellow);
  const GraphicsCell high = graphicsCellAt(pixels(), 5, 14);
  EXPECT_TRUE(high.matched);
  EXPECT_EQ(static_cast<unsigned char>(high.character), 175);
  EXPECT_EQ(mixedTextAt(pixels(), 5, 10, 5),
            "\x86"
            "a"
            "\xAD"
            " "
            "\xAF");
}

TEST_F(MixedTextTest, LettersAreDrawnByExclusiveOrAndPlainCharactersRepaintTheWholeCell) {
  // Both cells painted in attribute 4 first.
  screen.console().FillRect(0, 0, 15, 13, 4);
  draw(1, 1,
       "\x86"
       "a");
  const LetterShape& d = kLetterShapes[134 - 128];
  for (int line = 0; line < 14; ++line) {
    for (int x = 0; x < 8; ++x) {
      const bool ink = line >= 1 && line <= 10 && (d.rows[line - 1] & (0x80 >> x)) != 0;
      ASSERT_EQ(pixels().pixel(x, line), ink ? (15 ^ 4) : 4) << "line " << line << " x " << x;
    }
  }
  const GraphicsCell a = graphicsCellAt(pixels(), 1, 2);
  EXPECT_TRUE(a.matched);
  EXPECT_EQ(a.character, 'a');
}

TEST_F(MixedTextTest, EmptyTextLeavesPenAndScreen) {
  screen.state().letters.pen.moveTo(7, 20);
  const TextPen before = screen.state().letters.pen;
  const auto pixelsBefore = pixels().pixels();
  DrawMixedText(screen.console(), screen.state().letters.glyphs, screen.state().letters.pen, "");
  EXPECT_EQ(screen.state().letters.pen.row, before.row);
  EXPECT_EQ(screen.state().letters.pen.column, before.column);
  EXPECT_EQ(screen.state().letters.pen.x, before.x);
  EXPECT_EQ(screen.state().letters.pen.y, before.y);
  EXPECT_EQ(pixels().pixels(), pixelsBefore);
}

TEST_F(MixedTextTest, DrawingTwiceRemovesLettersAndKeepsPlainCharacters) {
  const std::string text =
      "\x86"
      "a"
      "\x95"
      "e"
      "\x98";  // д а н е т
  draw(10, 35, text);
  draw(10, 35, text);
  EXPECT_EQ(mixedTextAt(pixels(), 10, 35, 5), " a e ");
  for (int column : {35, 37, 39}) {
    EXPECT_EQ(graphicsCellAt(pixels(), 10, column).foreground, 0) << column;
  }
}

TEST_F(MixedTextTest, ThirtyTwoBytesFromColumn44EndAtColumn76) {
  std::string text;
  for (int i = 0; i < 32; ++i) text += static_cast<char>(i % 2 == 0 ? 128 + i : 'x');
  draw(12, 44, text);
  EXPECT_EQ(screen.state().letters.pen.column, 76);
  EXPECT_EQ(screen.state().letters.pen.x, 600);
  EXPECT_EQ(screen.state().letters.pen.row, 12);
  EXPECT_EQ(screen.state().letters.pen.y, 14 * 11 + 1);
  EXPECT_EQ(mixedTextAt(pixels(), 12, 44, 32), text);
}

// A letter picture is wider than its cell, so in the last column it would run off the
// screen (the drawing used to raise error 5 there, which ended the program on a long field
// read from a list). Whatever does not fit is clipped; what fits is drawn as before.
TEST_F(MixedTextTest, WhatRunsPastTheRightEdgeIsClippedAndRaisesNothing) {
  draw(3, 80,
       "\x86"
       "\x86"
       "ab");
  EXPECT_EQ(graphicsTextAt(pixels(), 3, 78, 3), "   ");
  draw(4, 77,
       "a"
       "\x86"
       "bc");
  EXPECT_EQ(graphicsCellAt(pixels(), 4, 77).character, 'a');
  EXPECT_TRUE(letterInCell(pixels(), 4, 78, 134));
  EXPECT_EQ(graphicsCellAt(pixels(), 4, 80).character, 'c');
  EXPECT_EQ(graphicsTextAt(pixels(), 5, 1, 4), "    ");  // nothing wrapped onto the next row
  EXPECT_EQ(screen.console().CursorRow(), 4);
}

}  // namespace
}  // namespace quillow::testing
