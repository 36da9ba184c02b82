// The crash-state check's run, its states, and the rules a state must keep.
#include "crash_check.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "console/errors.h"
#include "console_fixture.h"
#include "crash_states.h"
#include "tester_harness.h"
#include "wordlists/list_rewrite.h"
#include "wordlists/records.h"

namespace quillow::testing {

namespace {

// Limits the long reports only: later faulty states are still counted and their problems still
// collected.
constexpr std::size_t kFaultsInFull = 4;

// What must already be on the disk at a moment: the pairs and the rewritten list whose next
// screen was shown.
struct Promised {
  // Both promises only grow as the moments go on, and each one narrows what allowedTarget accepts.
  std::size_t pairs = 0;
  bool list = false;
  // Two pairs and the list give "2L", no promise at all "0-"; it forms the first line of the key
  // under which a verdict is remembered.
  std::string key() const { return std::to_string(pairs) + (list ? "L" : "-"); }
};

DiskModel modelOf(const Workflow& workflow) {
  DiskModel model;
  // The files go in first, so that the symbolic links and second names added afterwards can refer
  // to them.
  for (const auto& [name, bytes] : workflow.lists) model.addFile(name, bytes);
  for (const auto& [name, target] : workflow.symlinks) model.addLink(name, target);
  for (const auto& [name, first] : workflow.hardLinks) model.addSecondName(name, first);
  return model;
}

Folder folderOfModel(const DiskModel& model) {
  Folder folder;
  // A negative file index marks a symbolic link, written as "-> " and its target. realBytes reads
  // the same form, and the comparison with folderContents depends on it.
  for (const auto& [path, entry] : model.currentNames())
    folder[path] = entry.file < 0 ? "-> " + entry.linkTo : model.file(entry.file).current;
  return folder;
}

// A missing file gives an empty optional, an empty file gives "". The checks need the difference,
// since a list that vanished is not the same as one that was emptied.
std::optional<std::string> in(const Folder& folder, const std::string& name) {
  const auto found = folder.find(name);
  return found == folder.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// The bytes of the file the name stands for, a link followed; "" when there is none.
std::string realBytes(const Folder& folder, const std::string& name) {
  const std::string bytes = in(folder, name).value_or("");
  // "-> RUSS1.DAT" is looked up as "RUSS1.DAT". One link is followed, not a chain of them.
  return bytes.rfind("-> ", 0) == 0 ? in(folder, bytes.substr(3)).value_or("") : bytes;
}

bool isScratchName(const std::string& name) {
  // The prefix and the ending take 12 characters together, so at least one more must stand between
  // them: "QUILLOW.1.TMP" passes, "QUILLOW..TMP" does not.
  return name.rfind("QUILLOW.", 0) == 0 && name.size() > 12 &&
         name.compare(name.size() - 4, 4, ".TMP") == 0;
}

// The contents the list the workflow writes may have after a crash.
std::vector<std::optional<std::string>> allowedTarget(const Workflow& workflow,
                                                      const Folder& before,
                                                      const Promised& promised) {
  std::vector<std::optional<std::string>> allowed;
  // A whole rewrite: until its promise the old contents and the passing ones are allowed beside
  // the finished ones, afterwards the finished ones alone.
  if (workflow.finishedTarget) {
    allowed.push_back(*workflow.finishedTarget);
    if (!promised.list) allowed.push_back(in(before, workflow.target));
    if (!promised.list && workflow.passingTarget) allowed.push_back(*workflow.passingTarget);
    return allowed;
  }
  std::string bytes = workflow.targetBase;
  for (std::size_t k = 0; k <= workflow.savedRecords.size(); ++k) {
    // Records are appended one by one, and a crash may keep more than was promised but never less.
    // With three records and two promised, the base with two or with three is allowed.
    if (k >= promised.pairs) allowed.push_back(bytes);
    if (k < workflow.savedRecords.size()) bytes += workflow.savedRecords[k];
  }
  // Before the first promise the list may also be as it was, which includes not being there at
  // all.
  if (promised.pairs == 0) allowed.push_back(in(before, workflow.target));
  return allowed;
}

// A console over a folder, without the program, for reading the lists and editing one.
struct FolderConsole {
  explicit FolderConsole(const TempFolder& folder) : host(folder.path().string()) {}
  // The host files are declared before the console, which is built over them and must not outlive
  // them.
  PosixHostFiles host;
  HeadlessConsole headless{host};
  Console& console = headless.console;
};

// Every RUSS*.DAT read as the loaders read it, to its end, in whole records.
std::vector<std::string> unreadableLists(const TempFolder& folder, const Folder& before,
                                         const Folder& after) {
  std::vector<std::string> problems;
  FolderConsole reader(folder);
  for (const auto& [name, bytes] : after) {
    if (!matchesPattern(name, "RUSS*.DAT")) continue;
    // A list cut short by another program before the run is no fault of the run.
    const std::optional<std::string> was = in(before, name);
    // An unchanged list is skipped, so only lists that differ from their state before the run are
    // read.
    if (was == bytes) continue;
    const std::string real = realBytes(after, name);
    try {
      reader.console.OpenFile(name, FileMode::Input, 1);
      while (!reader.console.AtEndOfFile(1))
        if (!readRecord(reader.console, 1)) break;
      // File number 1 is used for each list in turn, so everything is closed here and in the
      // handler below before the next one opens.
      reader.console.CloseAll();
    } catch (const ErrorRaised& raised) {
      reader.console.CloseAll();
      problems.push_back(name + " cannot be read (error " + std::to_string(raised.number()) + ")");
      continue;
    }
    // Reading to the end without an error is not enough: a non-empty repair text counts as a
    // record cut short.
    if (!tailRepairText(real).empty()) problems.push_back(name + " ends in half a record");
  }
  return problems;
}

// The next edit of RUSS1.DAT with scratch files left behind: it must go through and leave
// them as they were.
std::optional<std::string> nextEditProblem(const TempFolder& folder, const Folder& after) {
  FolderConsole editor(folder);
  try {
    // The rewrite replaces the whole list by one pair, so the bytes expected below are exactly
    // "next,edit,".
    rewriteList(editor.console, "RUSS1.DAT", {WordPair{"next", "edit"}});
  } catch (const ErrorRaised& raised) {
    return "the next edit failed with error " + std::to_string(raised.number());
  }
  const Folder edited = folderContents(folder);
  if (realBytes(edited, "RUSS1.DAT") != "next,edit,")
    return "the next edit did not write RUSS1.DAT";
  // Scratch files are compared by their bytes, so one that was deleted, reused or overwritten is
  // reported.
  for (const auto& [name, bytes] : after)
    if (isScratchName(name) && in(edited, name) != bytes) return "the next edit took " + name;
  return std::nullopt;
}

// Starts the program in the crashed folder, then reads it as the user would find it.
std::vector<std::string> problemsOf(const Workflow& workflow, const Folder& before,
                                    const CrashState& state, const Promised& promised,
                                    std::size_t& nextEdits) {
  // Each state gets a folder of its own, because starting the program and the trial edit may both
  // change it.
  TempFolder crashed;
  state.makeIn(crashed.path().string());
  std::vector<std::string> problems;
  {
    // The inner block ends the run before the folder is read, so what is judged is the disk after
    // a restart, not the raw crash state.
    TesterRun restart(crashed);
    if (restart.run("{Esc}") != ExitStatus::Normal)
      problems.push_back("the program did not start: " + restart.message());
  }
  const Folder after = folderContents(crashed);
  // The names from before, after and the finished lists are joined, so that a vanished file is
  // noticed as well as a new one.
  std::set<std::string> names = {workflow.target};
  for (const auto& [name, bytes] : before) names.insert(name);
  for (const auto& [name, bytes] : after) names.insert(name);
  names.erase("");
  for (const auto& [name, bytes] : workflow.finishedLists) names.insert(name);
  bool scratchLeft = false;
  if (!workflow.finishedLists.empty()) {
    bool allBefore = true;
    bool allFinished = true;
    for (const auto& [name, bytes] : workflow.finishedLists) {
      allBefore = allBefore && in(after, name) == in(before, name);
      allFinished = allFinished && in(after, name) == bytes;
    }
    // Several imported lists count as one change. If one of two is new and the other old, neither
    // flag holds and the state is faulty; all old is accepted only while nothing is promised and
    // the workflow does not insist on the finished lists.
    if (!allFinished && (promised.list || workflow.onlyFinished || !allBefore))
      problems.push_back(promised.list ? "the imported lists are not all there"
                                       : "the lists are neither all as before nor all imported");
  }
  for (const std::string& name : names) {
    if (workflow.finishedLists.count(name) != 0) continue;
    const std::optional<std::string> now = in(after, name);
    const bool second = std::find(workflow.sameAsTarget.begin(), workflow.sameAsTarget.end(),
                                  name) != workflow.sameAsTarget.end();
    if (second) {
      // The other names of the target are compared with what it holds now, not with a fixed text,
      // so they must follow whichever allowed contents it has.
      if (now != in(after, workflow.target)) problems.push_back(name + " is not the list");
    } else if (name == workflow.target) {
      const auto allowed = allowedTarget(workflow, before, promised);
      if (std::find(allowed.begin(), allowed.end(), now) == allowed.end())
        problems.push_back(name + (now ? " holds what it may not" : " is missing"));
    } else if (before.count(name) != 0) {
      // Files the workflow has no business with must keep their bytes; a missing one differs too
      // and is reported as changed.
      if (now != in(before, name)) problems.push_back(name + " changed");
    } else if (isScratchName(name)) {
      // A scratch file left by a crash is no problem in itself; it only calls for the trial edit
      // below.
      scratchLeft = true;
    } else {
      problems.push_back(name + " is left behind");
    }
  }
  for (std::string& problem : unreadableLists(crashed, before, after)) problems.push_back(problem);
  // The trial edit comes last because it overwrites RUSS1.DAT, and it is left out when the state
  // has already failed.
  if (scratchLeft && problems.empty()) {
    ++nextEdits;
    if (auto problem = nextEditProblem(crashed, after)) problems.push_back(*problem);
  }
  return problems;
}

}  // namespace

// Runs the workflow once over recording files, then builds the folders a crash at each recorded
// moment could leave and has problemsOf judge them. The run must first prove complete and the
// model equal to the real folder, since the crash states are derived from that model.
CrashCheck checkCrashStates(const Workflow& workflow, const BrokenWriter& brokenWriter,
                            std::size_t enoughFaults) {
  CrashCheck check;
  TempFolder folder;
  prepare(folder, workflow);
  const Folder before = folderContents(folder);
  PosixHostFiles posix(folder.path().string());
  RecordingFiles recording(posix, folder.path().string(), modelOf(workflow));
  // A broken writer sits between the program and the recorder, so the record holds what it really
  // passed on to the disk.
  const std::unique_ptr<HostFiles> broken = brokenWriter ? brokenWriter(recording) : nullptr;
  TesterRun program(broken ? *broken : recording);

  // The moment each pair and the rewritten list were promised: their next screen was shown.
  std::vector<std::size_t> pairShownAt;
  std::optional<std::size_t> listShownAt;
  const std::vector<Token> tokens = tokensOf(workflow);
  std::size_t next = 0;
  bool pairPending = false;
  bool listPending = false;
  program.display().user = [&](const ScreenView&) -> std::string {
    // The newest moment's index. The display asks for a key after showing the screen that follows
    // the previous one, so a pending save counts as promised from this moment.
    const std::size_t now = recording.momentCount() - 1;
    if (pairPending) pairShownAt.push_back(now);
    if (listPending) listShownAt = now;
    pairPending = listPending = false;
    // The pending promises are settled before this return, so a save made by the last token still
    // gets its moment.
    if (next == tokens.size()) return "";
    const Token& token = tokens[next++];
    pairPending = savesPair(token);
    listPending = savesList(token);
    return keyOf(token);
  };
  if (workflow.command) {
    // A command shows no next screen, so its successful return stands for the promise.
    if (workflow.command(program.console())) listShownAt = recording.momentCount() - 1;
    if (!listShownAt) check.faults.push_back("the workflow's command failed");
  } else {
    program.run("");
  }
  if (next != tokens.size() || pairShownAt.size() != workflow.savedRecords.size())
    check.faults.push_back("the workflow's script did not run to its end");
  if (const Folder real = folderContents(folder); folderOfModel(recording.model()) != real) {
    std::string text = "the model parted from the real folder:\n";
    for (const auto& [name, bytes] : folderOfModel(recording.model()))
      text += "  model " + name + " (" + std::to_string(bytes.size()) + ")\n";
    for (const auto& [name, bytes] : real)
      text += "  real " + name + " (" + std::to_string(bytes.size()) + ")\n";
    check.faults.push_back(text);
  }
  if (!check.faults.empty()) {
    // No state was tried, but the count is set to 1 so that a failed setup cannot pass for a
    // faultless check.
    check.faultyStates = 1;
    return check;
  }

  std::map<std::string, bool> verdicts;  // by state and promise: faulty
  const std::vector<DiskModel>& moments = recording.moments();
  check.moments = moments.size();
  for (std::size_t at = 0; at < moments.size(); ++at) {
    Promised promised;
    // With pairs shown at moments 5 and 9, a crash at moment 7 has one pair promised.
    for (const std::size_t shown : pairShownAt) promised.pairs += shown <= at ? 1 : 0;
    promised.list = listShownAt && *listShownAt <= at;
    for (const CrashState& state : moments[at].crashStates()) {
      ++check.states;
      // The promise belongs in the key because the same disk may be allowed before a promise and
      // faulty after it.
      const std::string key = promised.key() + "\n" + state.fingerprint();
      if (const auto known = verdicts.find(key); known != verdicts.end()) {
        // A repeated state adds its known verdict to the counts without another start of the
        // program.
        check.faultyStates += known->second ? 1 : 0;
        continue;
      }
      ++check.started;
      const std::vector<std::string> problems =
          problemsOf(workflow, before, state, promised, check.nextEdits);
      verdicts[key] = !problems.empty();
      if (problems.empty()) continue;
      ++check.faultyStates;
      // Collected before the limit on long reports applies, so problems of later states are kept
      // too.
      check.problems.insert(problems.begin(), problems.end());
      if (check.faultyStates == enoughFaults) return check;
      if (check.faults.size() >= kFaultsInFull) continue;
      std::string text = "a crash after " + recording.steps()[at] + " (moment " +
                         std::to_string(at) + ", " + std::to_string(promised.pairs) +
                         " pairs promised" + (promised.list ? ", the list promised" : "") + "):";
      for (const std::string& problem : problems) text += " " + problem + ";";
      text += "\n" + state.describe() + "the record up to it:\n";
      for (std::size_t step = 1; step <= at; ++step) text += "  " + recording.steps()[step] + "\n";
      check.faults.push_back(text);
    }
  }
  return check;
}

}  // namespace quillow::testing
