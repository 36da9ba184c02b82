// The test harness.
#include "harness.h"

#include "console_fixture.h"
#include "tester_harness.h"
#include "wordlists/folder_recovery.h"

namespace quillow::testing {

// ownFiles_ is declared before run_ in the class, so it exists when run_ is built over it and is
// destroyed after run_. Swapping the two members would dereference a null pointer here.
template <typename DisplayType>
ProgramRunOn<DisplayType>::ProgramRunOn(const TempFolder& folder, int secondsOfDay)
    : ownFiles_(std::make_unique<PosixHostFiles>(folder.path().string())),
      run_(std::make_unique<ConsoleOn<DisplayType>>(*ownFiles_, secondsOfDay)) {}

// ownFiles_ stays null: the files belong to the caller.
template <typename DisplayType>
ProgramRunOn<DisplayType>::ProgramRunOn(HostFiles& files, int secondsOfDay)
    : run_(std::make_unique<ConsoleOn<DisplayType>>(files, secondsOfDay)) {}

// Defaulted here because harness.h only declares ConsoleOn, and unique_ptr needs the complete type
// to delete it.
template <typename DisplayType>
ProgramRunOn<DisplayType>::~ProgramRunOn() = default;

template <typename DisplayType>
Console& ProgramRunOn<DisplayType>::console() {
  return run_->console;
}

template <typename DisplayType>
DisplayType& ProgramRunOn<DisplayType>::display() {
  return run_->display;
}

template <typename DisplayType>
FixedClock& ProgramRunOn<DisplayType>::clock() {
  return run_->clock;
}

template <typename DisplayType>
ExitStatus ProgramRunOn<DisplayType>::run(const std::string& keys, const RunRequest& request) {
  // The keys must be queued before the program starts, as runQuillow returns only when the run is
  // over.
  run_->display.addKeys(keys);
  return runQuillow(run_->console, {dataFolder()}, message_, request);
}

template <typename DisplayType>
ExitStatus ProgramRunOn<DisplayType>::run(const std::string& keys) {
  return run(keys, RunRequest());
}

// The template's bodies are visible only in this file, so another display type needs its own line
// here to link.
template class ProgramRunOn<HeadlessDisplay>;
template class ProgramRunOn<DrivenDisplay>;

void recoverFolder(const TempFolder& folder) {
  PosixHostFiles host(folder.path().string());
  HeadlessConsole headless(host, 0);
  recoverListsFolder(headless.console);
}

}  // namespace quillow::testing
