// The TestSetChooser and the loading of a range, with the 200 and 4 pair limits.
#include <gtest/gtest.h>

#include "kit/box_characters.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// Drives the program from the title screen to the chooser of list files and checks which number
// ranges it takes, refuses or cannot load. Tests write small lists into a temporary folder, put
// this key path before their own keys and read the screen where the run stops. An accepted range
// shows the menu of test kinds, a refused one an empty chooser, and a range with too many or too
// few pairs a message that leads back to the test menu. Each script runs in a fresh program, so no
// input carries over.
constexpr const char* kToChooser = "{Enter}11";

// The pairs are numbered from `from`, so lists loaded together can hold different words: 120 pairs
// from 1 and 80 from 121 give w1 to w200.
void writeList(const TempFolder& folder, const std::string& name, int pairs, int from = 1) {
  std::vector<WordPair> list;
  for (int i = from; i < from + pairs; ++i)
    list.push_back({"w" + std::to_string(i), "o" + std::to_string(i)});
  folder.write(name, listFile(list));
}

// The first field starts at column 51, after the 29 cells of its label. Row 15 must be blank too,
// since the question for the ending number appears there only after a beginning number is
// accepted.
bool showsEmptyChooser(const TextScreen& screen) {
  return textAt(screen, 3, 23, 30) == "Choose the files to be tested." &&
         textAt(screen, 10, 22, 29) == "Enter beginning file number: " &&
         textAt(screen, 10, 51, 4) == "    " && textAt(screen, 15, 22, 26) == std::string(26, ' ');
}

bool showsKindMenu(const TextScreen& screen) {
  return textAt(screen, 10, 25, 28) == "<1>  a multiple choice test?";
}

TEST(TestSetChooser, ScreenMatchesItsTable) {
  TempFolder folder;
  writeList(folder, "RUSS1.DAT", 4);
  ProgramRun run(folder);
  // The text has no Enter after it, so the field is seen while it is being typed.
  run.run(std::string(kToChooser) + "1.4");
  const TextScreen& screen = run.console().textScreen();
  EXPECT_EQ(textAt(screen, 3, 23, 30), "Choose the files to be tested.");
  EXPECT_EQ(textAt(screen, 24, 23, 32), "Press <F1> to see the directory.");
  EXPECT_EQ(screen.cell(3, 23).foreground, colour::kBlack);
  EXPECT_EQ(screen.cell(3, 23).background, colour::kCyan);
  EXPECT_EQ(screen.cell(8, 15).character, box::kDoubleTopLeft);
  EXPECT_EQ(screen.cell(19, 60).character, box::kDoubleBottomRight);
  EXPECT_EQ(textAt(screen, 10, 22, 32), "Enter beginning file number: 1.4");
  EXPECT_EQ(screen.cell(10, 51).foreground, colour::kWhite);
  EXPECT_EQ(screen.cell(10, 51).background, colour::kBlue);
  EXPECT_TRUE(screen.cursorVisible);
  // Three characters from column 51 leave the cursor at 54.
  EXPECT_EQ(screen.cursorColumn, 54);
  ProgramRun ending(folder);
  ending.run(std::string(kToChooser) + "1.4{Enter}1");
  // The shorter label is filled up with blanks, so this number also stands at column 51.
  EXPECT_EQ(textAt(ending.console().textScreen(), 15, 22, 30), "Enter ending file number:    1");
}

TEST(TestSetChooser, RefusedInputRedrawsTheChooserEmpty) {
  TempFolder folder;
  writeList(folder, "RUSS1.DAT", 4);
  writeList(folder, "RUSS3.DAT", 4);
  writeList(folder, "RUSS5.DAT", 4);
  // The fourth character of 1234 empties the chooser without waiting for Enter. A number is held
  // against the range before it is rounded: 0.6 would round to 1 and is still refused. An ending
  // number below the beginning, as in 5 and 3, is refused though both lists exist.
  const char* cases[] = {
      "0{Enter}", "1000{Enter}",  "x7{Enter}", "{Enter}",       "5{Enter}3{Enter}",
      "1234",     "1{Enter}1234", "12{Tab}",   "12{Right}",     "1{Enter}3{Up}",
      "{BS}",     "0.6{Enter}",   ".5{Enter}", "1{Enter}{C-a}", "1{Enter}{BS}",
  };
  for (const char* keys : cases) {
    ProgramRun run(folder);
    run.run(std::string(kToChooser) + keys);
    const TextScreen& screen = run.console().textScreen();
    EXPECT_TRUE(showsEmptyChooser(screen)) << keys << ": " << textAt(screen, 10, 22, 35);
  }
}

