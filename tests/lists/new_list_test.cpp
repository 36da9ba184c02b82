// Making a new word list and adding to one, up to the pair entry: the screens, the files made.
#include "wordlists/new_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "harness.h"
#include "kit/box_characters.h"
#include "word_list_fixture.h"
#include "wordlists/pair_entry.h"
#include "wordlists/records.h"
#include "wordlists/vocabulary_file.h"

namespace quillow::testing {
namespace {

const std::string kNewList = "{Enter}21";  // title, main menu "2", file menu "1"
// The "3" picks adding to a list in the file menu. Both key strings stop at the file-number
// prompt, so a test goes on with the number text and {Enter}.
const std::string kAddTo = "{Enter}23";

// The screens of a whole run, as they stood before each key.
struct ScreensOfRun {
  // The last entry is the screen that met the last key. What that key led to is read from the
  // program's console after the run.
  std::vector<TextScreen> screens;
  explicit ScreensOfRun(ProgramRun& run, const std::string& keys) {
    // The hook holds this object's address and stays set after the constructor, so the object must
    // not be copied away or destroyed while the same program could still take keys. Each screen is
    // copied because the view shows the live one.
    run.display().beforeKey = [this](const ScreenView& view) { screens.push_back(*view.text); };
    run.run(keys);
  }
};

TEST(NewList, NameConfirmationShowsTheNameAsFormed) {
  TempFolder folder;
  ProgramRun program(folder);
  // The keys run out at the confirmation, so the console still shows it. The x stays in the name
  // although "7x" reads as the number 7.
  program.run(kNewList + "7x{Enter}");
  const TextScreen& t = program.console().textScreen();
  EXPECT_EQ(t.cell(7, 12).character, box::kDoubleTopLeft);
  EXPECT_EQ(t.cell(14, 68).character, box::kDoubleBottomRight);
  EXPECT_EQ(textAt(t, 9, 19, 40), "The new file will be called   Russ7x.DAT");
  // The 40 characters above fill columns 19 to 58; these nine blanks reach up to the frame in
  // column 68.
  EXPECT_EQ(textAt(t, 9, 59, 9), std::string(9, ' '));
  EXPECT_EQ(textAt(t, 12, 33, 13), "Is that O.K.?");
  EXPECT_EQ(t.cell(9, 19).foreground, colour::kWhite);
  EXPECT_EQ(t.cell(9, 19).background, colour::kBlue);
  EXPECT_EQ(textAt(t, 24, 20, 38), " Press <Enter> for yes or <N> for no. ");
  EXPECT_EQ(t.cell(24, 20).foreground, colour::kBlack);
  EXPECT_EQ(t.cell(24, 20).background, colour::kCyan);
  EXPECT_EQ(t.border, colour::kBlack);
  EXPECT_FALSE(t.cursorVisible);
  EXPECT_EQ(textAt(t, 24, 1, 19), std::string(19, ' '));  // the F1 hint is gone
  // Forming the name makes no file; that waits for the answer.
  EXPECT_TRUE(folder.names().empty());
}

TEST(NewList, ConfirmationKeys) {
  const struct {
    std::string keys;
    std::string rowTen;  // what row 10 shows from column 16 afterwards
    std::vector<std::string> files;
  } cases[] = {
      {"{Enter}", "", {"RUSS1.DAT"}},
      {"n", "What number file do you want this file to be?     ", {}},
      {"N", "What number file do you want this file to be?     ", {}},
      {"{Esc}", "", {}},
      {"x{F1}{BS}", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TempFolder folder;
    ProgramRun program(folder);
    program.run(kNewList + "1{Enter}" + c.keys);
    const TextScreen& t = program.console().textScreen();
    // An empty rowTen means row 10 is not checked; for {Esc} and the ignored keys other rows tell
    // which screen is up.
    if (!c.rowTen.empty()) {
      EXPECT_EQ(textAt(t, 10, 16, static_cast<int>(c.rowTen.size())), c.rowTen);
    }
    if (c.keys == "{Esc}") {
      EXPECT_EQ(textAt(t, 9, 30, 25), "<1> make a new word list?");
    }
    if (c.keys == "x{F1}{BS}") {
      EXPECT_EQ(textAt(t, 12, 33, 13), "Is that O.K.?");
    }
    EXPECT_EQ(folder.names(), c.files);
    for (const std::string& name : c.files) EXPECT_EQ(folder.read(name), "");
  }
}

// The new list is made as a private scratch file and named: it must not stay private.
TEST(NewList, TheListMadeTakesTheUmasksMode) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    SCOPED_TRACE(mask);
    TempFolder folder;
    // The umask belongs to the whole process. It is put back before the first ASSERT, which could
    // return early and leave later tests with the changed mask.
    const mode_t old = ::umask(mask);
    {
      // The inner block ends the program while the mask under test still holds.
      ProgramRun program(folder);
      program.run(kNewList + "4{Enter}{Enter}");
    }
    ::umask(old);
    ASSERT_EQ(folder.names(), std::vector<std::string>{"RUSS4.DAT"});
    struct stat facts {};
    ASSERT_EQ(::stat((folder.path() / "RUSS4.DAT").c_str(), &facts), 0);
    // The masks 022 and 002 both give 0644, and 077 gives 0600. A file left at 0600 would
    // therefore pass under 077 but fail under the other two.
    EXPECT_EQ(facts.st_mode & 07777, 0644u & ~mask);
  }
}

TEST(NewList, SevenOhSevenAndOhOhSevenNameThreeFiles) {
  TempFolder folder;
  // The runs share one folder, so texts of equal value must not collide: the name takes the digits
  // as typed, not the number 7.
  for (const std::string text : {"7", "07", "007", "999"}) {
    ProgramRun program(folder);
    program.run(kNewList + text + "{Enter}{Enter}");
  }
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"RUSS007.DAT", "RUSS07.DAT", "RUSS7.DAT", "RUSS999.DAT"}));
}

