// The question cycle's first half: the pick, the question screen and the answer.
#include <optional>
#include <string>

#include "cyrillic/keyboard_template.h"
#include "cyrillic/letter_state.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/answer_frames.h"
#include "selftest/question_pick.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"
#include "selftest/typed_answer.h"

namespace quillow {

namespace {

void showQuestionScreen(Session& session) {
  Console& console = session.console;
  const VisitState& visit = session.tester.visit;
  const Question& question = visit.question;
  const bool russianAnswer = answerIsRussian(visit.quizDirection);
  // The mode is set before anything is drawn, and the answer screens that follow rely on it
  // without setting it themselves.
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  console.SetColours(colour::kWhite, colour::kBlue);
  console.ClearScreen();
  drawBevelPanel(console, 15, 40, 620, 245);
  console.SetColours(colour::kLightCyan);
  printAt(console, 7, 6, "Translate: ");
  console.SetColours(colour::kWhite);
  drawExpression(console, session.letters.glyphs, session.letters.pen, 7, 25, question.prompt,
                 !russianAnswer);
  drawExpressionFrame(console, 7, 25, static_cast<int>(question.prompt.size()));
  // With a Russian answer, nothing is passed on here, since it would give the solution away before
  // the reply.
  if (!russianAnswer) console.SetSpokenRussian(question.prompt);
  if (visit.testKind == TestKind::MultipleChoice) {
    // Choices go on rows 10, 12, 14 and 16. The four-character tag at column 35 puts the text at
    // 39, and choice i is element i - 1.
    for (int i = 1; i <= 4; ++i) {
      printAt(console, 8 + 2 * i, 35, "<" + std::to_string(i) + "> ");
      drawExpression(console, session.letters.glyphs, session.letters.pen, 8 + 2 * i, 39,
                     question.choices[static_cast<std::size_t>(i - 1)], russianAnswer);
    }
  } else if (russianAnswer) {
    showKeyboardTemplate(console, session.letters.glyphs);
  }
}

// The choice key: 1 to 4 picks a choice, Esc gives nothing.
std::optional<std::string> readChoice(Session& session) {
  Console& console = session.console;
  const Question& question = session.tester.visit.question;
  drawBevelPanel(console, 175, 274, 470, 325);
  console.SetColours(colour::kLightCyan, colour::kBlue);
  printAt(console, 22, 29, "Which one do you choose?  ");
  console.SetColours(colour::kWhite, colour::kBlue);
  // Other keys are ignored, so the loop ends only on Esc or a valid digit.
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEsc)) return std::nullopt;
    // The length is tested first, so an empty key is never indexed and a longer sequence starting
    // with a digit is not taken for a choice.
    if (key.bytes.size() == 1 && key.bytes[0] >= '1' && key.bytes[0] <= '4') {
      // The prompt's 26 characters end at column 54, so the digit appears right after it.
      printAt(console, 22, 55, key.bytes);
      // Returns the text, not the number, because scoring compares strings: key 3 gives element 2,
      // the one drawn as <3>.
      return question.choices[static_cast<std::size_t>(key.bytes[0] - '1')];
    }
  }
}

}  // namespace

Place runQuestionCycle(Session& session) {
  TesterState& tester = session.tester;
  VisitState& visit = tester.visit;
  if (visit.testKind == TestKind::None) return Place{testKindMenu};
  // This must precede the pick, which needs four different expressions to build the choices. Typed
  // answers have no such need.
  if (visit.testKind == TestKind::MultipleChoice &&
      !hasFourDifferentAnswers(tester, visit.quizDirection)) {
    return Place{tooFewChoicesScreen};
  }
  session.console.ClearScreen();
  // Clears the last question's answer and choices, since the pick fills the choices only for
  // multiple choice.
  visit.question = Question{};
  pickQuestion(session);
  showQuestionScreen(session);
  const std::optional<std::string> answer =
      visit.testKind == TestKind::MultipleChoice
          ? readChoice(session)
          : readTypedAnswer(session, answerIsRussian(visit.quizDirection));
  // This tests for Esc, not for empty text: an empty typed answer still goes on to scoring.
  // Leaving here changes no count or status, as those are updated in scoreAnswer.
  if (!answer) return Place{directionMenu};
  // scoreAnswer receives only the session, so the answer travels in the visit's question.
  visit.question.answer = *answer;
  return Place{scoreAnswer};
}

}  // namespace quillow