TEST(TestSetChooser, AcceptedRangesLoad) {
  TempFolder folder;
  // With only lists 2, 7 and 999 in the folder, a wrongly rounded number would look for a missing
  // file. Were 1.5 taken as 1 or 2.5 as 3, the range could not load.
  writeList(folder, "RUSS2.DAT", 4);
  writeList(folder, "RUSS7.DAT", 4);
  writeList(folder, "RUSS999.DAT", 4);
  const char* cases[] = {
      "7x{Enter}7{Enter}",        // 7x reads as 7
      "07{Enter}7.0{Enter}",      // list 7 is RUSS7.DAT however typed
      "1.5{Enter}2.5{Enter}",     // both round to 2, halves to even
      "2{BS}7{Enter} 7 {Enter}",  // Backspace, blanks ignored
      "999{Enter}999{Enter}",
  };
  for (const char* keys : cases) {
    ProgramRun run(folder);
    run.run(std::string(kToChooser) + keys);
    EXPECT_TRUE(showsKindMenu(run.console().textScreen())) << keys;
  }
}

// The folder holds no lists, so leaving must not depend on finding one.
TEST(TestSetChooser, EscInEitherFieldReturnsToTheTestMenu) {
  TempFolder folder;
  for (const char* keys : {"{Esc}", "1{Enter}{Esc}"}) {
    ProgramRun run(folder);
    run.run(std::string(kToChooser) + keys);
    EXPECT_EQ(textAt(run.console().textScreen(), 10, 29, 24), "<1> test yourself again?") << keys;
  }
}

TEST(TestSetChooser, TwoHundredPairsLoadAndTheTwoHundredAndFirstIsRefused) {
  TempFolder folder;
  // Lists 1 and 2 make exactly 200 pairs, the most that may be loaded, and the single pair of list
  // 3 is the first too many.
  writeList(folder, "RUSS1.DAT", 120);
  writeList(folder, "RUSS2.DAT", 80, 121);
  writeList(folder, "RUSS3.DAT", 1, 201);
  {
    ProgramRun run(folder);
    run.run(std::string(kToChooser) + "1{Enter}2{Enter}");
    EXPECT_TRUE(showsKindMenu(run.console().textScreen()));
  }
  // 201 pairs, and a list 4 that does not exist: the pairs beyond the 200th are never read.
  ProgramRun run(folder);
  // The message about the limit must win over the missing list 4, so loading has to stop at the
  // 201st pair and not go on to the next file.
  run.run(std::string(kToChooser) + "1{Enter}4{Enter}");
  const TextScreen& screen = run.console().textScreen();
  EXPECT_EQ(textAt(screen, 10, 17, 46), "You cannot test more than 200 words at a time.");
  EXPECT_EQ(textAt(screen, 24, 22, 36), "Press  <Esc>  to return to the menu.");
  EXPECT_EQ(screen.cell(24, 22).foreground, colour::kBlack);
  EXPECT_EQ(screen.cell(24, 22).background, colour::kCyan);
  EXPECT_EQ(screen.cell(10, 17).background, colour::kBlue);
  EXPECT_EQ(screen.cell(9, 13).character, box::kDoubleTopLeft);
  EXPECT_EQ(screen.cell(11, 67).character, box::kDoubleBottomRight);
  ProgramRun after(folder);
  // Enter and x do nothing on the message screen; only Esc goes on to the test menu.
  after.run(std::string(kToChooser) + "1{Enter}4{Enter}{Enter}x{Esc}");
  EXPECT_EQ(textAt(after.console().textScreen(), 10, 29, 24), "<1> test yourself again?");
  // The 200 pairs stay; no test was asked, and the results list nothing.
  ProgramRun results(folder);
  results.run(std::string(kToChooser) + "1{Enter}4{Enter}{Esc}2");
  EXPECT_EQ(textAt(results.console().textScreen(), 10, 22, 35),
            "There is no more missed vocabulary.");
}

