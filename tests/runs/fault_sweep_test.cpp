// Every workflow with each of its file operations failing in turn, for each host failure:
// the error's own message screen, the resume place after its key, and every list on disk as
// before or holding exactly the pairs saved before the failure.
//
// Faults that pass unnoticed, and why that is right (the sweep accepts them only when the run
// then goes on exactly as without the fault, files byte for byte the same):
// - a failed close inside CloseAll (the file menu, the trap, the loaders): every byte was
//   already written and pushed to the disk, or the file was only read;
// - the letting go of the folder's lock as the run ends, which the host does all the same;
// - after a taken name, the removal of the new list's empty scratch file, with the listing and
//   the push of the folder around it: the scratch file stays, and the next start removes it;
// no other failure may pass unnoticed. (A failed look-up of a name's letter case used to fall
// back to the upper-case name; it now raises its error, as the test
// FaultSweep.AFailedNameLookUpRaisesItsErrorAndMakesNoSecondFile in tests/core shows.)
#include "fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>

#include "doc_figures.h"
#include "sweep_workflows.h"

namespace quillow::testing {
namespace {

// What the sweep of each workflow counts, in the order of the table in docs/ROBUSTNESS.md.
struct SweepFigures {
  const char* workflow;    // its name
  std::size_t operations;  // file operations of the fault-free run
  std::size_t unnoticed;   // runs whose failure passed unnoticed
};
const SweepFigures kSweepFigures[] = {
    {"new list", 34, 18},
    {"taken name, E", 26, 36},
    {"taken name, Esc", 13, 30},
    {"adding", 29, 24},
    {"editing", 24, 18},
    {"editing a linked list", 22, 18},
    {"editing a list of two names", 35, 24},
    {"adding to a cut-short list", 39, 24},
    {"looking", 6, 18},
    {"directory listing", 4, 12},
    {"loading a test range", 14, 30},
    {"directory listing in the tester", 4, 12},
};

void sweepAndReport(const Workflow& workflow) {
  const SweepCounts counts = sweep(workflow);
  std::string unnoticed;
  for (const std::string& operation : counts.unnoticedOperations)
    unnoticed += " [" + operation + "]";
  std::cout << "fault sweep, " << workflow.name << ": " << counts.operations << " operations, "
            << counts.runs << " runs, " << counts.unnoticed << " unnoticed" << unnoticed << "\n";
  const auto figures =
      std::find_if(std::begin(kSweepFigures), std::end(kSweepFigures),
                   [&](const SweepFigures& f) { return f.workflow == std::string(workflow.name); });
  ASSERT_NE(figures, std::end(kSweepFigures)) << workflow.name << " has no figures";
  EXPECT_EQ(counts.operations, figures->operations) << workflow.name;
  EXPECT_EQ(counts.runs, figures->operations * sweptFailures().size()) << workflow.name;
  EXPECT_EQ(counts.unnoticed, figures->unnoticed) << workflow.name;
}

TEST(FaultSweep, NewList) { sweepAndReport(newListWorkflow()); }
TEST(FaultSweep, TakenNameErased) { sweepAndReport(takenNameErasedWorkflow()); }
TEST(FaultSweep, TakenNameChosenAgain) { sweepAndReport(takenNameEscWorkflow()); }
TEST(FaultSweep, Adding) { sweepAndReport(addingWorkflow()); }
TEST(FaultSweep, Editing) { sweepAndReport(editingWorkflow()); }
TEST(FaultSweep, EditingALinkedList) { sweepAndReport(editingALinkedListWorkflow()); }
TEST(FaultSweep, EditingAListOfTwoNames) { sweepAndReport(editingAListOfTwoNamesWorkflow()); }
TEST(FaultSweep, AddingToACutShortList) { sweepAndReport(addingToACutShortListWorkflow()); }
TEST(FaultSweep, Looking) { sweepAndReport(lookingWorkflow()); }
TEST(FaultSweep, DirectoryListing) { sweepAndReport(listingWorkflow()); }
TEST(FaultSweep, LoadingATestRange) { sweepAndReport(testLoadingWorkflow()); }
TEST(FaultSweep, DirectoryListingInTheTester) { sweepAndReport(testListingWorkflow()); }

// The doc's table of the sweep gives the figures the sweep's cases above assert.
TEST(RobustnessDoc, GivesTheFaultSweepsFigures) {
  std::vector<MeasuredRow> rows;
  for (const SweepFigures& f : kSweepFigures) {
    const long operations = static_cast<long>(f.operations);
    rows.push_back({f.workflow,
                    {operations, operations * static_cast<long>(sweptFailures().size()),
                     static_cast<long>(f.unnoticed)}});
  }
  expectTableHolds(
      docTable("ROBUSTNESS.md", "| workflow | what it does | operations | runs | unnoticed |", 2),
      rows);
}

}  // namespace
}  // namespace quillow::testing
