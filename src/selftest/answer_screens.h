// The answer screens shown after every scored answer.
#pragma once

#include "selftest/tester_state.h"
#include "shell/session.h"

namespace quillow {

// Both draw on the graphics screen and return at once.
void showRightAnswer(Session& session, const Question& question, QuizDirection direction);
void showWrongAnswer(Session& session, const Question& question, QuizDirection direction);

}  // namespace quillow