// A taken name: the 58 screen; Esc gives a fresh prompt, E empties the old list.
TEST(NewList, TakenNameOffersANewNameOrTheErasedList) {
  const struct {
    std::string key;
    std::string list;
  } cases[] = {{"{Esc}", "yes,da,"}, {"E", ""}, {"e", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    TempFolder folder;
    folder.write("RUSS1.DAT", "yes,da,");
    ProgramRun program(folder);
    // The first {Enter} ends the number, the second confirms the name and brings up the message,
    // and the third is ignored there. The last recorded screen is thus the message as it met the
    // key under test.
    ScreensOfRun run(program, kNewList + "1{Enter}{Enter}{Enter}" + c.key);
    const TextScreen& message = run.screens.back();
    EXPECT_EQ(textAt(message, 8, 27, 25), "That file already exists.");
    EXPECT_EQ(textAt(message, 15, 21, 39), "and start a new one with the same name.");
    EXPECT_EQ(folder.read("RUSS1.DAT"), c.list);
    // The scratch file of the new list is taken away again: no file but the list is left.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS1.DAT"}));
    if (c.key == "{Esc}") {
      const TextScreen& t = program.console().textScreen();
      EXPECT_EQ(textAt(t, 10, 16, 50), "What number file do you want this file to be?     ");
      // The question's 45 characters fill columns 16 to 60, so the cursor stands one blank after
      // it. The trailing blanks compared above show that the earlier "1" is gone.
      EXPECT_EQ(t.cursorColumn, 62);
    }
  }
}

TEST(AddTo, MissingListShowsNoFileWithThatNumberAndCreatesNothing) {
  TempFolder folder;
  folder.write("RUSS1.DAT", "yes,da,");
  ProgramRun program(folder);
  // The second {Enter} meets the message and is ignored; {Esc} then returns to the file menu.
  ScreensOfRun run(program, kAddTo + "5{Enter}{Enter}{Esc}");
  const TextScreen& message = run.screens.back();
  EXPECT_EQ(textAt(message, 9, 24, 34), "There is no file with that number.");
  EXPECT_EQ(textAt(message, 12, 28, 24), "Press <Esc> to continue.");
  EXPECT_EQ(textAt(message, 8, 21, 37), std::string(37, ' '));
  EXPECT_EQ(textAt(program.console().textScreen(), 13, 30, 33),
            "<3> add to an existing word list?");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS1.DAT"});
}

// Both workflows end at the pair entry with the list open on channel 1, mode and name set.
TEST(WordListWorkflows, EndAtThePairEntryWithTheListOpen) {
  {
    DirectSession s;
    s.keys("7{Enter}{Enter}");
    // A workflow step returns the next place instead of calling it, so the test can walk the steps
    // one by one and stop before the pair entry itself runs.
    Place place = newList(s.session);
    EXPECT_EQ(place, Place{createNewList});
    place = place.run(s.session);
    EXPECT_EQ(place.run(s.session), Place{startWordPairEntry});
    EXPECT_EQ(s.state.wordLists.entryMode, EntryMode::NewList);
    // The name kept for the screen is in mixed case, while the file in the folder is RUSS7.DAT.
    EXPECT_EQ(s.state.wordLists.listName, "Russ7.DAT");
    EXPECT_FALSE(s.state.wordLists.numberPromptActive);
    // Writing a record proves that the channel is open on the right file. It is read back with no
    // close in between.
    writeRecord(s.console, kListChannel,
                WordPair{"yes",
                         "\x86"
                         "a"});
    EXPECT_EQ(s.folder.read("RUSS7.DAT"),
              "yes,\x86"
              "a,");
    EXPECT_EQ(s.folder.names(), std::vector<std::string>{"RUSS7.DAT"});
  }
  {
    DirectSession s;
    // The file's letter case differs from the RUSS7.DAT that the workflow forms, so the list must
    // be found whatever its case, and no second file made beside it is read below.
    s.folder.write("Russ7.DAT", "yes,da,");
    s.keys("7{Enter}");
    // Adding has no confirmation: one {Enter} and one step lead to the pair entry.
    EXPECT_EQ(addToList(s.session), Place{startWordPairEntry});
    EXPECT_EQ(s.state.wordLists.entryMode, EntryMode::AddTo);
    EXPECT_EQ(s.state.wordLists.listName, "RUSS7.DAT");
    EXPECT_FALSE(s.state.wordLists.numberPromptActive);
    EXPECT_FALSE(s.console.files().IsOpen(kExistenceTestChannel));
    writeRecord(s.console, kListChannel,
                WordPair{"no",
                         "\x95"
                         "e\x98"});
    // The new record follows the old one, so the list was opened for appending and not emptied.
    EXPECT_EQ(s.folder.read("Russ7.DAT"),
              "yes,da,no,\x95"
              "e\x98,");
  }
}

}  // namespace
}  // namespace quillow::testing
