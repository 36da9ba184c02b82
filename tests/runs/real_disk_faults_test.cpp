// Real disk faults: the program in a small tmpfs that is filled up, or made read-only, while
// every writing workflow runs; each shows its message and no list is left half written. And the
// real program started on a folder that was read-only before it began.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "console/errors.h"
#include "console/folder_lock.h"
#include "harness.h"
#include "small_disk.h"
#include "soak.h"
#include "terminal_tmux.h"

namespace quillow::testing {
namespace {

std::string record(const std::string& english, const std::string& russian) {
  return english + "," + russian + ",";
}

// The pair of number i as typed (English of three letters, Russian д а) and as stored.
std::string english(int i) {
  return std::string{'w', static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i % 26)};
}
std::string typedPair(int i) { return english(i) + "{Enter}{F3}a{Enter}{Enter}"; }
std::string storedPair(int i) {
  return record(english(i),
                "\x86"
                "a");
}

// The number of pairs 0..k-1 that `bytes` holds after `before`, or none when it is anything
// else (a pair cut short, another order, the old contents changed).
std::optional<int> pairsAdded(const std::string& before, const std::string& bytes, int most) {
  if (bytes.compare(0, before.size(), before) != 0 || bytes.size() < before.size())
    return std::nullopt;
  std::string expected = before;
  for (int k = 0; k <= most; ++k) {
    if (bytes == expected) return k;
    expected += storedPair(k);
  }
  return std::nullopt;
}

// Whether a screen shows `text` at row, column (text screen or graphics screen pixels).
bool shows(const ScreenView& view, int row, int column, const std::string& text) {
  if (view.mode == ScreenMode::TextScreen)
    return textAt(*view.text, row, column, static_cast<int>(text.size())) == text;
  return graphicsTextAt(*view.graphics, row, column, static_cast<int>(text.size())) == text;
}

// One run of the program with `keys`: how often each watched message stood on the screen
// when a key was asked for, and whether the pair entry (the graphics screen) came up.
struct WatchedRun {
  int diskFull = 0;
  int writeProtected = 0;
  bool graphicsSeen = false;
  bool editPromptSeen = false;
  ExitStatus status = ExitStatus::Normal;

