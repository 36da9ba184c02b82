// Drawing the ExpressionFrame, the TagBox, the AnswerOutline and an expression in its frame.
#include "selftest/answer_frames.h"

#include <algorithm>

#include "kit/screen_text.h"

namespace quillow {

void drawExpressionFrame(Console& console, int row, int column, int length) {
  const int left = column - 4;
  const int right = column + length + 3;
  printClippedAt(console, row - 1, left,
                 repeated(201, 1) + repeated(205, length + 6) + repeated(187, 1));
  printClippedAt(console, row, left, repeated(186, 1));
  printClippedAt(console, row, right, repeated(186, 1));
  printClippedAt(console, row + 1, left,
                 repeated(200, 1) + repeated(205, length + 6) + repeated(188, 1));
}

void drawTagBox(Console& console, int row, int left, int width) {
  printClippedAt(console, row - 1, left,
                 repeated(218, 1) + repeated(196, width) + repeated(191, 1));
  printClippedAt(console, row, left, repeated(179, 1));
  printClippedAt(console, row, left + width + 1, repeated(179, 1));
  printClippedAt(console, row + 1, left,
                 repeated(192, 1) + repeated(196, width) + repeated(217, 1));
}

void drawAnswerOutline(Console& console, int promptLength, int answerLength) {
  const int shorter = std::min(promptLength, answerLength);
  const int step = promptLength > answerLength ? 201 : promptLength < answerLength ? 200 : 186;
  printClippedAt(console, 12, 35,
                 repeated(186, 1) + repeated(' ', 6 + shorter) + repeated(step, 1));
}

void drawExpression(Console& console, const GlyphTable& glyphs, TextPen& pen, int row, int column,
                    std::string_view text, bool russian) {
  if (russian) {
    pen.moveTo(row, column);
    DrawMixedText(console, glyphs, pen, text);
  } else {
    printClippedAt(console, row, column, text);
  }
}

}  // namespace quillow
