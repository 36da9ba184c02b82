// The fault sweep's driver: one key at a time, the error screen read where the fault struck,
// the resume screen after its key, and the folder compared byte for byte.
#include "fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "tester_harness.h"
#include "wordlists/list_rewrite.h"

namespace quillow::testing {

namespace {

bool shows(const ScreenView& view, const ScreenLine& line) {
  return cellsAt(view, line.row, line.column, static_cast<int>(line.text.size())) == line.text;
}

bool showsAll(const ScreenView& view, const std::vector<ScreenLine>& lines) {
  return std::all_of(lines.begin(), lines.end(),
                     [&](const ScreenLine& line) { return shows(view, line); });
}

bool atResume(const ScreenView& view, ResumeAt at) {
  if (view.mode != ScreenMode::TextScreen) return false;
  switch (at) {
    case ResumeAt::FileMenu:
      return shows(view, {9, 30, "<1> make a new word list?"}) &&
             shows(view, {11, 30, "<2> edit an existing word list?"});
    case ResumeAt::TestMenu:
      return shows(view, {8, 19, "Do you want to"}) &&
             shows(view, {12, 29, "<2> look at your test results?"});
  }
  return false;
}

// The message screen that belongs to the error a host failure raises: the message line and
// the line of its key. Nothing when the error ends the program (errors the tester's screens
// do not know).
std::optional<std::vector<ScreenLine>> messageScreenFor(const HostFailure& failure,
                                                        const Workflow& workflow) {
  if (workflow.inTester) {
    switch (failure.number) {
      case 53:
        return std::vector<ScreenLine>{{10, 21, "You are trying to load a file that is"},
                                       {11, 25, "not in the current directory."},
                                       {15, 26, "Press  <Esc>  to continue."}};
      case 71:
        return std::vector<ScreenLine>{{9, 26, "The disk drive door is open"},
                                       {11, 25, "there is no disk in the drive."},
                                       {16, 26, "Press  <Esc>  to continue."}};
      default:
        return std::nullopt;
    }
  }
  switch (failure.number) {
    case 25:
    case 57:
    case 68:
      return std::vector<ScreenLine>{{7, 16, "Make sure that your printer is properly connected,"},
                                     {10, 20, "Whatever is wrong is a hardware problem."},
                                     {13, 25, "Press <Esc> to continue."}};
    case 53:
      if (workflow.duringListing) {
        return std::vector<ScreenLine>{{8, 21, "There are no Russian vocabulary files"},
                                       {9, 27, "in the current directory."},
                                       {12, 28, "Press <Esc> to continue."}};
      }
      return std::vector<ScreenLine>{{9, 24, "There is no file with that number."},
                                     {12, 28, "Press <Esc> to continue."}};
    case 61:
      return std::vector<ScreenLine>{{9, 31, "Your disk is full."},
                                     {15, 29, "Press <Esc> to continue"}};
    case 70:
      return std::vector<ScreenLine>{{10, 27, "Your disk is write protected."},
                                     {13, 29, "Press <Esc> to continue."}};
    case 71:
      return std::vector<ScreenLine>{{9, 27, "The disk drive door is open"},
                                     {11, 23, "there is no disk in the disk drive."},
                                     {14, 29, "Press <Esc> to continue."}};
    default:
      return std::nullopt;
  }
}

std::string rowsOf(const ScreenView& view) {
  std::string rows;
  for (int row = 1; row <= 25; ++row) {
    std::string line = trimRight(cellsAt(view, row, 1, 80));
    if (!line.empty()) rows += "  " + std::to_string(row) + ": " + line + "\n";
  }
  return rows;
}

std::optional<std::string> before(const Workflow& workflow, const std::string& name) {
  if (const auto link = workflow.symlinks.find(name); link != workflow.symlinks.end())
    return "-> " + link->second;
  if (const auto second = workflow.hardLinks.find(name); second != workflow.hardLinks.end()) {
    return workflow.lists.at(second->second);
  }
  const auto was = workflow.lists.find(name);
  return was == workflow.lists.end() ? std::nullopt : std::optional<std::string>(was->second);
}

std::string shown(const Folder& folder) {
  std::string text;
  for (const auto& [name, bytes] : folder)
    text += "  " + name + " (" + std::to_string(bytes.size()) + "): " + bytes + "\n";
  return text;
}

// What one run saw.
struct RunOutcome {
  ExitStatus status = ExitStatus::Normal;
  std::string message;
  bool struck = false;
  std::size_t pairsSaved = 0;     // saved pairs whose key was handled before the fault struck
  bool errorScreenShown = false;  // the expected message screen, where the fault struck
  std::string screenAtFault;      // the rows of the screen where the fault struck
  bool resumed = false;           // the resume screen after the message's key
  std::string resumeScreen;
  bool completed = false;           // every key handed out and the end screen reached
  std::vector<std::string> strays;  // steps whose screen was not the one the script expects
  std::vector<FileOperationRecord> log;
  std::string logText;
  Folder after;
};

// One run from start-up; `failing` 0 fails nothing. Operations are counted from the main
// menu's first key on, so start-up's reading of the blank picture file is not swept.
RunOutcome runOnce(const Workflow& workflow, std::size_t failing, const HostFailure& failure) {
  TempFolder folder;
  prepare(folder, workflow);
  PosixHostFiles folderFiles(folder.path().string());
  FaultInjectingFiles files(folderFiles);
  TesterRun program(files);
  const std::vector<Token> tokens = tokensOf(workflow);
  const std::optional<std::vector<ScreenLine>> expected = messageScreenFor(failure, workflow);

  RunOutcome outcome;
  std::size_t next = 0;
  bool examined = false;
  bool afterMessage = false;
  bool pendingSave = false;
  program.display().user = [&](const ScreenView& view) -> std::string {
    if (pendingSave && !files.faultStruck()) ++outcome.pairsSaved;
    pendingSave = false;
    if (afterMessage) {
      outcome.resumed = atResume(view, workflow.endsAt);
      outcome.resumeScreen = rowsOf(view);
      return "";
    }
    if (next == 1) {
      files.reset();
      files.setBytesBeforeWriteFailure(3);  // a failing write lets a few bytes through
      if (failing > 0) files.failOperation(failing, failure.hostError);
    }
    if (failing > 0 && files.faultStruck() && !examined) {
      examined = true;
      outcome.screenAtFault = rowsOf(view);
      if (expected && showsAll(view, *expected)) {
        outcome.errorScreenShown = true;
        afterMessage = true;
        return "{Esc}";
      }
    }
    if (next == tokens.size()) {
      outcome.completed = atResume(view, workflow.endsAt);
      if (!outcome.completed) outcome.strays.push_back("the end screen:\n" + rowsOf(view));
      return "";
    }
    const Token& token = tokens[next++];
    if (token.firstOfStep && !token.step->seen.text.empty() && !shows(view, token.step->seen)) {
      outcome.strays.push_back("before \"" + token.step->keys + "\", expected \"" +
                               token.step->seen.text + "\":\n" + rowsOf(view));
    }
    pendingSave = savesPair(token);
    return keyOf(token);
  };
  outcome.status = program.run("");
  outcome.message = program.message();
  outcome.struck = files.faultStruck();
  outcome.log = files.log();
  outcome.logText = files.logText();
  outcome.after = folderContents(folder);
  return outcome;
}

std::string savedBytes(const Workflow& workflow, std::size_t pairs) {
  std::string bytes = workflow.targetBase;
  for (std::size_t k = 0; k < pairs && k < workflow.savedRecords.size(); ++k)
    bytes += workflow.savedRecords[k];
  return bytes;
}

// Every file as before, except the target, which must hold one of `allowed` (absent: nullopt),
// and an empty scratch file where a new list is made.
std::vector<std::string> wrongFiles(const Workflow& workflow, const Folder& after,
                                    const std::vector<std::optional<std::string>>& allowed) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : workflow.lists) names.insert(name);
  for (const auto& [name, target] : workflow.symlinks) names.insert(name);
  for (const auto& [name, first] : workflow.hardLinks) names.insert(name);
  for (const auto& [name, bytes] : after) names.insert(name);
  if (!workflow.target.empty()) names.insert(workflow.target);
  std::vector<std::string> wrong;
  const auto contentOf = [&](const std::string& name) {
    const auto is = after.find(name);
    return is == after.end() ? std::nullopt : std::optional<std::string>(is->second);
  };
  for (const std::string& name : names) {
    const std::optional<std::string> now = contentOf(name);
    if (std::find(workflow.sameAsTarget.begin(), workflow.sameAsTarget.end(), name) !=
        workflow.sameAsTarget.end()) {
      if (now != contentOf(workflow.target)) wrong.push_back(name);
      continue;
    }
    if (name == workflow.target) {
      if (std::find(allowed.begin(), allowed.end(), now) == allowed.end()) wrong.push_back(name);
      continue;
    }
    if (isScratchName(name) && workflow.mayLeaveScratch) {
      if (now && !now->empty()) wrong.push_back(name);
      continue;
    }
    if (now != before(workflow, name)) wrong.push_back(name);
  }
  return wrong;
}

