// Pairs typed one after another on the entry and confirmation screens, and what the list
// file holds afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_fixture.h"
#include "typed_pairs.h"
#include "wordlists/pair_entry.h"

namespace quillow::testing {
namespace {

// Types whole runs of pairs through the entry and confirmation screens and compares the list file
// with the records expected. A test first opens the list on channel 1 and sets the entry mode,
// with makeList() or addTo(), because the entry writes to a channel that is already open. Then
// type() plays the keys from the start of the entry until they run out, leaving the last screen to
// be read. The change test opens no file and enters at its own starting place.
class PairEntryRunTest : public ::testing::Test {
 protected:
  // A list being made: the file created and open on channel 1, entry on a cleared screen.
  void makeList(const std::string& name) {
    // Output mode empties a file that exists, so a test can make the same list again and start
    // from no records.
    screen.console().OpenFile(name, FileMode::Output, 1);
    lists().entryMode = EntryMode::NewList;
    lists().listName = name;
  }
  void addTo(const std::string& name, const std::string& before) {
    // The earlier records must be in the file before it is opened, as append mode then writes
    // behind them.
    screen.folder().write(name, before);
    screen.console().OpenFile(name, FileMode::Append, 1);
    lists().entryMode = EntryMode::AddTo;
    lists().listName = name;
  }
  // Runs the entry from its start until the keys run out.
  void type(const std::string& keys) {
    screen.console().SetScreenMode(ScreenMode::TextScreen);
    screen.run(startWordPairEntry, keys);
  }
  // The screen mode is checked together with the text, since menu text alone does not prove that
  // the text screen is the one showing.
  bool showsFileMenu() {
    return screen.console().screenMode() == ScreenMode::TextScreen &&
           textAt(screen.text(), 9, 30, 25) == "<1> make a new word list?";
  }
  WordListState& lists() { return screen.state().wordLists; }
  ScreenSession screen;
};

TEST_F(PairEntryRunTest, EveryKindOfRussianKeyReachesTheFileAsTyped) {
  makeList("RUSS5.DAT");
  std::string keys;
  std::string expected;
  for (const TypedPair& pair : kEveryKind) {
    // The Enter added after each typed pair answers the save question.
    keys += typed(pair) + "{Enter}";
    expected += pair.record;
  }
  type(keys + "{Esc}");
  EXPECT_TRUE(showsFileMenu());
  EXPECT_EQ(screen.folder().read("RUSS5.DAT"), expected);
  // Leaving by Esc must also close the list's channel.
  EXPECT_FALSE(screen.console().files().IsOpen(1));
}

// Wherever the fourth pair is given up, nothing of it may reach the file, and the three pairs
// saved before it must stay.
TEST_F(PairEntryRunTest, EscWithAFourthPairOnScreenLeavesThreeRecords) {
  struct Case {
    const char* what;
    std::string fourth;
  };
  for (const Case& c : {Case{"on the confirmation", "d{Enter}o{Enter}{Esc}"},
                        Case{"in the Russian field", "d{Enter}o{Esc}{Esc}"},
                        Case{"in the English field", "d{Esc}"}}) {
    SCOPED_TRACE(c.what);
    makeList("RUSS6.DAT");
    // Each pair takes three Enters: one for the English field, one for the Russian field and one
    // to save.
    type("a{Enter}o{Enter}{Enter}b{Enter}e{Enter}{Enter}c{Enter}x{Enter}{Enter}" + c.fourth);
    EXPECT_TRUE(showsFileMenu());
    EXPECT_EQ(screen.folder().read("RUSS6.DAT"), "a,o,b,e,c,x,");
  }
}

TEST_F(PairEntryRunTest, NDropsThePairAndTheNextEntryShowsTheHeadingAgain) {
  makeList("Russ7.DAT");
  // The n comes right after the Enter that ends the Russian field, so it answers the save
  // question. The second pair is saved with Enter, and the keys run out on the next empty entry
  // screen.
  type("gone{Enter}{F3}{Enter}nkept{Enter}{F3}{Enter}{Enter}");
  EXPECT_EQ(graphicsTextAt(screen.graphics(), 2, 20, 38), "This file will be called:    Russ7.DAT");
  EXPECT_EQ(graphicsTextAt(screen.graphics(), 8, 40, 2), "_ ");
  // The list is still open on channel 1, so the entry can be started again just to leave it by
  // Esc.
  type("{Esc}");
  EXPECT_EQ(screen.folder().read("RUSS7.DAT"), "kept,\x86,");
}

// The new records must follow the old ones directly, without a separator, because the old text
// already ends in a comma.
TEST_F(PairEntryRunTest, AddingAppendsToTheRecordsAlreadyThere) {
  const std::string before =
      "no,\x95"
      "e"
      "\x98,";
  addTo("RUSS8.DAT", before);
  type(typed(kEveryKind[0]) + "{Enter}" + typed(kEveryKind[3]) + "{Enter}{Esc}");
  EXPECT_EQ(screen.folder().read("RUSS8.DAT"),
            before + kEveryKind[0].record + kEveryKind[3].record);
}

TEST_F(PairEntryRunTest, EveryConfirmedPairIsInTheFileWhenTheNextEntryShows) {
  makeList("RUSS9.DAT");
  std::vector<std::string> seen;  // the file each time a fresh English field waits for a key
  // The hook runs before each key is taken, so the file is read while its channel is still open. A
  // pair held back until closing would be missing from what is seen.
  screen.display().beforeKey = [&](const ScreenView& view) {
    // A snapshot is taken only on the graphics screen, with the English field empty and the four
    // cells of row 14 blank. This leaves out the keys typed within a pair.
    if (view.mode == ScreenMode::GraphicsScreen &&
        graphicsTextAt(*view.graphics, 8, 40, 2) == "_ " &&
        graphicsTextAt(*view.graphics, 14, 7, 4) == "    ") {
      seen.push_back(screen.folder().read("RUSS9.DAT"));
    }
  };
  type("a{Enter}o{Enter}{Enter}b{Enter}e{Enter}{Enter}{Esc}");
  // Three fresh entries are seen: before the first pair, after it and after the second.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a,o,", "a,o,b,e,"}));
}

// Words of 33 letters are one longer than the longest pair the confirmation is tested with. Too
// long a Russian word drops its English word as well, and Enter then begins a new pair; after too
// long an English word, Esc goes to the file menu. Pairs saved earlier are kept.
TEST_F(PairEntryRunTest, AnOverLongExpressionDropsThePairAndEnterStartsAfresh) {
  makeList("RUSS10.DAT");
  type("short{Enter}" + std::string(33, 'o') + "{Enter}fine{Enter}{F3}{Enter}{Enter}{Esc}");
  EXPECT_EQ(screen.folder().read("RUSS10.DAT"), "fine,\x86,");
  makeList("RUSS11.DAT");
  type("one{Enter}o{Enter}{Enter}" + std::string(33, 'a') + "{Esc}");
  EXPECT_TRUE(showsFileMenu());
  EXPECT_EQ(screen.folder().read("RUSS11.DAT"), "one,o,");
}

TEST_F(PairEntryRunTest, NDuringAChangeGivesTheFullSetUpWithoutHeadingAndWithTheEscHint) {
  lists().entryMode = EntryMode::Change;
  lists().listName = "Russ2.DAT";
  screen.clearGraphics();
  // The n refuses the changed pair, and the keys end on the entry screen drawn after it.
  screen.run(runWordPairEntryForChange, "ab{Enter}{F3}{Enter}n");
  const GraphicsScreen& pixels = screen.graphics();
  EXPECT_EQ(graphicsTextAt(pixels, 2, 1, 80), std::string(80, ' '));
  EXPECT_EQ(graphicsTextAt(pixels, 24, 12, 53),
            "        <Esc> = save file and go to main menu        ");
  EXPECT_EQ(graphicsTextAt(pixels, 8, 40, 3), "_  ");
  // The refused pair must not linger in the shared state, where a later step could take it for the
  // new one.
  EXPECT_EQ(lists().draft, WordPair{});
}

}  // namespace
}  // namespace quillow::testing