// The minimum of 4 counts over the whole range and not for each list: lists of one pair each are
// too few from 1 to 3 and enough from 1 to 4.
TEST(TestSetChooser, TooFewPairsOverTheWholeRange) {
  TempFolder folder;
  for (int n = 1; n <= 4; ++n) writeList(folder, "RUSS" + std::to_string(n) + ".DAT", 1, n);
  ProgramRun run(folder);
  run.run(std::string(kToChooser) + "1{Enter}3{Enter}");
  const TextScreen& screen = run.console().textScreen();
  EXPECT_EQ(textAt(screen, 10, 20, 44), "You must have at least 4 words in your file.");
  EXPECT_EQ(textAt(screen, 24, 22, 36), "Press  <Esc>  to return to the menu.");
  EXPECT_EQ(screen.cell(9, 15).character, box::kDoubleTopLeft);
  EXPECT_EQ(screen.cell(11, 67).character, box::kDoubleBottomRight);
  ProgramRun four(folder);
  four.run(std::string(kToChooser) + "1{Enter}4{Enter}");
  EXPECT_TRUE(showsKindMenu(four.console().textScreen()));
}

TEST(TestSetChooser, LastRecordWithoutItsRussianFieldLoadsWithItEmpty) {
  TempFolder folder;
  // Seven fields make three pairs and a lone English word at the end of the file. It still counts
  // as a pair, which brings the list to the minimum of 4.
  folder.write("RUSS1.DAT", "yes,da,no,net,cat,kot,dog");
  std::vector<WordPair> pairs = {{"yes", "da"}, {"no", "net"}, {"cat", "kot"}, {"dog", ""}};
  TesterRun run(folder);
  TestUser user(pairs);
  // The simulated user answers everything correctly except the pair whose Russian side is empty.
  user.answerRight = [](const AskedQuestion& q) { return q.prompt != "dog"; };
  // The user is passed by reference, so the questions it records can be read from this object
  // after the run. A plain assignment would store a copy and leave this one empty.
  run.display().user = std::ref(user);
  run.run(std::string(kToChooser) + "1{Enter}1{Enter}22");
  // Stops the test at once if the number of questions is wrong, before the next check.
  ASSERT_EQ(user.asked.size(), 8u);
  EXPECT_EQ(user.allCombinationsSeen, 1);
}

}  // namespace
}  // namespace quillow::testing

namespace quillow::testing {
namespace {

// The directory can be called up from either field. Coming back drops what was typed, even a
// beginning number already accepted, and starts again at the first field.
TEST(TestSetChooser, FunctionKeyOneShowsTheDirectoryThenAnEmptyChooser) {
  TempFolder folder;
  writeList(folder, "RUSS1.DAT", 4);
  for (const char* keys : {"12{F1}", "1{Enter}2{F1}"}) {
    ProgramRun run(folder);
    run.run(std::string(kToChooser) + keys);
    EXPECT_EQ(textAt(run.console().textScreen(), 2, 3, 47),
              "Russian vocabulary files in this directory are:")
        << keys;
    ProgramRun back(folder);
    back.run(std::string(kToChooser) + keys + "{Esc}");
    EXPECT_TRUE(showsEmptyChooser(back.console().textScreen())) << keys;
  }
}

// With no list to show, the file-not-found screen takes the directory's place. Esc then leads to
// the test menu and not back to the chooser.
TEST(TestSetChooser, FunctionKeyOneWithoutListsShowsTheTestersFileNotFoundScreen) {
  TempFolder folder;
  ProgramRun run(folder);
  run.run(std::string(kToChooser) + "{F1}");
  const TextScreen& screen = run.console().textScreen();
  EXPECT_EQ(textAt(screen, 10, 21, 37), "You are trying to load a file that is");
  EXPECT_EQ(textAt(screen, 11, 25, 29), "not in the current directory.");
  ProgramRun back(folder);
  back.run(std::string(kToChooser) + "{F1}{Esc}");
  EXPECT_EQ(textAt(back.console().textScreen(), 12, 29, 30), "<2> look at your test results?");
}

}  // namespace
}  // namespace quillow::testing
