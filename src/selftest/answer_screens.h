// The answer screens shown after every scored answer.
#pragma once

#include "kit/session.h"
#include "selftest/tester_state.h"

namespace quillow {

// Both draw on the graphics screen and return at once.
void showRightAnswer(Session& session, const Question& question, QuizDirection direction);
void showWrongAnswer(Session& session, const Question& question, QuizDirection direction);

}  // namespace quillow
