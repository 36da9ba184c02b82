// The tester's menus, its error screens and the way in and out, from the main menu.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "kit/box_characters.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// Walks through the tester's menus, loading and error screens by key script and reads the text
// left on the screen when the keys run out. Most tests share the path from the main menu to the
// TestMenu given below and add the keys for their own screen. Lists come from small generated
// files, and a file layer that fails on demand stands in for a disk that isn't ready or can't be
// read. It also lets a test look at the screen in the middle of loading, before a file is opened.
constexpr const char* kToTestMenu = "{Enter}1";

struct Line {
  int row;
  int column;
  std::string text;
};

// Compares exactly as many cells as the text has, so whatever follows on the row goes unnoticed.
// Where the rest must be blank, the expected text carries the blanks itself, as in "main menu?
// ".
void expectLines(const Console& console, const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    EXPECT_EQ(cellsAt(console, line.row, line.column, static_cast<int>(line.text.size())),
              line.text)
        << "row " << line.row << ", column " << line.column;
  }
}

// Writes RUSS<number>.DAT with words that name their list and place: the third pair of list 2 is
// "w2x3" and "o3". The first words therefore differ between lists, while the second ones repeat.
void writeList(const TempFolder& folder, int number, int pairs, const std::string& tag = "w") {
  std::vector<WordPair> list;
  for (int i = 1; i <= pairs; ++i) {
    list.push_back(
        {tag + std::to_string(number) + "x" + std::to_string(i), "o" + std::to_string(i)});
  }
  folder.write("RUSS" + std::to_string(number) + ".DAT", listFile(list));
}

TEST(TesterMenus, TestMenuKindMenuAndDirectionMenuMatchTheirTables) {
  TempFolder folder;
  writeList(folder, 1, 4);
  {
    ProgramRun run(folder);
    run.run(kToTestMenu);
    const TextScreen& screen = run.console().textScreen();
    expectLines(run.console(), {{8, 19, "Do you want to"},
                                {10, 29, "<1> test yourself?"},
                                {12, 29, "<2> look at your test results?"},
                                {14, 29, "<3> go over missed vocabulary?"},
                                {16, 29, "<Esc> quit?"}});
    // The first wording ends in column 46. The later one, "test yourself again?", would reach
    // column 52, so these blanks show that it isn't used before the chooser has been seen.
    EXPECT_EQ(textAt(screen, 10, 47, 7), "       ");
    EXPECT_EQ(screen.cell(6, 12).character, box::kDoubleTopLeft);
    EXPECT_EQ(screen.cell(18, 68).character, box::kDoubleBottomRight);
    EXPECT_EQ(screen.cell(8, 19).foreground, colour::kWhite);
    EXPECT_EQ(screen.cell(8, 19).background, colour::kBlue);
    EXPECT_EQ(screen.cell(2, 2).background, colour::kCyan);
  }
  {
    ProgramRun run(folder);
    // In the chooser, 1 and Enter give the first list and 1 and Enter the last, so list 1 alone is
    // loaded and the menu for the kind of test comes up.
    run.run(std::string(kToTestMenu) + "11{Enter}1{Enter}");
    expectLines(run.console(), {{8, 15, "Do you want "},
                                {10, 25, "<1>  a multiple choice test?"},
                                {12, 25, "<2>  to type in the answers?"},
                                {14, 25, "<Esc>  to return to the main menu?   "}});
    EXPECT_EQ(run.console().textScreen().cell(17, 65).character, box::kDoubleBottomRight);
  }
  {
    ProgramRun run(folder);
    run.run(std::string(kToTestMenu) + "11{Enter}1{Enter}2");
    expectLines(run.console(), {{8, 15, "Do you want to"},
                                {10, 25, "<1> translate from Russian to English?"},
                                {12, 25, "<2> translate from English to Russian?"},
                                {14, 25, "<3> change the type of test?"},
                                {16, 25, "<Esc> return to the main menu?"}});
    EXPECT_EQ(run.console().textScreen().cell(18, 65).character, box::kDoubleBottomRight);
  }
}

TEST(TesterMenus, EscapesLeadToTheTestMenuAndOnlyItsEscLeavesTheTester) {
  TempFolder folder;
  writeList(folder, 1, 4);
  struct Case {
    std::string keys;
    std::string where;  // "test menu" or "main menu"
  } cases[] = {
      {"11{Enter}1{Enter}{Esc}", "test menu"},    // TestKindMenu
      {"11{Enter}1{Enter}1{Esc}", "test menu"},   // DirectionMenu
      {"11{Enter}1{Enter}13{Esc}", "test menu"},  // DirectionMenu, 3, TestKindMenu
      {"1{Esc}", "test menu"},                    // chooser
      {"{Esc}", "main menu"},
      {"1{Esc}{Esc}", "main menu"},
  };
  for (const Case& c : cases) {
    ProgramRun run(folder);
    run.run(kToTestMenu + c.keys);
    // One row settles which menu is shown, since option 2 stands on row 12 in both: from column 29
    // in the TestMenu and from column 30 in the main menu.
    const std::string line = textAt(run.console().textScreen(), 12, 29, 30);
    if (c.where == "test menu") {
      EXPECT_EQ(line, "<2> look at your test results?") << c.keys;
    } else {
      EXPECT_EQ(textAt(run.console().textScreen(), 12, 30, 23), "<2> do file management?")
          << c.keys;
    }
  }
}

