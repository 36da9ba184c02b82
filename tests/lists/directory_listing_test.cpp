// The vocabulary directory listing: its rows and columns, its pages, and no lists at all.
#include "wordlists/directory_listing.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "console/errors.h"
#include "harness.h"
#include "word_list_fixture.h"

namespace quillow::testing {
namespace {

const std::string kBlankRow(80, ' ');

// One entry is 18 columns: the stem filled to 8, the 4 of ".DAT" and 6 blanks. Four of them take
// 72 of a row's 80 columns, the width the paging test reads.
std::string entry(const std::string& stem) {
  std::string text = stem;
  text.resize(8, ' ');
  return text + ".DAT      ";
}

TEST(DirectoryListing, ShowsThreeListsOnRowFourAsEighteenColumnEntries) {
  DirectSession s;
  // The names are written out of order and in mixed case, and two do not belong in the listing.
  // The row must show capitals, sorted by character and not by number, so RUSS10 stands before
  // RUSS2. Empty files are listed as well.
  s.folder.write("RUSS2.DAT", "a,b,");
  s.folder.write("Russ1.DAT", "");
  s.folder.write("russ10.dat", "");
  s.folder.write("notes.txt", "");
  s.folder.write("RUSS1.TXT", "");
  s.keys("{Enter}x{F1}{Esc}");
  DirectoryListing(s.console);
  EXPECT_EQ(s.display.keysLeft(), 0u);  // every key before Esc was ignored
  // The screens in "before" are taken as each key is awaited, so the first shows the listing
  // before any key could change it.
  const TextScreen& t = s.before.front();
  EXPECT_EQ(textAt(t, 1, 1, 80), kBlankRow);
  EXPECT_EQ(textAt(t, 2, 1, 80),
            "  Russian vocabulary files in this directory are:" + std::string(31, ' '));
  EXPECT_EQ(textAt(t, 3, 1, 80), kBlankRow);
  // Three entries fill 54 columns, and the 26 blanks check that nothing follows them.
  EXPECT_EQ(textAt(t, 4, 1, 80),
            entry("RUSS1") + entry("RUSS10") + entry("RUSS2") + std::string(26, ' '));
  for (int row = 5; row <= 23; ++row) EXPECT_EQ(textAt(t, row, 1, 80), kBlankRow) << row;
  EXPECT_EQ(textAt(t, 24, 1, 80),
            std::string(27, ' ') + "Press <Esc> to continue." + std::string(29, ' '));
  EXPECT_EQ(textAt(t, 25, 1, 80), kBlankRow);
  EXPECT_EQ(t.cell(4, 1).foreground, colour::kBlack);
  EXPECT_EQ(t.cell(4, 1).background, colour::kCyan);
  EXPECT_EQ(t.cell(24, 28).foreground, colour::kBlack);
  EXPECT_FALSE(t.cursorVisible);
}

// More than 80 names page instead of scrolling: 80 names on rows 4-23, Enter for the rest.
TEST(DirectoryListing, PagesEightyNamesAtATime) {
  DirectSession s;
  for (int n = 1; n <= 85; ++n) {
    // Filling the number to three digits makes the order by name the same as by number, so the
    // name expected at each place can be counted out: 20 rows of 4 end with RUSS080 on row 23.
    const std::string digits = std::to_string(n);
    s.folder.write("RUSS" + std::string(3 - digits.size(), '0') + digits + ".DAT", "");
  }
  // The first Enter turns the page, the second and the x come on the last page, and Esc leaves.
  // Four keys give four screens, with the second page from index 1 on.
  s.keys("{Enter}{Enter}x{Esc}");
  DirectoryListing(s.console);
  EXPECT_EQ(s.display.keysLeft(), 0u);
  ASSERT_EQ(s.before.size(), 4u);
  const TextScreen& first = s.before[0];
  EXPECT_EQ(textAt(first, 2, 3, 47), "Russian vocabulary files in this directory are:");
  EXPECT_EQ(textAt(first, 4, 1, 72),
            entry("RUSS001") + entry("RUSS002") + entry("RUSS003") + entry("RUSS004"));
  EXPECT_EQ(textAt(first, 23, 1, 72),
            entry("RUSS077") + entry("RUSS078") + entry("RUSS079") + entry("RUSS080"));
  EXPECT_EQ(
      textAt(first, 24, 1, 80),
      std::string(18, ' ') + "Press <Enter> for more or <Esc> to continue." + std::string(18, ' '));
  EXPECT_EQ(textAt(first, 25, 1, 80), kBlankRow);
  const TextScreen& second = s.before[1];
  EXPECT_EQ(textAt(second, 2, 3, 47), "Russian vocabulary files in this directory are:");
  EXPECT_EQ(textAt(second, 3, 1, 80), kBlankRow);
  EXPECT_EQ(textAt(second, 4, 1, 72),
            entry("RUSS081") + entry("RUSS082") + entry("RUSS083") + entry("RUSS084"));
  // The 85th name stands alone, and the blanks after it show that no name of the first page is
  // left on the row.
  EXPECT_EQ(textAt(second, 5, 1, 80), entry("RUSS085") + std::string(62, ' '));
  EXPECT_EQ(textAt(second, 6, 1, 80), kBlankRow);  // the free-space line is wiped
  EXPECT_EQ(textAt(second, 24, 28, 24), "Press <Esc> to continue.");
  // Enter and other keys on the last page change nothing.
  EXPECT_EQ(textLines(s.before[3]), textLines(second));
}

TEST(DirectoryListing, NoListRaisesFileNotFound) {
  DirectSession s;
  s.folder.write("notes.txt", "");
  // FAIL records the failure and returns when the call comes back normally. The catch is needed to
  // look at the error's number, not just its type.
  try {
    DirectoryListing(s.console);
    FAIL() << "no error raised";
  } catch (const ErrorRaised& raised) {
    EXPECT_EQ(raised.number(), error::kFileNotFound);
  }
}

// F1 at the prompt of the whole program: without lists the two-line message, Esc to the menu.
TEST(DirectoryListing, FOneWithoutListsShowsTheTwoLineMessage) {
  TempFolder folder;
  ProgramRun run(folder);
  std::vector<TextScreen> screens;
  // Copies the screen at each key, since the program goes on drawing on its own. It must be set
  // before the run starts.
  run.display().beforeKey = [&](const ScreenView& view) { screens.push_back(*view.text); };
  run.run("{Enter}21{F1}{Enter}{Esc}");
  ASSERT_EQ(screens.size(), 6u);
  // The six keys are Enter, 2, 1, F1, Enter and Esc. Index 4 is the screen after F1 and index 5
  // the one after the next Enter, so the message must stay until Esc.
  for (const TextScreen& t : {screens[4], screens[5]}) {
    EXPECT_EQ(textAt(t, 8, 21, 37), "There are no Russian vocabulary files");
    EXPECT_EQ(textAt(t, 9, 27, 25), "in the current directory.");
    EXPECT_EQ(textAt(t, 12, 28, 24), "Press <Esc> to continue.");
  }
  // Esc is the last key, so the menu it leads to is in none of the kept screens and is read from
  // the console.
  EXPECT_EQ(textAt(run.console().textScreen(), 9, 30, 25), "<1> make a new word list?");
}

}  // namespace
}  // namespace quillow::testing
