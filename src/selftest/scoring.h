// Counting the answers of a test and its percentage.
#pragma once

#include "selftest/tester_state.h"

namespace quillow {

// CorrectCount out of AnsweredCount in percent, in floating point, an exact half to even.
int scorePercentOf(int correct, int answered);

// One scored answer of a test: AnsweredCount + 1, CorrectCount + 1 when right, the percentage
// recomputed.
void recordAnswer(VisitState& visit, bool right);

}  // namespace quillow