  WatchedRun(TempFolder& folder, const std::string& keys) {
    ProgramRun program(folder);
    program.display().beforeKey = [this](const ScreenView& view) {
      if (shows(view, 9, 31, "Your disk is full.") &&
          shows(view, 11, 17, "Either delete some files or use another disk.")) {
        ++diskFull;
      }
      if (shows(view, 10, 27, "Your disk is write protected.") &&
          shows(view, 13, 29, "Press <Esc> to continue.")) {
        ++writeProtected;
      }
      if (view.mode == ScreenMode::GraphicsScreen) graphicsSeen = true;
      if (view.mode == ScreenMode::TextScreen &&
          shows(view, 10, 22, "Which file do you want to edit?")) {
        editPromptSeen = true;
      }
    };
    status = program.run(keys);
  }
};

// The list of a few hundred pairs that nearly fills its first page of the disk.
std::string nearlyFullPage() {
  std::string bytes;
  for (int i = 0; bytes.size() < 3900; ++i) bytes += record("old " + english(i), "Ko\x98");
  return bytes;
}

TEST(RealDiskFaults, AFullDiskShowsItsMessageAndListsHoldOnlyWholeConfirmedPairs) {
  SmallDisk disk("size=256k,nr_inodes=9,mode=0755");
  SKIP_UNLESS_MOUNTED(disk);
  TempFolder& folder = disk.folder();
  const std::string first = nearlyFullPage();
  folder.write("RUSS1.DAT", first);
  disk.fill(4096);  // one page free: the note each pair is appended behind takes it a while
  int messages = 0;

  // Adding to the list until the disk refuses: the pairs that went in are whole, in order,
  // and the first refused one is not there.
  constexpr int kPairs = 60;
  std::string keys = "{Enter}231{Enter}";
  for (int i = 0; i < kPairs; ++i) keys += typedPair(i);
  keys += "{Esc}{Esc}{Esc}";
  {
    const WatchedRun run(folder, keys);
    messages += run.diskFull;
    const std::optional<int> added = pairsAdded(first, folder.read("RUSS1.DAT"), kPairs);
    ASSERT_TRUE(added.has_value()) << "RUSS1.DAT is no longer its old pairs and whole new ones";
    ASSERT_TRUE(run.graphicsSeen) << "the pair entry never came up";
    // The page held a few more pairs; the next one found the disk full.
    EXPECT_GE(*added, 1);
    EXPECT_LT(*added, kPairs);
    EXPECT_GE(run.diskFull, 1);
  }
  const std::string afterAdding = folder.read("RUSS1.DAT");

  // New lists until the disk refuses a file or a pair: each is absent, empty or whole pairs.
  for (int n = 2; n <= 12; ++n) {
    SCOPED_TRACE("list " + std::to_string(n));
    const WatchedRun run(folder, "{Enter}21" + std::to_string(n) + "{Enter}{Enter}" + typedPair(0) +
                                     typedPair(1) + "{Esc}{Esc}{Esc}");
    messages += run.diskFull;
    const std::string name = "RUSS" + std::to_string(n) + ".DAT";
    if (folder.exists(name)) {
      EXPECT_TRUE(pairsAdded("", folder.read(name), 2).has_value()) << name;
    }
    EXPECT_EQ(folder.read("RUSS1.DAT"), afterAdding);
    if (run.diskFull > 0) break;
  }

  // Editing: deleting the first entry and finishing either rewrites the list whole or,
  // refused, leaves it exactly as it was.
  {
    const WatchedRun run(folder, "{Enter}221{Enter}df{Enter}{Esc}{Esc}{Esc}");
    EXPECT_TRUE(run.editPromptSeen);
    messages += run.diskFull;
    const std::string after = folder.read("RUSS1.DAT");
    const std::string firstRecord =
        afterAdding.substr(0, afterAdding.find(',', afterAdding.find(',') + 1) + 1);
    EXPECT_TRUE(after == afterAdding || after == afterAdding.substr(firstRecord.size()))
        << "the edited list is neither the old one nor the new one";
  }
  EXPECT_GE(messages, 1) << "the disk never showed itself full";
  for (const std::string& name : folder.names()) {
    if (name.rfind("RUSS", 0) == 0) {
      EXPECT_EQ(soak::listFault(folder.read(name)), "") << name;
    }
  }
}

TEST(RealDiskFaults, AWriteProtectedDiskRefusesEveryWritingWorkflowAndChangesNothing) {
  SmallDisk disk("size=256k,mode=0755");
  SKIP_UNLESS_MOUNTED(disk);
  TempFolder& folder = disk.folder();
  const std::string list = record("yes",
                                  "\x86"
                                  "a") +
                           record("no",
                                  "\x95"
                                  "e\x98");
  folder.write("RUSS1.DAT", list);
  ASSERT_TRUE(disk.makeReadOnly("size=256k,mode=0755")) << std::strerror(errno);
  const std::vector<std::string> before = folder.names();

  const struct {
    const char* name;
    std::string keys;
  } workflows[] = {
      {"new list", "{Enter}215{Enter}{Enter}" + typedPair(0)},
      {"add to", "{Enter}231{Enter}" + typedPair(0)},
      {"edit, delete one and finish", "{Enter}221{Enter}df{Enter}"},
  };
  for (const auto& workflow : workflows) {
    SCOPED_TRACE(workflow.name);
    const WatchedRun run(folder, workflow.keys + "{Esc}{Esc}{Esc}");
    EXPECT_GE(run.writeProtected, 1);
    EXPECT_EQ(run.status, ExitStatus::Normal);
    EXPECT_EQ(folder.read("RUSS1.DAT"), list);
    EXPECT_EQ(folder.names(), before);
  }
}

// On a read-only disk the folder's lock is still one lock: the lock file opened for reading
// where it exists, the folder itself where it cannot be made. Two holders exclude each other
// either way, and nothing is written.
TEST(RealDiskFaults, AReadOnlyFolderStillHasOneLock) {
  for (const bool lockFileThere : {false, true}) {
    SCOPED_TRACE(lockFileThere ? "with the lock file" : "without it");
    SmallDisk disk("size=256k,mode=0755");
    SKIP_UNLESS_MOUNTED(disk);
    TempFolder& folder = disk.folder();
    if (lockFileThere) folder.write(kFolderLockName, "");
    ASSERT_TRUE(disk.makeReadOnly("size=256k,mode=0755")) << std::strerror(errno);
    PosixHostFiles first(folder.path().string());
    PosixHostFiles second(folder.path().string());
    {
      const FolderLock held(first, HostLockKind::Exclusive, std::chrono::milliseconds(0));
      try {
        const FolderLock refused(second, HostLockKind::Shared, std::chrono::milliseconds(50));
        ADD_FAILURE() << "a second holder had the lock";
      } catch (const ErrorRaised& raised) {
        EXPECT_EQ(raised.number(), error::kFolderInUse);
      }
    }
    const FolderLock again(second, HostLockKind::Exclusive, std::chrono::milliseconds(0));
    EXPECT_EQ(namesIn(folder.path()).size(), 0u);
    EXPECT_EQ(std::filesystem::exists(folder.path() / kFolderLockName), lockFileThere);
  }
}

// Lists on a share, a CD or a teacher's folder: the program starts on a folder it cannot
// write, a list is looked at and tested, and a new list meets the write-protected message; the
// lists and export commands read it as well. Nothing in the folder changes.
TEST(RealDiskFaults, AFolderReadOnlyBeforeTheStartIsLookedAtAndTested) {
  SmallDisk disk("size=256k,mode=0755");
  SKIP_UNLESS_MOUNTED(disk);
  TempFolder& folder = disk.folder();
  std::string list;
  for (int i = 0; i < 4; ++i) list += storedPair(i);  // a self-test needs four pairs
  folder.write("RUSS1.DAT", list);
  ASSERT_TRUE(disk.makeReadOnly("size=256k,mode=0755")) << std::strerror(errno);
  const std::vector<std::string> before = folder.names();

  const std::string inFolder = "cd " + shellQuoted(folder.path().string()) + " && ";
  EXPECT_EQ(runCommand(inFolder + shellQuoted(QUILLOW_BINARY) + " lists 2>&1; echo status $?"),
            "1   4 pairs  waa = да\nstatus 0\n");
  EXPECT_EQ(runCommand(inFolder + shellQuoted(QUILLOW_BINARY) + " export 1 2>&1 | tail -1"),
            "wad\tда\n");
  // An import, which writes, is refused in words that name the folder in full.
  TempFolder decks;
  decks.write("deck.tsv", "yes\tда\n");
  EXPECT_EQ(
      runCommand(inFolder + shellQuoted(QUILLOW_BINARY) + " import " +
                 shellQuoted((decks.path() / "deck.tsv").string()) + " 2 2>&1; echo status $?"),
      "quillow: cannot write RUSS2.DAT in " + folder.path().string() +
          ": permission denied (write-protected); nothing written.\nstatus 74\n");

  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  // Looking at the list.
  ASSERT_TRUE(runSteps(tmux, {{"", "Press <Enter> to begin."},
                              {"Enter", "<2> do file management?"},
                              {"2", "<4> look at a word list?"},
                              {"4", "Which file do you want to look at?"},
                              {"1 Enter", "You are looking at Russ1.DAT"}}));
  EXPECT_NE(tmux.screen().find("wad"), std::string::npos) << tmux.screen();
  // A new list: the folder refuses its scratch file. Then a self-test of list 1: typed answers
  // from Russian to English, the first one wrong.
  ASSERT_TRUE(runSteps(tmux, {{"Enter", "<4> look at a word list?"},
                              {"1", "What number file do you want this file to be?"},
                              {"5 Enter", "The new file will be called   Russ5.DAT"},
                              {"Enter", "Your disk is write protected."},
                              {"Escape", "<4> look at a word list?"},
                              {"Escape", "<2> do file management?"},
                              {"1", "<3> go over missed vocabulary?"},
                              {"1", "Enter beginning file number:"},
                              {"1 Enter", "Enter ending file number:"},
                              {"1 Enter", "<2>  to type in the answers?"},
                              {"2", "<1> translate from Russian to English?"},
                              {"1", "Type your answer:   _"}}));
  tmux.sendText("zzz");
  ASSERT_TRUE(runSteps(tmux, {{"Enter", "The correct answer is:"}}));
  EXPECT_GE(tmux.waitForAny({"waa", "wab", "wac", "wad"}), 0) << tmux.screen();
  ASSERT_TRUE(runSteps(tmux, {{"Escape", "<3> change the type of test?"},
                              {"Escape", "<3> go over missed vocabulary?"},
                              {"Escape", "<2> do file management?"},
                              {"Escape", kExitMarker + "0"}}));
  EXPECT_EQ(folder.read("RUSS1.DAT"), list);
  EXPECT_EQ(folder.names(), before);
}

}  // namespace
}  // namespace quillow::testing
