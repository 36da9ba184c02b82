// Failing writes and opens end to end, and the list loader's count, Esc and records.
#include <gtest/gtest.h>

#include "app/menus.h"
#include "console/errors.h"
#include "harness.h"
#include "kit/box_characters.h"
#include "word_list_fixture.h"
#include "wordlists/records.h"
#include "wordlists/vocabulary_file.h"

namespace quillow::testing {
namespace {

// Stands for the pair confirmation: writes pairs to the open list until one fails.
Place writeFivePairs(Session& session) {
  for (int i = 0; i < 5; ++i) writeRecord(session.console, kListChannel, WordPair{"yes", "da"});
  return kEndProgram;
}

Place openListThenWrite(Session& session) {
  session.wordLists.listName = "Russ1.DAT";
  session.console.OpenFile("Russ1.DAT", FileMode::Output, kListChannel);
  return Place{writeFivePairs};
}

// A write that fails part-way leaves the list at its last whole record; the matching screen
// follows and Esc leads to the file menu with every file closed.
TEST(ListFiles, FailedWriteKeepsWholeRecordsAndShowsItsScreen) {
  const struct {
    int hostError;
    int row, column;
    std::string text;
  } cases[] = {
      {ENOSPC, 9, 31, "Your disk is full."},
      {EROFS, 10, 27, "Your disk is write protected."},
      {ENOMEDIUM, 9, 27, "The disk drive door is open"},
      {EIO, 7, 16, "Make sure that your printer is properly connected,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DirectSession s;
    // The third record's write (each record's is the second write: the append's note first).
    s.files.failOperation(FileOperation::Write, 6, c.hostError);
    s.files.setBytesBeforeWriteFailure(4);  // "yes," reaches the disk before the failure
    s.keys("{Enter}{Esc}");
    EXPECT_THROW(runPlaces(Place{openListThenWrite}, s.session), ProgramExit);
    EXPECT_EQ(s.folder.read("RUSS1.DAT"), "yes,da,yes,da,");
    ASSERT_EQ(s.before.size(), 2u);  // Enter (ignored) and Esc, both on the message
    EXPECT_EQ(textAt(s.before[0], c.row, c.column, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(textAt(s.text(), 9, 30, 25), "<1> make a new word list?");
    EXPECT_FALSE(s.console.files().IsOpen(kListChannel));
  }
}

// An open that fails while a list is made shows its screen and creates no list.
TEST(ListFiles, FailedCreationShowsItsScreenAndLeavesNoList) {
  const struct {
    std::string failing;
    int hostError;
    int row, column;
    std::string text;
  } cases[] = {
      {"the scratch file", EROFS, 10, 27, "Your disk is write protected."},
      {"the scratch file", ENOSPC, 9, 31, "Your disk is full."},
      {"RUSS1.DAT", ENXIO, 10, 20, "Whatever is wrong is a hardware problem."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing + " " + c.text);
    TempFolder folder;
    PosixHostFiles folderFiles(folder.path().string());
    FaultInjectingFiles files(folderFiles);
    ProgramRun program(files);
    std::vector<TextScreen> screens;
    program.display().beforeKey = [&](const ScreenView& view) {
      // The fault is armed as Enter is handed to the NameConfirmation: the first open after
      // it is the scratch file's, the second the list's.
      if (textAt(*view.text, 12, 33, 13) == "Is that O.K.?") {
        const std::size_t opens = files.operationCount(FileOperation::Open);
        files.failOperation(FileOperation::Open, opens + (c.failing == "the scratch file" ? 1 : 2),
                            c.hostError);
      }
      screens.push_back(*view.text);
    };
    program.run("{Enter}211{Enter}{Enter}{Esc}");
    EXPECT_TRUE(files.faultStruck());
    EXPECT_EQ(textAt(screens.back(), c.row, c.column, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(textAt(program.console().textScreen(), 9, 30, 25), "<1> make a new word list?");
    // A failed scratch file leaves nothing; a failed opening leaves the new list empty.
    const std::vector<std::string> left = c.failing == "the scratch file"
                                              ? std::vector<std::string>{}
                                              : std::vector<std::string>{"RUSS1.DAT"};
    EXPECT_EQ(folder.names(), left);
    if (!left.empty()) {
      EXPECT_EQ(folder.read("RUSS1.DAT"), "");
    }
  }
}

TEST(ListLoader, ReadsEveryRecordUnderACount) {
  std::string many;
  for (int i = 0; i < 250; ++i) many += "w" + std::to_string(i) + ",r,";
  const struct {
    std::string bytes;
    int count;
    std::string countText;
    WordPair last;
  } cases[] = {
      {"", 0, "   ", {}},
      {"yes,\x86"
       "a,no,\x95"
       "e\x98,",
       2,
       " 2 ",
       {"no",
        "\x95"
        "e\x98"}},
      {" a b ,c ,\r\n", 1, " 1 ", {"a b", "c"}},
      {"yes,da,no", 2, " 2 ", {"no", ""}},  // a missing last Russian field reads empty
      {many, 250, " 250 ", {"w249", "r"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    DirectSession s;
    s.folder.write("RUSS12.DAT", c.bytes);
    s.state.wordLists.numberText = "12";
    s.state.wordLists.numberPromptActive = true;
    s.console.SetScreenMode(ScreenMode::GraphicsScreen);
    ASSERT_TRUE(loadList(s.session));
    EXPECT_EQ(s.console.screenMode(), ScreenMode::TextScreen);
    EXPECT_FALSE(s.state.wordLists.numberPromptActive);
    EXPECT_EQ(s.state.wordLists.listName, "Russ12.DAT");
    EXPECT_EQ(s.state.wordLists.loaded.count(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(s.state.wordLists.loaded.pairs.back(), c.last);
    }
    const TextScreen& t = s.text();
    EXPECT_EQ(t.cell(9, 28).character, box::kDoubleTopLeft);
    EXPECT_EQ(t.cell(11, 50).character, box::kDoubleBottomRight);
    EXPECT_EQ(textAt(t, 10, 31, 10), "loading...");
    EXPECT_EQ(textAt(t, 10, 42, static_cast<int>(c.countText.size())), c.countText);
    EXPECT_EQ(t.cell(10, 42).background, colour::kBlue);
    EXPECT_FALSE(t.cursorVisible);
    EXPECT_FALSE(s.console.files().IsOpen(kListChannel));
  }
}

TEST(ListLoader, EscTypedAheadStopsTheLoadOtherKeysAreIgnored) {
  DirectSession s;
  s.folder.write("RUSS3.DAT", "a,b,c,d,e,f,");
  s.state.wordLists.numberText = "3";
  s.state.wordLists.loaded.pairs = {WordPair{"old", "list"}};
  s.keys("{!}x{!}{Esc}");
  EXPECT_FALSE(loadList(s.session));
  EXPECT_EQ(s.display.keysLeft(), 0u);
  EXPECT_EQ(textAt(s.text(), 10, 42, 3), " 1 ");  // Esc came with the second record
  EXPECT_EQ(s.state.wordLists.loaded.pairs, (std::vector<WordPair>{{"old", "list"}}));
  EXPECT_FALSE(s.console.files().IsOpen(kListChannel));

  DirectSession keyed;
  keyed.folder.write("RUSS3.DAT", "a,b,c,d,");
  keyed.state.wordLists.numberText = "3";
  keyed.keys("{!}x{!}y{Esc}");
  EXPECT_TRUE(loadList(keyed.session));
  EXPECT_EQ(keyed.state.wordLists.loaded.count(), 2);
  EXPECT_EQ(keyed.display.keysLeft(), 1u);  // Esc waits: it was not typed ahead
}

TEST(ListLoader, MissingListRaisesFileNotFound) {
  DirectSession s;
  s.state.wordLists.numberText = "4";
  try {
    loadList(s.session);
    FAIL() << "no error raised";
  } catch (const ErrorRaised& raised) {
    EXPECT_EQ(raised.number(), error::kFileNotFound);
  }
  EXPECT_TRUE(s.folder.names().empty());
}

}  // namespace
}  // namespace quillow::testing