// The target after a run that stopped at a failure with `pairsSaved` pairs saved: as before
// when none was saved (or empty, or the base), else holding exactly those pairs.
// A failed push of the folder comes after the rename it keeps: an edit's list may then be
// the finished one.
std::vector<std::optional<std::string>> allowedAfterFailure(const Workflow& workflow,
                                                            std::size_t pairsSaved,
                                                            FileOperation failed) {
  std::vector<std::optional<std::string>> allowed = {savedBytes(workflow, pairsSaved)};
  if (pairsSaved == 0) allowed.push_back(before(workflow, workflow.target));
  if (failed == FileOperation::FlushFolder && workflow.finishedTarget)
    allowed.push_back(*workflow.finishedTarget);
  return allowed;
}

}  // namespace

std::vector<Token> tokensOf(const Workflow& workflow) {
  std::vector<Token> tokens;
  for (const Step& step : workflow.steps) {
    const std::size_t first = tokens.size();
    for (std::size_t at = 0; at < step.keys.size();) {
      const std::size_t length = step.keys[at] == '{' ? step.keys.find('}', at) - at + 1 : 1;
      tokens.push_back(Token{step.keys.substr(at, length), &step, tokens.size() == first});
      at += length;
    }
    if (tokens.size() > first) tokens.back().lastOfStep = true;
  }
  return tokens;
}

