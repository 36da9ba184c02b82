// The right-answer and wrong-answer screens with their ExpressionFrames and TagBoxes.
#include "selftest/answer_screens.h"

#include "cyrillic/letter_state.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "selftest/answer_frames.h"

namespace quillow {

namespace {

// The screen mode is left as it is, so the graphics screen set by the question screen must still
// be active. Clearing comes first because it would wipe the panel.
void startAnswerScreen(Console& console) {
  console.ClearScreen();
  drawBevelPanel(console, 15, 40, 620, 245);
  console.MoveCursor(std::nullopt, std::nullopt, false);
}

// The colour stays in force after the text, so callers set white again before drawing an
// expression and its frame.
void label(Console& console, int colour, int row, int column, const char* text) {
  console.SetColours(colour);
  printAt(console, row, column, text);
}

}  // namespace

void showRightAnswer(Session& session, const Question& question, QuizDirection direction) {
  Console& console = session.console;
  const bool russianPrompt = !answerIsRussian(direction);
  // size() counts bytes but is passed on as a number of characters, so a frame fits only text held
  // at one byte per character.
  const int promptLength = static_cast<int>(question.prompt.size());
  const int answerLength = static_cast<int>(question.correctAnswer.size());
  startAnswerScreen(console);
  // The 15 characters, trailing blanks included, fill columns 8 to 22, right up to the prompt at
  // 23. The frame reaches into those blanks, so it has to be drawn after the label.
  label(console, colour::kLightCyan, 8, 8, "Translate:     ");
  console.SetColours(colour::kWhite);
  drawExpression(console, session.letters.glyphs, session.letters.pen, 8, 23, question.prompt,
                 russianPrompt);
  drawExpressionFrame(console, 8, 23, promptLength);
  label(console, colour::kLightGreen, 12, 28, " right");
  // The label's leading blank falls on column 28, and the word fills the five boxed cells, 29 to
  // 33.
  drawTagBox(console, 12, 28, 5);
  label(console, colour::kLightCyan, 15, 8, "The correct answer is: ");
  console.SetColours(colour::kWhite);
  drawExpression(console, session.letters.glyphs, session.letters.pen, 15, 37,
                 question.correctAnswer, !russianPrompt);
  drawExpressionFrame(console, 15, 37, answerLength);
  // One side of a question is Russian in either direction, and that side is passed on, whether it
  // was the prompt or the answer.
  console.ShowAnswerRussian(russianPrompt ? question.prompt : question.correctAnswer);
}

void showWrongAnswer(Session& session, const Question& question, QuizDirection direction) {
  Console& console = session.console;
  const bool russianPrompt = !answerIsRussian(direction);
  const int promptLength = static_cast<int>(question.prompt.size());
  const int answerLength = static_cast<int>(question.correctAnswer.size());
  startAnswerScreen(console);
  label(console, colour::kLightRed, 6, 8, " wrong");
  drawTagBox(console, 6, 8, 5);
  label(console, colour::kLightCyan, 11, 20, "To translate:      ");
  console.SetColours(colour::kWhite);
  drawExpression(console, session.letters.glyphs, session.letters.pen, 11, 39, question.prompt,
                 russianPrompt);
  drawExpressionFrame(console, 11, 39, promptLength);
  label(console, colour::kLightCyan, 13, 11, "The correct answer is: ");
  console.SetColours(colour::kWhite);
  drawExpression(console, session.letters.glyphs, session.letters.pen, 13, 39,
                 question.correctAnswer, !russianPrompt);
  drawExpressionFrame(console, 13, 39, answerLength);
  // The frames on rows 11 and 13 share row 12, the bottom edge of one and the top edge of the
  // other. This call must follow both, or the second frame would overwrite the joined outline.
  drawAnswerOutline(console, promptLength, answerLength);
  label(console, colour::kLightCyan, 16, 16, "Your answer was:");
  console.SetColours(colour::kWhite);
  // The given answer is in the same language as the correct one, hence the same flag. It may be
  // empty when Enter was pressed on an empty field.
  drawExpression(console, session.letters.glyphs, session.letters.pen, 16, 35, question.answer,
                 !russianPrompt);
  console.ShowAnswerRussian(russianPrompt ? question.prompt : question.correctAnswer);
}

}  // namespace quillow
