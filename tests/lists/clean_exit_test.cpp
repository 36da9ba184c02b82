// Every way the program ends: its exit status, the display given back, the files closed whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "console/errors.h"
#include "console_fixture.h"
#include "harness.h"

namespace quillow::testing {
namespace {

std::string record(const std::string& english, const std::string& russian) {
  return english + "," + russian + ",";
}
const std::string kList = record("no",
                                 "\x95"
                                 "e\x98");
// To the add-to pair entry of list 1, one pair confirmed, the next half typed.
const std::string kAddingOnePairAndAHalf =
    "{Enter}231{Enter}yes{Enter}{F3}a{Enter}{Enter}cat{Enter}K";
const std::string kAddedPair = record("yes",
                                      "\x86"
                                      "a");

// A headless display that ends the run its own way when its keys have run out, and counts
// how often it was given back.
class EndingDisplay : public HeadlessDisplay {
 public:
  std::function<void()> whenKeysRunOut;
  int restored = 0;
  KeyPress waitKey() override {
    if (keysLeft() == 0 && whenKeysRunOut) whenKeysRunOut();
    return HeadlessDisplay::waitKey();
  }
  void restore() override { ++restored; }
};

TEST(CleanExit, EveryEndingClosesTheListWholeGivesTheDisplayBackAndSaysHowItEnded) {
  const struct {
    const char* name;
    std::string keys;
    std::function<void()> end;
    ExitStatus status;
    const char* message;
  } endings[] = {
      {"Esc in the title screen", "{Esc}", nullptr, ExitStatus::Normal, ""},
      {"Esc in the main menu", "{Enter}{Esc}", nullptr, ExitStatus::Normal, ""},
      {"Esc back out of adding to the main menu", kAddingOnePairAndAHalf + "{Esc}{Esc}{Esc}{Esc}",
       nullptr, ExitStatus::Normal, ""},
      {"window closed while adding", kAddingOnePairAndAHalf,
       [] { throw ProgramExit(ExitReason::WindowClosed); }, ExitStatus::Normal, ""},
      {"SIGTERM while adding", kAddingOnePairAndAHalf,
       [] { throw ProgramExit(ExitReason::Signal, SIGTERM); }, static_cast<ExitStatus>(143),
       "Quillow ended by signal 15."},
      {"SIGHUP while adding", kAddingOnePairAndAHalf,
       [] { throw ProgramExit(ExitReason::Signal, SIGHUP); }, static_cast<ExitStatus>(129),
       "Quillow ended by signal 1."},
      {"an error no trap knows while adding", kAddingOnePairAndAHalf,
       [] { raiseError(error::kIllegalFunctionCall); }, ExitStatus::UnhandledError,
       "Quillow ended on error 5."},
      {"a fault of the program while adding", kAddingOnePairAndAHalf,
       [] { throw std::length_error("too long"); }, ExitStatus::UnhandledError,
       "Quillow ended on an internal error: too long"},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    TempFolder folder;
    folder.write("RUSS1.DAT", kList);
    PosixHostFiles files(folder.path().string());
    ConsoleOn<EndingDisplay> endingRun(files);
    EndingDisplay& display = endingRun.display;
    Console& console = endingRun.console;
    display.whenKeysRunOut = ending.end;
    display.addKeys(ending.keys);
    std::string message;
    EXPECT_EQ(runQuillow(console, {dataFolder()}, message), ending.status);
    EXPECT_EQ(message, ending.message);
    EXPECT_EQ(display.restored, 1);
    for (int channel = 1; channel <= 3; ++channel)
      EXPECT_FALSE(console.files().IsOpen(channel)) << channel;
    // The confirmed pair is kept whole after the old one; the half-typed one is not there.
    const bool added = ending.keys.find("231") != std::string::npos;
    EXPECT_EQ(folder.read("RUSS1.DAT"), added ? kList + kAddedPair : kList);
  }
}

}  // namespace
}  // namespace quillow::testing