std::string keyOf(const Token& token) { return token.key == "{Save}" ? "{Enter}" : token.key; }

bool savesPair(const Token& token) { return token.lastOfStep && token.step->savesPair; }

bool savesList(const Token& token) { return token.lastOfStep && token.step->savesList; }

Folder withoutEmptyScratch(Folder folder) {
  std::erase_if(
      folder, [](const auto& entry) { return isScratchName(entry.first) && entry.second.empty(); });
  return folder;
}

Folder folderContents(const TempFolder& folder) {
  Folder contents;
  for (const std::string& name : folder.names()) {
    const std::filesystem::path path = folder.path() / name;
    contents[name] = std::filesystem::is_symlink(path)
                         ? "-> " + std::filesystem::read_symlink(path).string()
                         : folder.read(name);
  }
  return contents;
}

void prepare(const TempFolder& folder, const Workflow& workflow) {
  for (const auto& [name, bytes] : workflow.lists) folder.write(name, bytes);
  for (const auto& [name, target] : workflow.symlinks)
    std::filesystem::create_symlink(target, folder.path() / name);
  for (const auto& [name, first] : workflow.hardLinks) {
    std::filesystem::create_hard_link(folder.path() / first, folder.path() / name);
  }
}

const std::vector<HostFailure>& sweptFailures() {
  static const std::vector<HostFailure> failures = {
      {ENOSPC, "ENOSPC", 61}, {EROFS, "EROFS", 70}, {ENOMEDIUM, "ENOMEDIUM", 71},
      {ENODEV, "ENODEV", 68}, {EIO, "EIO", 57},     {ENOENT, "ENOENT", 53},
  };
  return failures;
}

