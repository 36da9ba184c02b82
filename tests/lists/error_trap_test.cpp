// The two error traps, the program's and the tester's: their screens, keys and resume places.
#include "kit/error_trap.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "app/menus.h"
#include "console/errors.h"
#include "kit/box_characters.h"
#include "selftest/tester_places.h"
#include "word_list_fixture.h"
#include "wordlists/new_list.h"
#include "wordlists/pair_entry.h"
#include "wordlists/records.h"
#include "wordlists/vocabulary_file.h"

namespace quillow::testing {
namespace {

// Calls the error traps directly with an error number and prepared keys, without running the menus
// around them. A known number must draw its message box, wait for an accepted key and return the
// place where the program resumes; an unknown one must be thrown on. The expected screens stand in
// tables of lines, and expectMessageScreen compares the whole inside of the box with them.
// DirectSession keeps a copy of the screen for each key waited for, which shows what the user saw
// while the trap was still running.
struct Line {
  int row, column;
  std::string text;
};

struct TrapCase {
  int number;
  // Error 53 has two screens, and this flag chooses between them: no vocabulary files at all when
  // set, no file with the typed number when clear.
  bool promptActive;
  int top, bottom;
  std::vector<Line> lines;
  // False means that the trap leaves the cursor showing, as it does for 53 away from the prompt.
  bool cursorHidden;
};

const std::vector<Line> kPrinterLines = {
    {7, 16, "Make sure that your printer is properly connected,"},
    {8, 22, "turned on, on line, and fed with paper."},
    {10, 20, "Whatever is wrong is a hardware problem."},
    {13, 25, "Press <Esc> to continue."}};

// The table is built on the first call and not at start-up, so kPrinterLines is complete when it
// is copied into three of the cases. Later calls return the same table.
const std::vector<TrapCase>& trapCases() {
  static const std::vector<TrapCase> cases = {
      {25, false, 4, 16, kPrinterLines, true},
      {57, false, 4, 16, kPrinterLines, true},
      {68, false, 4, 16, kPrinterLines, true},
      {53,
       true,
       6,
       15,
       {{8, 21, "There are no Russian vocabulary files"},
        {9, 27, "in the current directory."},
        {12, 28, "Press <Esc> to continue."}},
       true},
      {53,
       false,
       6,
       15,
       {{9, 24, "There is no file with that number."}, {12, 28, "Press <Esc> to continue."}},
       false},
      {58,
       false,
       6,
       18,
       {{8, 27, "That file already exists."},
        {11, 21, "Press <Esc> to choose a new file name."},
        {14, 22, "Press <E> to erase the existing file"},
        {15, 21, "and start a new one with the same name."}},
       true},
      {61,
       false,
       6,
       18,
       {{9, 31, "Your disk is full."},
        {11, 17, "Either delete some files or use another disk."},
        {15, 29, "Press <Esc> to continue"}},
       true},
      {70,
       true,
       6,
       18,
       {{10, 27, "Your disk is write protected."}, {13, 29, "Press <Esc> to continue."}},
       true},
      {71,
       false,
       6,
       18,
       {{9, 27, "The disk drive door is open"},
        {10, 39, "or"},
        {11, 23, "there is no disk in the disk drive."},
        {14, 29, "Press <Esc> to continue."}},
       true},
      {75,
       true,
       6,
       15,
       {{8, 18, "That name belongs to a folder, a link, a pipe"},
        {9, 24, "or a device, not to a plain file."},
        {12, 28, "Press <Esc> to continue."}},
       true},
      {78,
       false,
       6,
       18,
       {{8, 20, "Two files in the folder stand for that list,"},
        {9, 21, "their names differ only in letter case."},
        {11, 22, "Rename or remove one of them first."},
        {14, 28, "Press <Esc> to continue."}},
       true},
  };
  return cases;
}

// A message screen: the framed box of rows `top` to `bottom`, columns 12-68, with its shadow on
// the cyan screen, and inside it nothing but its lines, in white on blue.
void expectMessageScreen(const TextScreen& t, int top, int bottom, const std::vector<Line>& lines) {
  EXPECT_EQ(t.cell(top, 12).character, box::kDoubleTopLeft);
  EXPECT_EQ(t.cell(bottom, 68).character, box::kDoubleBottomRight);
  EXPECT_EQ(t.cell(bottom + 1, 70).background, colour::kBlack);
  EXPECT_EQ(t.cell(1, 1).background, colour::kCyan);
  int filledRows = 0;
  for (const Line& line : lines) {
    EXPECT_EQ(textAt(t, line.row, line.column, static_cast<int>(line.text.size())), line.text);
    EXPECT_EQ(t.cell(line.row, line.column).foreground, colour::kWhite);
    EXPECT_EQ(t.cell(line.row, line.column).background, colour::kBlue);
  }
  // Nothing else inside the box: each row holds only its border and its lines.
  for (int row = top + 1; row < bottom; ++row) {
    // The borders stand in columns 12 and 68, which leaves the 55 columns from 13 to 67. Column 13
    // is index 0, so a text at column 16 goes to index 3. Each line in the tables must fit between
    // the borders, or the string would grow.
    std::string expected(55, ' ');
    for (const Line& line : lines) {
      if (line.row == row)
        expected.replace(static_cast<std::size_t>(line.column - 13), line.text.size(), line.text);
    }
    filledRows += expected != std::string(55, ' ');
    EXPECT_EQ(textAt(t, row, 13, 55), expected) << "row " << row;
  }
  // A case with no lines would otherwise pass with an empty box.
  EXPECT_GT(filledRows, 0);
}

// A number the trap does not know is thrown on, the screen and the keys left as they were.
void expectUnknownNumbersThrownOn(const std::function<Place(Session&, int)>& trap,
                                  std::initializer_list<int> numbers) {
  for (int number : numbers) {
    SCOPED_TRACE(number);
    DirectSession s;
    s.console.SetColours(colour::kWhite, colour::kCyan);
    s.console.ClearScreen();
    s.console.PrintText("before");
    const auto lines = textLines(s.text());
    // The trap would accept this Esc if it waited for a key. That one key is still left afterwards
    // shows that it threw before asking for any.
    s.keys("{Esc}");
    EXPECT_THROW(trap(s.session, number), UnhandledError);
    EXPECT_EQ(textLines(s.text()), lines);
    EXPECT_EQ(s.display.keysLeft(), 1u);
  }
}

// Every screen on the text screen, every key but Esc ignored (Enter too), Esc to the file menu.
TEST(ErrorTrap, MessageScreensIgnoreOtherKeysAndResumeAtTheFileMenu) {
  for (const TrapCase& c : trapCases()) {
    SCOPED_TRACE("error " + std::to_string(c.number) + (c.promptActive ? " at a prompt" : ""));
    DirectSession s;
    s.state.wordLists.numberPromptActive = c.promptActive;
    // The cursor starts out visible, so that a hidden one at the end is the work of the trap.
    s.console.MoveCursor(1, 1, true);
    s.console.OpenFile("LIST.DAT", FileMode::Output, kListChannel);
    // These are seven keys, and the trap must pass over the first six. That holds for E on the
    // screen of error 58 too, although it names <E>: in this call Esc is what ends the wait.
    s.keys("{Enter}EyN{Up}{F1}{Esc}");
    const Place resume = programErrorTrap(s.session, c.number);
    EXPECT_EQ(resume, Place{fileMenu});
    EXPECT_EQ(s.display.keysLeft(), 0u);
    EXPECT_FALSE(s.console.files().IsOpen(kListChannel));
    EXPECT_FALSE(s.state.wordLists.numberPromptActive);
    ASSERT_EQ(s.before.size(), 7u);
    // This is the screen while the trap waited for Esc. It must equal the one before the first
    // key, so the ignored keys have drawn nothing.
    const TextScreen& t = s.before.back();
    EXPECT_EQ(textLines(t), textLines(s.before.front()));
    expectMessageScreen(t, c.top, c.bottom, c.lines);
    EXPECT_EQ(t.cursorVisible, !c.cursorHidden);
  }
}

// The trap keeps the active screen mode, so the same box and lines appear at the same rows and
// columns as on the text screen.
TEST(ErrorTrap, DrawsOnTheGraphicsScreenWhenThatIsActive) {
  DirectSession s;
  s.console.SetScreenMode(ScreenMode::GraphicsScreen);
  s.keys("{Esc}");
  EXPECT_EQ(programErrorTrap(s.session, error::kDiskFull), Place{fileMenu});
  EXPECT_EQ(s.console.screenMode(), ScreenMode::GraphicsScreen);
  const GraphicsScreen& g = s.console.graphicsScreen();
  EXPECT_EQ(graphicsTextAt(g, 9, 31, 18), "Your disk is full.");
  EXPECT_EQ(graphicsTextAt(g, 15, 29, 23), "Press <Esc> to continue");
  EXPECT_EQ(graphicsCellAt(g, 6, 12).character, static_cast<char>(box::kDoubleTopLeft));
  EXPECT_EQ(graphicsCellAt(g, 9, 31).foreground, colour::kWhite);
}

TEST(ErrorTrap, NumbersItDoesNotKnowEndTheProgramWithoutTouchingTheScreen) {
  expectUnknownNumbersThrownOn(trapError, {5, 52, 54, 55, 62, 0, 76});
}

// A name taken while a new list is made: Esc to a fresh prompt, E or e on with the list.
TEST(ErrorTrap, TakenNameResumesAtTheNewListOrGoesOnWithTheEmptiedList) {
  const struct {
    std::string key;
    Place resume;
  } cases[] = {{"{Esc}", Place{newList}},
               {"E", Place{openNewListForOutput}},
               {"e", Place{openNewListForOutput}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    DirectSession s;
    s.folder.write("RUSS1.DAT", "yes,da,");
    s.state.wordLists.listName = "Russ1.DAT";
    // The failed attempt comes first because it brings the session into the state in which the
    // name is found taken. The trap is then called with the matching number, as the program would
    // do after the throw.
    EXPECT_THROW(makeListFromScratchFile(s.session), ErrorRaised);
    s.keys("{Enter}x" + c.key);
    const Place resume = trapError(s.session, error::kFileAlreadyExists);
    EXPECT_EQ(resume, c.resume);
    EXPECT_EQ(s.display.keysLeft(), 0u);
    EXPECT_FALSE(s.state.wordLists.renamePending);
    // The old list is still whole even after E. The trap merely returns the place to go on from,
    // and the file is emptied when that place is run below.
    EXPECT_EQ(s.folder.read("RUSS1.DAT"), "yes,da,");
    EXPECT_EQ(s.folder.names(), (std::vector<std::string>{"RUSS1.DAT"}));
    if (resume == Place{openNewListForOutput}) {
      EXPECT_EQ(resume.run(s.session), Place{startWordPairEntry});
      EXPECT_TRUE(s.console.files().IsOpen(kListChannel));
      EXPECT_EQ(s.state.wordLists.entryMode, EntryMode::NewList);
      EXPECT_EQ(s.folder.read("RUSS1.DAT"), "");
      EXPECT_EQ(s.folder.names(), (std::vector<std::string>{"RUSS1.DAT"}));
    }
  }
}

// The tester's own screens, always on the text screen in the box of rows 6-18: every key but
// Esc ignored, Esc to the test menu, the files closed.
TEST(TesterErrorTrap, MessageScreensIgnoreOtherKeysAndResumeAtTheTestMenu) {
  const std::vector<Line> missing = {{10, 21, "You are trying to load a file that is"},
                                     {11, 25, "not in the current directory."},
                                     {15, 26, "Press  <Esc>  to continue."}};
  const struct {
    int number;
    std::vector<Line> lines;
  } cases[] = {
      {53, missing},
      {75, missing},
      {78,
       {{10, 20, "Two files in the folder stand for that list,"},
        {11, 21, "their names differ only in letter case."},
        {15, 26, "Press  <Esc>  to continue."}}},
      {71,
       {{9, 26, "The disk drive door is open"},
        {10, 39, "or"},
        {11, 25, "there is no disk in the drive."},
        {16, 26, "Press  <Esc>  to continue."}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("error " + std::to_string(c.number));
    DirectSession s;
    // The run starts on the graphics screen to show that this trap changes to the text screen,
    // unlike the program's own.
    s.console.SetScreenMode(ScreenMode::GraphicsScreen);
    s.console.MoveCursor(1, 1, true);
    s.console.OpenFile("LIST.DAT", FileMode::Output, kListChannel);
    s.keys("{Enter}Ex{F1}{Esc}");
    EXPECT_EQ(testerErrorTrap(s.session, c.number), Place{testMenu});
    EXPECT_EQ(s.display.keysLeft(), 0u);
    EXPECT_FALSE(s.console.files().IsOpen(kListChannel));
    EXPECT_EQ(s.console.screenMode(), ScreenMode::TextScreen);
    ASSERT_EQ(s.before.size(), 5u);
    const TextScreen& t = s.before.back();
    EXPECT_EQ(textLines(t), textLines(s.before.front()));
    expectMessageScreen(t, 6, 18, c.lines);
    EXPECT_FALSE(t.cursorVisible);
  }
}

TEST(TesterErrorTrap, NumbersItDoesNotKnowEndTheProgramWithoutTouchingTheScreen) {
  // Five of these, 25, 57, 58, 61 and 70, have a screen in the program's trap but none in the
  // tester's. The two traps must not share one table of numbers.
  expectUnknownNumbersThrownOn(testerErrorTrap, {5, 25, 57, 58, 61, 62, 70});
}

}  // namespace
}  // namespace quillow::testing
