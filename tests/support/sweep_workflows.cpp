// The workflows of the fault sweep and the crash-state check: key scripts, and the importer.
#include "sweep_workflows.h"

#include <signal.h>

#include <atomic>
#include <sstream>

#include "console/clock.h"
#include "console/console.h"
#include "console/forwarding_files.h"
#include "console/host_files.h"
#include "console/stoppable_files.h"
#include "console_fixture.h"
#include "exchange/list_commands.h"
#include "frontends/headless_display.h"
#include "reviews/scheduled_pairs.h"
#include "wordlists/folder_recovery.h"
#include "wordlists/import_note.h"

namespace quillow::testing {

namespace {

const char kDeck[] = "cat\tкот\ndog\tсобака\nhouse\tдом\n";

// The importer's command over the folder: deck.tsv into list `number` (with `split`, lists of
// 200 pairs from it on).
std::function<bool(Console&)> importCommand(const char* number, bool replace, bool split = false) {
  return [number, replace, split](Console& console) {
    ImportRequest request;
    request.file = "deck.tsv";
    request.numberText = number;
    request.replace = replace;
    request.split = split;
    std::ostringstream report;
    return importDeck(console, request, report, scheduledPairsOf) == CommandStatus::Done;
  };
}

// Host files that take a signal, as the command line's watcher would, while the list is
// renamed into place: the stop falls on the next operation, after the list was replaced.
class SignalAtReplace : public ForwardingFiles {
 public:
  SignalAtReplace(HostFiles& inner, std::atomic<int>& signal)
      : ForwardingFiles(inner), signal_(&signal) {}
  int renameReplace(const std::string& from, const std::string& to) override {
    signal_->store(SIGINT);
    return ForwardingFiles::renameReplace(from, to);
  }

