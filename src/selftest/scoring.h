// Counting the answers of a test and its percentage.
#pragma once

#include "selftest/tester_state.h"

namespace quillow {

// `correct` out of `answered` in percent, in floating point, an exact half to even.
int scorePercentOf(int correct, int answered);

// One scored answer of a test: answeredCount + 1, correctCount + 1 when right, scorePercent
// recomputed.
void recordAnswer(VisitState& visit, bool right);

}  // namespace quillow
