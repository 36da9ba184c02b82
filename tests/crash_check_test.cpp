// Crash states of every workflow that writes: every moment of its file operations, every state
// a crash there may leave, the program started again in it. And the check's own test: broken
// writers it must catch.
#include "crash_check.h"

#include <gtest/gtest.h>

#include <iostream>

#include "sweep_workflows.h"

namespace quillow::testing {
namespace {

void checkAndReport(const Workflow& workflow) {
  const CrashCheck check = checkCrashStates(workflow);
  std::cout << "crash states, " << workflow.name << ": " << check.moments << " moments, "
            << check.states << " states, " << check.started << " started, " << check.nextEdits
            << " with a scratch file left edited again\n";
  EXPECT_EQ(check.faultyStates, 0u) << workflow.name;
  for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
  EXPECT_GT(check.started, check.moments / 2) << "the check saw few states";
}

// The table of workflows that write a list; a new one is one line here.
struct WritingWorkflow {
  const char* name;
  Workflow (*make)();
};
const WritingWorkflow kWritingWorkflows[] = {
    {"NewList", newListWorkflow},
    {"TakenNameErased", takenNameErasedWorkflow},
    {"TakenNameChosenAgain", takenNameEscWorkflow},
    {"Adding", addingWorkflow},
    {"AddingToACutShortList", addingToACutShortListWorkflow},
    {"Editing", editingWorkflow},
    {"EditingALinkedList", editingALinkedListWorkflow},
    {"EditingAListOfTwoNames", editingAListOfTwoNamesWorkflow},
};

void PrintTo(const WritingWorkflow& workflow, std::ostream* out) { *out << workflow.name; }

class CrashStates : public ::testing::TestWithParam<WritingWorkflow> {};

TEST_P(CrashStates, EveryStateACrashLeavesKeepsTheLists) { checkAndReport(GetParam().make()); }

INSTANTIATE_TEST_SUITE_P(Workflows, CrashStates, ::testing::ValuesIn(kWritingWorkflows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillow::testing