 private:
  std::atomic<int>* signal_ = nullptr;
};

// The import of deck.tsv over list `number`, stopped by a signal as its list lands: true when
// the import undid it and said so, so that the old list is then promised.
std::function<bool(Console&)> importStoppedBySignal(const char* number) {
  return [number](Console& console) {
    std::atomic<int> signal{0};
    HostFiles& recorded = console.files().host();
    SignalAtReplace taking(recorded, signal);
    StoppableFiles stoppable(taking, signal);
    console.files().setHost(stoppable);
    ImportRequest request;
    request.file = "deck.tsv";
    request.numberText = number;
    request.replace = true;
    std::ostringstream report;
    const CommandStatus status = importDeck(console, request, report, scheduledPairsOf);
    console.files().setHost(recorded);
    return status == CommandStatus::Stopped &&
           report.str() == "quillow: stopped by a signal; nothing written.\n";
  };
}

// The lists an import writes, from a run in a folder of its own.
std::map<std::string, std::optional<std::string>> importedLists(
    const Workflow& w, const std::vector<std::string>& lists) {
  TempFolder folder;
  for (const auto& [name, bytes] : w.lists) folder.write(name, bytes);
  PosixHostFiles host(folder.path().string());
  HeadlessConsole headless(host, 0);
  const bool done = w.command(headless.console);
  std::map<std::string, std::optional<std::string>> imported;
  for (const std::string& list : lists)
    imported[list] = done ? folder.read(list) : "the import failed";
  return imported;
}

std::string importedList(const Workflow& w, const std::string& list) {
  return *importedLists(w, {list}).at(list);
}

}  // namespace

namespace {

// The folder every workflow starts in: three lists, one of them stored in lower case.
const std::string kList1 =
    "one,o\x83\x89H,two words,\x86\x95"
    "a,three,Te,";
const std::string kList2 = kSweptList2;
const std::string kList3 =
    "big,\x81o\x8B"
    "b,";
const std::map<std::string, std::string> kLists = {
    {"RUSS1.DAT", kList1}, {"russ2.dat", kList2}, {"RUSS3.DAT", kList3}};

// Two pairs as typed, and the records they make.
const std::string kCatKeys = "cat{Enter}{F1}o{F3}{Enter}";
const std::string kCat = "cat,\x81o\x86,";
const std::string kDogKeys = "dog{Enter}{S-F1}{Enter}";
const std::string kDog = "dog,\x80,";

const Step kTitle{"{Enter}", {18, 28, "Press <Enter> to begin."}};
const ScreenLine kMainMenu{12, 30, "<2> do file management?"};
const ScreenLine kFileMenu{9, 30, "<1> make a new word list?"};
const ScreenLine kNewListPrompt{10, 16, "What number file do you want this file to be? "};
const ScreenLine kSaveQuestion{14, 33, "O.K. to save?"};
const ScreenLine kTakenName{8, 27, "That file already exists."};
const ScreenLine kTestMenu{12, 29, "<2> look at your test results?"};
const ScreenLine kChooser{10, 22, "Enter beginning file number: "};
const ScreenLine kListingTitle{2, 3, "Russian vocabulary files in this directory are:"};

}  // namespace

Workflow newListWorkflow() {
  Workflow w;
  w.name = "new list";
  w.lists = kLists;
  w.steps = {kTitle,
             {"2", kMainMenu},
             {"1", kFileMenu},
             {"5{Enter}", kNewListPrompt},
             {"{Enter}", {9, 19, "The new file will be called   Russ5.DAT"}},
             {kCatKeys, {2, 20, "This file will be called:    Russ5.DAT"}},
             {"{Save}", kSaveQuestion, true},
             {kDogKeys, {2, 20, "This file will be called:    Russ5.DAT"}},
             {"{Save}", kSaveQuestion, true},
             {"{Esc}", {2, 20, "This file will be called:    Russ5.DAT"}}};
  w.target = "RUSS5.DAT";
  w.savedRecords = {kCat, kDog};
  w.mayLeaveScratch = true;
  return w;
}

Workflow takenNameErasedWorkflow() {
  Workflow w;
  w.name = "taken name, E";
  w.lists = kLists;
  w.steps = {kTitle,
             {"2", kMainMenu},
             {"1", kFileMenu},
             {"3{Enter}", kNewListPrompt},
             {"{Enter}", {9, 19, "The new file will be called   Russ3.DAT"}},
             {"E", kTakenName},
             {kCatKeys, {2, 20, "This file will be called:    Russ3.DAT"}},
             {"{Save}", kSaveQuestion, true},
             {"{Esc}", {2, 20, "This file will be called:    Russ3.DAT"}}};
  w.target = "RUSS3.DAT";
  w.savedRecords = {kCat};
  w.mayLeaveScratch = true;
  return w;
}

Workflow takenNameEscWorkflow() {
  Workflow w;
  w.name = "taken name, Esc";
  w.lists = kLists;
  w.steps = {kTitle,
             {"2", kMainMenu},
             {"1", kFileMenu},
             {"3{Enter}", kNewListPrompt},
             {"{Enter}", {9, 19, "The new file will be called   Russ3.DAT"}},
             {"{Esc}", kTakenName},
             {"{Esc}", kNewListPrompt}};  // back at a fresh new-list prompt
  w.mayLeaveScratch = true;
  return w;
}

Workflow addingWorkflow() {
  Workflow w;
  w.name = "adding";
  w.lists = kLists;
  w.steps = {kTitle,
             {"2", kMainMenu},
             {"3", kFileMenu},
             {"2{Enter}", {10, 22, "Which file do you want to add to?  "}},
             {kCatKeys, {2, 22, "  You are adding to:   RUSS2.DAT"}},
             {"{Save}", kSaveQuestion, true},
             {kDogKeys, {2, 22, "  You are adding to:   RUSS2.DAT"}},
             {"{Save}", kSaveQuestion, true},
             {"{Esc}", {2, 22, "  You are adding to:   RUSS2.DAT"}}};
  w.target = "russ2.dat";
  w.targetBase = kList2;
  w.savedRecords = {kCat, kDog};
  return w;
}

Workflow editingWorkflow() {
  Workflow w;
  w.name = "editing";
  w.lists = kLists;
  w.steps = {kTitle,
             {"2", kMainMenu},
             {"2", kFileMenu},
             {"1{Enter}", {10, 22, "Which file do you want to edit?  "}},
             {"k", {8, 20, "English:   one"}},
             {"c", {8, 20, "English:   two words"}},
             {kCatKeys, {24, 20, "Type in the replacement word or phrase."}},
             {"{Enter}", kSaveQuestion},                       // the replacement, kept in memory
             {"f", {8, 20, "English:   three"}, false, true},  // finish: the list is written
             {"{Enter}", {12, 20, "Press <Enter> to return to the main menu."}}};
  w.target = "RUSS1.DAT";
  w.targetBase = kList1;
  w.finishedTarget = "one,o\x83\x89H," + kCat + "three,Te,";
  return w;
}

// The edit of a list that is a link to its real file (REAL1.LST): the link stays, the real
// file holds the old or the edited list, and the link look-up is swept.
Workflow editingALinkedListWorkflow() {
  Workflow w = editingWorkflow();
  w.name = "editing a linked list";
  w.lists = {{"REAL1.LST", kList1}, {"russ2.dat", kList2}, {"RUSS3.DAT", kList3}};
  w.symlinks = {{"RUSS1.DAT", "REAL1.LST"}};
  w.target = "REAL1.LST";
  return w;
}

// The edit of a list with a second name (a hard link): written in place behind a complete copy.
Workflow editingAListOfTwoNamesWorkflow() {
  Workflow w = editingWorkflow();
  w.name = "editing a list of two names";
  w.hardLinks = {{"COPY1.LST", "RUSS1.DAT"}};
  w.sameAsTarget = {"COPY1.LST"};
  return w;
}

// Adding to a list cut short after an English field: the tail repair (",,") is swept.
Workflow addingToACutShortListWorkflow() {
  Workflow w = addingWorkflow();
  w.name = "adding to a cut-short list";
  w.lists["russ2.dat"] =
      "yes,\x86"
      "a,no";
  w.targetBase =
      "yes,\x86"
      "a,no,,";
  return w;
}

Workflow lookingWorkflow() {
  Workflow w;
  w.name = "looking";
  w.lists = kLists;
  w.steps = {kTitle,
             {"2", kMainMenu},
             {"4", kFileMenu},
             {"2{Enter}", {10, 21, "Which file do you want to look at?  "}},
             {"{Enter}", {24, 19, "Press <Enter> to return to the main menu."}}};
  return w;
}

Workflow listingWorkflow() {
  Workflow w;
  w.name = "directory listing";
  w.lists = kLists;
  w.steps = {kTitle,
             {"2", kMainMenu},
             {"4", kFileMenu},
             {"{F1}", {10, 21, "Which file do you want to look at?  "}},
             {"{Esc}", kListingTitle},
             {"{Esc}", {10, 21, "Which file do you want to look at?  "}}};
  w.duringListing = true;
  return w;
}

Workflow testLoadingWorkflow() {
  Workflow w;
  w.name = "loading a test range";
  w.lists = kLists;
  w.steps = {kTitle,
             {"1", kMainMenu},
             {"1", kTestMenu},
             {"1{Enter}", kChooser},
             {"3{Enter}", {15, 22, "Enter ending file number: "}},
             {"{Esc}", {10, 25, "<1>  a multiple choice test?"}}};
  w.inTester = true;
  w.endsAt = ResumeAt::TestMenu;
  return w;
}

Workflow testListingWorkflow() {
  Workflow w;
  w.name = "directory listing in the tester";
  w.lists = kLists;
  w.steps = {kTitle,
             {"1", kMainMenu},
             {"1", kTestMenu},
             {"{F1}", kChooser},
             {"{Esc}", kListingTitle},
             {"{Esc}", kChooser}};
  w.inTester = true;
  w.duringListing = true;
  w.endsAt = ResumeAt::TestMenu;
  return w;
}

namespace {

// deck.tsv imported into list `number`, which is `target` in the folder.
Workflow importingWorkflow(const char* name, const char* number, const char* target, bool replace) {
  Workflow w;
  w.name = name;
  w.lists = kLists;
  w.lists["deck.tsv"] = kDeck;
  w.command = importCommand(number, replace);
  w.target = target;
  w.finishedTarget = importedList(w, w.target);
  return w;
}

}  // namespace

Workflow importingANewListWorkflow() {
  return importingWorkflow("importing a new list", "5", "RUSS5.DAT", false);
}

Workflow importingOverAListWorkflow() {
  return importingWorkflow("importing over a list", "2", "russ2.dat", true);
}

Workflow importStoppedBySignalWorkflow() {
  Workflow w;
  w.name = "importing over a list, stopped by a signal";
  w.lists = kLists;
  w.lists["deck.tsv"] = kDeck;
  w.command = importStoppedBySignal("2");
  w.target = "russ2.dat";
  w.finishedTarget = w.lists.at("russ2.dat");
  w.passingTarget = importedList(importingOverAListWorkflow(), "russ2.dat");
  return w;
}

}  // namespace quillow::testing