TEST(TesterMenus, OptionOneIsWordedAgainOnceTheChooserWasShownEvenInALaterVisit) {
  TempFolder folder;
  ProgramRun run(folder);
  // No list is needed here: opening the chooser is enough to change the wording. The second Esc
  // leaves the tester and the last 1 enters it again, so the change has to outlive the visit.
  run.run(std::string(kToTestMenu) + "1{Esc}{Esc}1");
  EXPECT_EQ(textAt(run.console().textScreen(), 10, 29, 24), "<1> test yourself again?");
}

TEST(TesterMenus, MissingListShowsTheTestersFileNotFoundScreenAndEscLeadsToTheTestMenu) {
  TempFolder folder;
  writeList(folder, 1, 4);
  writeList(folder, 3, 4);
  ProgramRun run(folder);
  // Lists 1 to 3 are asked for and list 2 doesn't exist. The Enter and x after that must not
  // dismiss the error screen; only the Esc added in the second run does.
  run.run(std::string(kToTestMenu) + "11{Enter}3{Enter}{Enter}x");
  const Console& console = run.console();
  expectLines(console, {{10, 21, "You are trying to load a file that is"},
                        {11, 25, "not in the current directory."},
                        {15, 26, "Press  <Esc>  to continue."}});
  EXPECT_EQ(console.textScreen().cell(6, 12).character, box::kDoubleTopLeft);
  EXPECT_EQ(console.textScreen().cell(18, 68).character, box::kDoubleBottomRight);
  EXPECT_EQ(console.textScreen().cell(10, 21).background, colour::kBlue);
  EXPECT_EQ(console.textScreen().cell(3, 3).background, colour::kCyan);
  ProgramRun after(folder);
  after.run(std::string(kToTestMenu) + "11{Enter}3{Enter}{Enter}x{Esc}");
  EXPECT_EQ(textAt(after.console().textScreen(), 10, 29, 24), "<1> test yourself again?");
}

// Host files that fail one operation on one name, and can look at the screen when a name is
// opened.
class FaultyFiles : public PosixHostFiles {
 public:
  FaultyFiles(const TempFolder& folder) : PosixHostFiles(folder.path().string()) {}
  std::string failName;
  // Error codes with 0 for none. An open fails only if the name also equals failName, while a read
  // error goes by the number of lists opened so far.
  int openError = 0;
  int readError = 0;
  // Called before the open is tried or refused, so a test sees the screen exactly as loading left
  // it up to that file.
  std::function<void(const std::string&)> onOpen;
  int opened = 0;
  int closed = 0;
  std::set<int> lists;  // open handles of list files
  int open(const std::string& name, HostOpenMode mode, int& handle) override {
    // The callback has to come first. After the injected failure returns there would be no chance
    // left to look at the loading screen.
    if (onOpen) onOpen(name);
    if (name == failName && openError != 0) return openError;
    const int result = PosixHostFiles::open(name, mode, handle);
    // Only names starting with RUSS whose open succeeded are counted. Other files and refused
    // opens leave the counters alone, so opened and closed can be compared directly.
    if (result == 0 && name.rfind("RUSS", 0) == 0) {
      ++opened;
      lists.insert(handle);
    }
    return result;
  }
  int readAll(int handle, std::string& bytes) override {
    // Fails only while a list is read after exactly two lists have been opened, so the first list
    // loads normally and the error comes in the middle of loading.
    if (readError != 0 && opened == 2 && lists.count(handle) != 0) return readError;
    return PosixHostFiles::readAll(handle, bytes);
  }
  int close(int handle) override {
    // erase returns 1 only for a handle still in the set, so closing another file isn't counted.
    // Removing it here also keeps a handle number that is used again later from passing for a
    // list.
    if (lists.erase(handle) != 0) ++closed;
    return PosixHostFiles::close(handle);
  }
};