SweepCounts sweep(const Workflow& workflow) {
  SweepCounts counts;
  const RunOutcome probe = runOnce(workflow, 0, sweptFailures().front());
  {
    SCOPED_TRACE(std::string(workflow.name) + ", without faults\n" + probe.logText);
    EXPECT_EQ(probe.status, ExitStatus::Normal) << probe.message;
    EXPECT_TRUE(probe.completed);
    for (const std::string& stray : probe.strays) ADD_FAILURE() << stray;
    EXPECT_EQ(probe.pairsSaved, workflow.savedRecords.size());
    const std::string finished =
        workflow.finishedTarget.value_or(savedBytes(workflow, workflow.savedRecords.size()));
    EXPECT_EQ(wrongFiles(workflow, probe.after, {finished}), std::vector<std::string>{})
        << shown(probe.after);
  }
  counts.operations = probe.log.size();
  EXPECT_GT(counts.operations, 0u) << workflow.name;
  std::set<std::string> unnoticed;
  int failingRuns = 0;
  for (std::size_t n = 1; n <= counts.operations; ++n) {
    for (const HostFailure& failure : sweptFailures()) {
      const int partsBefore =
          ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      const RunOutcome run = runOnce(workflow, n, failure);
      ++counts.runs;
      const FileOperationRecord& failed = probe.log[n - 1];
      SCOPED_TRACE(std::string(workflow.name) + ": operation " + std::to_string(n) + " (" +
                   describe(failed) + ") failing with " + failure.name + "\n" + run.logText +
                   "screen where it struck:\n" + run.screenAtFault);
      EXPECT_TRUE(run.struck);
      for (const std::string& stray : run.strays) ADD_FAILURE() << stray;
      const std::optional<std::vector<ScreenLine>> expected = messageScreenFor(failure, workflow);
      const bool endedOnError = run.status == ExitStatus::UnhandledError;
      if (run.errorScreenShown) {
        EXPECT_EQ(run.status, ExitStatus::Normal) << run.message;
        EXPECT_TRUE(run.resumed) << "after the message's key:\n" << run.resumeScreen;
        EXPECT_EQ(wrongFiles(workflow, run.after,
                             allowedAfterFailure(workflow, run.pairsSaved, failed.kind)),
                  std::vector<std::string>{})
            << run.pairsSaved << " pairs saved; the folder:\n"
            << shown(run.after);
      } else if (endedOnError) {
        EXPECT_FALSE(expected.has_value()) << "the error was not shown on its screen";
        EXPECT_EQ(run.message, "Quillow ended on error " + std::to_string(failure.number) + ".");
        EXPECT_EQ(wrongFiles(workflow, run.after,
                             allowedAfterFailure(workflow, run.pairsSaved, failed.kind)),
                  std::vector<std::string>{})
            << shown(run.after);
      } else {
        // Unnoticed: only a failed close (of a file, or of the folder's lock, which the host
        // lets go all the same) may pass, and the run must then go on exactly as without the
        // fault.
        ++counts.unnoticed;
        unnoticed.insert(std::string(operationName(failed.kind)) +
                         (failed.name.empty() ? "" : " " + failed.name));
        // The taking away of a new list's empty scratch file after its name was found taken
        // may fail too: the scratch file stays, and the next start removes it.
        const bool scratchKept = workflow.mayLeaveScratch &&
                                 withoutEmptyScratch(run.after) == withoutEmptyScratch(probe.after);
        EXPECT_TRUE(failed.kind == FileOperation::Close ||
                    failed.kind == FileOperation::UnlockFolder || scratchKept)
            << "a failure went unnoticed";
        EXPECT_TRUE(run.completed);
        EXPECT_EQ(run.status, ExitStatus::Normal) << run.message;
        EXPECT_EQ(withoutEmptyScratch(run.after), withoutEmptyScratch(probe.after))
            << "the folder:\n"
            << shown(run.after);
      }
      const int parts =
          ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      if (parts > partsBefore && ++failingRuns >= 8) {
        ADD_FAILURE() << workflow.name << ": stopped after 8 failing runs";
        return counts;
      }
    }
  }
  counts.unnoticedOperations.assign(unnoticed.begin(), unnoticed.end());
  return counts;
}

}  // namespace quillow::testing
