// Picking the next question of the cycle and building its ChoiceSet.
#pragma once

#include "kit/session.h"
#include "selftest/tester_state.h"

namespace quillow {

// Draws slots until one not yet asked (or still pending in a retest) comes up, showing the
// BusyBox at every draw; fills the question's slot, prompt, correct answer and, for a
// multiple-choice test, its right position and ChoiceSet.
void pickQuestion(Session& session);

// True when the answer language of `direction` has four different expressions in the test
// set, so that a ChoiceSet can be built.
bool hasFourDifferentAnswers(const TesterState& tester, QuizDirection direction);

}  // namespace quillow
