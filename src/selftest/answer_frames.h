// The frames of the question and answer screens: ExpressionFrame, TagBox, AnswerOutline.
#pragma once

#include <string_view>

#include "console/console.h"
#include "cyrillic/glyph_table.h"
#include "cyrillic/mixed_text.h"

namespace quillow {

// A double-line frame around a one-line expression of `length` characters from `column`,
// with three blank columns on either side; drawn in the current colours.
void drawExpressionFrame(Console& console, int row, int column, int length);

// A single-line box around `width` cells from `left` + 1 on `row`.
void drawTagBox(Console& console, int row, int left, int width);

// Rewrites row 12 of the wrong-answer screen so that one outline surrounds the prompt (length
// promptLength) and the correct answer (length answerLength) drawn below it.
void drawAnswerOutline(Console& console, int promptLength, int answerLength);

// Draws an expression at (row, column): Russian through the shared pen, English as text.
void drawExpression(Console& console, const GlyphTable& glyphs, TextPen& pen, int row, int column,
                    std::string_view text, bool russian);

}  // namespace quillow