namespace quillow::testing {

Workflow importingASplitOverAListWorkflow() {
  Workflow w;
  w.name = "importing a split over a list";
  w.lists = kLists;
  // 401 short pairs: lists of 200, 200 and 1, each list's letters in another order.
  std::string deck;
  for (int k = 0; k < 401; ++k) deck += std::string(1, static_cast<char>('a' + k % 26)) + "\tд\n";
  w.lists["deck.tsv"] = deck;
  w.command = importCommand("3", true, true);
  w.finishedLists = importedLists(w, {"RUSS3.DAT", "RUSS4.DAT", "RUSS5.DAT"});
  return w;
}

Workflow undoingAKilledSplitWorkflow() {
  const Workflow split = importingASplitOverAListWorkflow();
  Workflow w;
  w.name = "undoing a killed split";
  w.lists = kLists;
  // Killed before RUSS5.DAT was named: list 3 written over, list 4 made.
  const std::string& old = kLists.at("RUSS3.DAT");
  const std::string list3 = *split.finishedLists.at("RUSS3.DAT");
  const std::string list4 = *split.finishedLists.at("RUSS4.DAT");
  const std::string list5 = *split.finishedLists.at("RUSS5.DAT");
  w.lists["RUSS3.DAT"] = list3;
  w.lists["RUSS4.DAT"] = list4;
  w.lists["QUILLOW.1.TMP"] = old;
  w.lists[kImportNoteName] =
      importNoteText({{"RUSS3.DAT", "QUILLOW.1.TMP", fingerprintOf(old), fingerprintOf(list3)},
                      {"RUSS4.DAT", "", {}, fingerprintOf(list4)},
                      {"RUSS5.DAT", "", {}, fingerprintOf(list5)}});
  w.command = [](Console& console) {
    recoverListsFolder(console);
    return true;
  };
  w.finishedLists = {{"RUSS3.DAT", old},
                     {"RUSS4.DAT", std::nullopt},
                     {"RUSS5.DAT", std::nullopt},
                     {"QUILLOW.1.TMP", std::nullopt},
                     {kImportNoteName, std::nullopt}};
  w.onlyFinished = true;
  return w;
}

}  // namespace quillow::testing
