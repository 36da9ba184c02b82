// The counters of a test.
#include "selftest/scoring.h"

#include "selftest/tester_state.h"
#include "wordlists/number_text.h"

namespace quillow {

// Keeps the running counts of a test and derives its percentage from the totals: 2 correct of 3
// gives 66.67, rounded to 67.
int scorePercentOf(int correct, int answered) {
  // Avoids dividing by zero before the first answer.
  if (answered == 0) return 0;
  return roundHalfToEven(static_cast<double>(correct) / static_cast<double>(answered) * 100.0);
}

void recordAnswer(VisitState& visit, bool right) {
  ++visit.answeredCount;
  if (right) ++visit.correctCount;
  visit.scorePercent = scorePercentOf(visit.correctCount, visit.answeredCount);
}

}  // namespace quillow