TEST(TesterMenus, DiskNotReadyDuringLoadingShowsItsScreenAfterTheRunningCount) {
  TempFolder folder;
  writeList(folder, 1, 3);
  writeList(folder, 2, 2);
  writeList(folder, 3, 2);
  FaultyFiles files(folder);
  files.failName = "RUSS3.DAT";
  files.openError = ENOMEDIUM;
  TesterRun run(files);
  std::string loadingLine;
  std::string countCells;
  // Lists 1 and 2 are complete when RUSS3.DAT is asked for, so the running count must be 3 + 2 =
  // 5. If that open never came, both strings would stay empty and the checks below would fail.
  files.onOpen = [&](const std::string& name) {
    if (name != "RUSS3.DAT") return;
    loadingLine = textAt(run.console().textScreen(), 10, 32, 11);
    countCells = textAt(run.console().textScreen(), 10, 45, 3);
  };
  run.run(std::string(kToTestMenu) + "11{Enter}3{Enter}");
  EXPECT_EQ(loadingLine, "loading... ");
  EXPECT_EQ(countCells, " 5 ");
  expectLines(run.console(), {{9, 26, "The disk drive door is open"},
                              {10, 39, "or"},
                              {11, 25, "there is no disk in the drive."},
                              {16, 26, "Press  <Esc>  to continue."}});
}

TEST(TesterMenus, AnErrorNoTrapKnowsEndsTheProgramCleanly) {
  TempFolder folder;
  writeList(folder, 1, 2);
  writeList(folder, 2, 2);
  FaultyFiles files(folder);
  files.readError = EIO;  // the second list cannot be read: error 57
  TesterRun run(files);
  EXPECT_EQ(run.run(std::string(kToTestMenu) + "11{Enter}2{Enter}{Esc}"),
            ExitStatus::UnhandledError);
  EXPECT_EQ(run.message(), "Quillow ended on error 57.");
  EXPECT_EQ(run.message().find('\n'), std::string::npos);
  // Both lists must be closed, including the one whose read failed. Equal counts show that the
  // error path doesn't leave a handle open.
  EXPECT_EQ(files.opened, 2);
  EXPECT_EQ(files.closed, 2);
  EXPECT_EQ(run.display().restores(), 1);
  EXPECT_EQ(run.display().keysLeft(), 1u);  // the Esc was never read
  // Nothing of the failed screen was touched: the loading notice is still there.
  EXPECT_EQ(textAt(run.console().textScreen(), 10, 32, 10), "loading...");
}

TEST(TesterMenus, EscTypedAheadDuringLoadingIsSeenAfterThePairBeingRead) {
  TempFolder folder;
  writeList(folder, 1, 3);
  writeList(folder, 2, 3);
  FaultyFiles files(folder);
  TesterRun run(files);
  // Both lists are requested, yet Esc takes effect while the first is being read. Loading checks
  // for the key between pairs, so it gives up long before the second file.
  run.run(std::string(kToTestMenu) + "11{Enter}2{Enter}{!}{Esc}");
  EXPECT_EQ(textAt(run.console().textScreen(), 10, 29, 24), "<1> test yourself again?");
  EXPECT_EQ(files.opened, 1);  // the second list was never opened
  // The pair read stays, the remaining counts stay as they were (0): the results list nothing.
  TesterRun again(folder);
  again.run(std::string(kToTestMenu) + "11{Enter}2{Enter}{!}{Esc}2");
  EXPECT_EQ(textAt(again.console().textScreen(), 10, 22, 35),
            "There is no more missed vocabulary.");
}

TEST(TesterMenus, SeedComesFromTheSecondOfTheMinute) {
  TempFolder folder;
  std::vector<WordPair> pairs;
  for (int i = 1; i <= 12; ++i)
    pairs.push_back({"word" + std::to_string(i), "o" + std::to_string(i)});
  folder.write("RUSS1.DAT", listFile(pairs));
  // Runs a whole typed test of both directions at the given time of day and returns the prompts in
  // the order asked. The user treats each run alike, so a difference in order can come only from
  // the seed.
  auto questionOrder = [&](int secondsOfDay) {
    TesterRun run(folder, secondsOfDay);
    TestUser user(pairs);
    run.display().user = std::ref(user);
    run.run(std::string(kToTestMenu) + "11{Enter}1{Enter}22");
    std::vector<std::string> order;
    for (const AskedQuestion& q : user.asked) order.push_back(q.prompt);
    EXPECT_EQ(order.size(), 24u);  // both directions
    return order;
  };
  // The first two times differ in hour and minute but share second 7: 43507 and 35947 both leave 7
  // when divided by 60. The third is one second later, leaves 8 and must give another order. With
  // twelve pairs per direction, two seeds are very unlikely to agree by chance.
  const auto first = questionOrder(12 * 3600 + 5 * 60 + 7);
  EXPECT_EQ(questionOrder(9 * 3600 + 59 * 60 + 7), first);
  EXPECT_NE(questionOrder(12 * 3600 + 5 * 60 + 8), first);
}

}  // namespace
}  // namespace quillow::testing
