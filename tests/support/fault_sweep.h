// The fault sweep: a workflow is run from start-up once to count its file operations, then
// once for every operation and host failure with just that one operation failing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/fault_injecting_files.h"
#include "harness.h"

namespace quillow::testing {

// A text that must stand on the screen at a row and column.
struct ScreenLine {
  int row = 0;
  int column = 0;
  std::string text;
};

// A few keys of a workflow; `seen` (when it has a text) must be on the screen before the first
// of them, so that a script that strays from its road is noticed.
struct Step {
  std::string keys;
  ScreenLine seen;
  bool savesPair = false;  // the last key confirms a pair, which is then in the list
  bool savesList = false;  // the last key writes the whole list, which is then on disk
};

enum class ResumeAt { FileMenu, TestMenu };

struct Workflow {
  const char* name = "";
  std::map<std::string, std::string> lists;      // the folder before the run: name -> bytes
  std::map<std::string, std::string> symlinks;   // then these links: name -> the name it leads to
  std::map<std::string, std::string> hardLinks;  // and these second names: name -> first name
  std::vector<std::string> sameAsTarget;         // names that must hold what the target holds
  std::vector<Step> steps;                       // from the title screen on
  // Instead of steps: a command run over the folder (the importer); true when it reported the
  // list written, which is then promised on disk.
  std::function<bool(Console&)> command;
  bool inTester = false;                      // errors go to the tester's own screens
  bool duringListing = false;                 // a missing file is "no vocabulary files"
  std::string target;                         // the list the workflow writes, or ""
  std::string targetBase;                     // the target before the first saved pair
  std::vector<std::string> savedRecords;      // the record each saved pair adds
  std::optional<std::string> finishedTarget;  // the target after the whole script, when it is
                                              // not the base and every saved record (an edit)
  // A whole state the target may pass through before the command ends, which is then undone
  // (an import stopped by a signal): a crash may leave it, the end may not.
  std::optional<std::string> passingTarget;
  // Instead of one target: the files a command writes all or none, as they are at its end
  // (nothing: absent); a crash leaves every one of them as before or every one as here, or,
  // with `onlyFinished` (a recovery, which the next start runs again), every one as here.
  std::map<std::string, std::optional<std::string>> finishedLists;
  bool onlyFinished = false;
  bool mayLeaveScratch = false;          // an empty scratch file may be left (new lists)
  ResumeAt endsAt = ResumeAt::FileMenu;  // where the whole script ends, and errors resume
};

struct HostFailure {
  int hostError = 0;
  const char* name = "";
  int number = 0;  // the error number it raises
};

// ENOSPC 61, EROFS 70, ENOMEDIUM 71, ENODEV 68, EIO 57, ENOENT 53.
const std::vector<HostFailure>& sweptFailures();

struct SweepCounts {
  std::size_t operations = 0;  // file operations of the fault-free run
  std::size_t runs = 0;        // runs with one failing operation
  std::size_t unnoticed = 0;   // of them, runs that went on as if nothing had failed
  std::vector<std::string> unnoticedOperations;  // "close RUSS5.DAT", one per kind and file
};

// One key of a workflow's script ("{Enter}", "c"), and the step it belongs to.
struct Token {
  std::string key;
  const Step* step = nullptr;
  bool firstOfStep = false;
  bool lastOfStep = false;
};
std::vector<Token> tokensOf(const Workflow& workflow);
std::string keyOf(const Token& token);  // the key to hand out ("{Save}" is Enter)
bool savesPair(const Token& token);     // handling it confirms a pair
bool savesList(const Token& token);     // handling it writes the whole list

// A folder's names and what they hold; a symbolic link stands as "-> " and the name it leads to.
using Folder = std::map<std::string, std::string>;
Folder folderContents(const TempFolder& folder);
// Makes the folder a workflow starts in: the lists, then the links.
void prepare(const TempFolder& folder, const Workflow& workflow);

// Runs the sweep, reporting every fault through gtest expectations.
SweepCounts sweep(const Workflow& workflow);

}  // namespace quillow::testing
