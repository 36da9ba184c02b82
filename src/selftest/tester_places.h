// The places of the self-test: its menus, the chooser and loading, the question cycle, the
// results and the missed review.
#pragma once

#include "kit/place.h"

namespace quillow {

// Entry from the main menu: resets the visit, seeds the generator, installs the tester's trap.
Place runTester(Session& session);
// Entry straight into a review of the due cards the program put in the tester's ReviewSet.
Place runReview(Session& session);
Place testMenu(Session& session);
Place testKindMenu(Session& session);
Place directionMenu(Session& session);

// The TestSetChooser and the loading of the chosen range.
Place testSetChooser(Session& session);
Place loadTestSet(Session& session);
Place tooManyWordsScreen(Session& session);
Place tooFewWordsScreen(Session& session);

// The question cycle: pick, question screen and answer; then the scoring with its answer
// screen, and the notice written over it.
Place runQuestionCycle(Session& session);
Place scoreAnswer(Session& session);
Place nextQuestionPrompt(Session& session);
Place directionCompleteNotice(Session& session);
Place allCombinationsNotice(Session& session);
// A multiple-choice test without four different answers to offer.
Place tooFewChoicesScreen(Session& session);

// Results and missed vocabulary.
Place showResults(Session& session);
Place showNothingMissed(Session& session);
Place listMissed(Session& session);
Place reviewMissed(Session& session);

// The tester's own error screens (53, which 75 is shown as, 71 and 78); any other number ends
// the program.
Place testerErrorTrap(Session& session, int number);

}  // namespace quillow
