// Drawing the ExpressionFrame, the TagBox, the AnswerOutline and an expression in its frame.
#include "selftest/answer_frames.h"

#include <algorithm>

#include "kit/box_characters.h"
#include "kit/screen_text.h"

namespace quillow {

// Draws borders around text by its row and column, leaving the cells inside untouched, so text may
// be drawn before or after its frame. Each frame also takes the rows above and below the text, and
// frames two rows apart therefore share one row, which drawAnswerOutline rewrites to join them.
void drawExpressionFrame(Console& console, int row, int column, int length) {
  const int left = column - 4;
  const int right = column + length + 3;
  printClippedAt(
      console, row - 1, left,
      frameRow(box::kDoubleTopLeft, box::kDoubleHorizontal, length + 6, box::kDoubleTopRight));
  printClippedAt(console, row, left, repeated(box::kDoubleVertical, 1));
  printClippedAt(console, row, right, repeated(box::kDoubleVertical, 1));
  printClippedAt(console, row + 1, left,
                 frameRow(box::kDoubleBottomLeft, box::kDoubleHorizontal, length + 6,
                          box::kDoubleBottomRight));
}

// The walls stand at `left` and `left` + `width` + 1: 28 and 34 for a width of 5 at 28.
void drawTagBox(Console& console, int row, int left, int width) {
  printClippedAt(
      console, row - 1, left,
      frameRow(box::kSingleTopLeft, box::kSingleHorizontal, width, box::kSingleTopRight));
  printClippedAt(console, row, left, repeated(box::kSingleVertical, 1));
  printClippedAt(console, row, left + width + 1, repeated(box::kSingleVertical, 1));
  printClippedAt(
      console, row + 1, left,
      frameRow(box::kSingleBottomLeft, box::kSingleHorizontal, width, box::kSingleBottomRight));
}

void drawAnswerOutline(Console& console, int promptLength, int answerLength) {
  const int shorter = std::min(promptLength, answerLength);
  // The joint lies under the shorter frame's right wall, at column 42 + shorter. With lengths 5
  // and 8 it is a bottom-left corner at 47, from which the answer frame's own top runs on to the
  // right.
  const int step = promptLength > answerLength   ? box::kDoubleTopLeft
                   : promptLength < answerLength ? box::kDoubleBottomLeft
                                                 : box::kDoubleVertical;
  printClippedAt(
      console, 12, 35,
      repeated(box::kDoubleVertical, 1) + repeated(' ', 6 + shorter) + repeated(step, 1));
}

void drawExpression(Console& console, const GlyphTable& glyphs, TextPen& pen, int row, int column,
                    std::string_view text, bool russian) {
  if (russian) {
    // DrawMixedText is given no position, so the pen must be moved first.
    pen.moveTo(row, column);
    DrawMixedText(console, glyphs, pen, text);
  } else {
    printClippedAt(console, row, column, text);
  }
}

}  // namespace quillow
