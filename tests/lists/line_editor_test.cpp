// The pair entry screen: its set-ups, both fields, their keys and the over-long message.
#include <gtest/gtest.h>

#include <string>

#include "app/menus.h"
#include "kit/box_characters.h"
#include "kit/screen_text.h"
#include "russian_layout_keys.h"
#include "screen_fixture.h"
#include "wordlists/edit_hooks.h"
#include "wordlists/pair_confirmation.h"
#include "wordlists/pair_entry.h"

namespace quillow::testing {
namespace {

const std::string kEscHint = "        <Esc> = save file and go to main menu        ";
// Both prompts are 33 characters long. Printed from column 7 they end at column 39, so the English
// and the Russian field both start at column 40.
const std::string kEnglishPrompt = "Type English word or expression: ";
const std::string kRussianPrompt = "Type Russian word or expression: ";
// One cell more than the 32 characters a field may hold: columns 40 to 72. The last cell is where
// the cursor stands after the 32nd character, and where a 33rd is shown before it is refused.
const std::string kUnderline(33, static_cast<char>(box::kSingleHorizontal));

// Wraps a screen function in the type that step returns, so that the next place can be compared
// directly.
std::optional<Place> placeOf(Place::Run run) { return Place{run}; }

// Tests drive the screens in two ways. step runs one place and returns the place it leads to, or
// nullopt if the keys run out while it is still waiting; run follows the places from one to the
// next until the keys are used up.
class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lists().entryMode = EntryMode::NewList;
    lists().listName = "Russ1.DAT";
  }
  // The screen as the workflows hand it over: graphics, white on blue, cleared.
  std::optional<Place> enter(const std::string& keys) {
    // Clearing here lets a test call enter several times without finding the text of the call
    // before.
    screen.clearGraphics();
    return screen.step(runWordPairEntry, keys);
  }
  WordListState& lists() { return screen.state().wordLists; }
  const GraphicsScreen& pixels() { return screen.graphics(); }
  // Rows and columns count from 1, as on the screen, so the last column is 80 and column + length
  // may reach 81.
  std::string row(int r, int column = 1, int length = 80) {
    EXPECT_LE(column + length, 81) << "row " << r << " read past column 80";
    return graphicsTextAt(pixels(), r, column, length);
  }
  ScreenSession screen;
};

// Each round leaves old text on the graphics screen and then switches to text mode, so the start
// has to change the mode and also clear what was there. Entry goes on to the pair screen for a new
// or added-to list, and to startChange for a changed one.
TEST_F(LineEditorTest, StartSwitchesToABlueGraphicsScreenAndGoesOnByMode) {
  struct Case {
    EntryMode mode;
    Place::Run next;
  };
  for (const Case& c :
       {Case{EntryMode::NewList, runWordPairEntry}, Case{EntryMode::AddTo, runWordPairEntry},
        Case{EntryMode::Change, startChange}}) {
    screen.clearGraphics();
    printAt(screen.console(), 10, 10, "left over");
    screen.console().SetScreenMode(ScreenMode::TextScreen);
    lists().entryMode = c.mode;
    EXPECT_EQ(screen.step(startWordPairEntry), placeOf(c.next));
    EXPECT_EQ(screen.console().screenMode(), ScreenMode::GraphicsScreen);
    EXPECT_EQ(pixels().palette[0], colour::kBlue);
    EXPECT_EQ(screen.console().foreground(), colour::kWhite);
    EXPECT_EQ(row(10), std::string(80, ' '));
  }
}

// Old text is put on row 2 and on rows 20 to 25 first, so the checks show what the set-up erases
// as well as what it draws. No keys are given, so the step ends at the waiting English field with
// nullopt.
TEST_F(LineEditorTest, FullSetUpDrawsHeadingPanelEnglishFieldAndEscHint) {
  struct Case {
    EntryMode mode;
    int column;
    std::string heading;
  };
  const Case cases[] = {
      {EntryMode::NewList, 20, "This file will be called:    Russ1.DAT"},
      {EntryMode::AddTo, 22, "  You are adding to:   RUSS1.DAT"},
      {EntryMode::Change, 1, "kept"},  // no heading of its own: row 2 stays as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    lists().entryMode = c.mode;
    lists().listName = c.mode == EntryMode::AddTo ? "RUSS1.DAT" : "Russ1.DAT";
    screen.clearGraphics();
    printAt(screen.console(), 2, 1, "kept");
    for (int r = 20; r <= 25; ++r) printAt(screen.console(), r, 1, "old rows 20 to 25");
    EXPECT_EQ(screen.step(runWordPairEntry), std::nullopt);
    EXPECT_EQ(row(2, c.column, static_cast<int>(c.heading.size())), c.heading);
    if (c.mode != EntryMode::Change) {
      // The first column after the heading. For the new list it is 20 + 38 = 58, which leaves 81 -
      // 58 = 23 cells that must be blank to the end of the row.
      const int end = c.column + static_cast<int>(c.heading.size());
      EXPECT_EQ(inkOf(pixels(), 2, c.column, end - c.column), colour::kLightGrey);
      EXPECT_EQ(row(2, end, 81 - end), std::string(static_cast<std::size_t>(81 - end), ' '));
    }
    EXPECT_EQ(row(8, 7, 33), kEnglishPrompt);
    EXPECT_EQ(inkOf(pixels(), 8, 7, 33), colour::kLightCyan);
    EXPECT_EQ(row(9, 40, 33), kUnderline);
    EXPECT_EQ(inkOf(pixels(), 9, 6, 70), colour::kLightCyan);
    EXPECT_EQ(row(9, 73, 3), std::string(3, ' '));
    EXPECT_EQ(row(8, 40, 2), "_ ");
    EXPECT_EQ(graphicsCellAt(pixels(), 8, 40).foreground, colour::kWhite);
    // The Russian field must stay empty until the English one is finished with Enter.
    EXPECT_EQ(row(14, 6, 70), std::string(70, ' '));
    for (int r : {20, 21, 22, 23, 25}) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(row(24),
              std::string(11, ' ') + kEscHint + std::string(80 - 11 - kEscHint.size(), ' '));
    EXPECT_EQ(inkOf(pixels(), 24, 1, 80), colour::kLightGrey);
    // The bevelled panel: light outer top edge, black second attribute, background well.
    EXPECT_EQ(pixels().pixel(15, 40), 7);
    EXPECT_EQ(pixels().pixel(20, 44), 1);
    EXPECT_EQ(pixels().palette[2], ega::kBlack);
    EXPECT_EQ(pixels().pixel(615, 245), 2);
  }
}

// In a change, other screens have already filled rows 2 and 24, so this set-up must leave them
// standing while it clears both fields. "old english" covers columns 40 to 50; the cursor and
// eleven blanks show that none of it is left.
TEST_F(LineEditorTest, ShortSetUpLeavesRowsTwoAndTwentyFourAndErasesOldFields) {
  lists().entryMode = EntryMode::Change;
  screen.clearGraphics();
  printAt(screen.console(), 2, 24, "  You are editing:   Russ4.DAT");
  printAt(screen.console(), 24, 20, "Type in the replacement word or phrase.");
  printAt(screen.console(), 8, 40, "old english");
  printAt(screen.console(), 14, 40, "old russian");
  EXPECT_EQ(screen.step(runWordPairEntryForChange), std::nullopt);
  EXPECT_EQ(row(2, 24, 30), "  You are editing:   Russ4.DAT");
  EXPECT_EQ(row(24, 20, 39), "Type in the replacement word or phrase.");
  EXPECT_EQ(row(8, 7, 33), kEnglishPrompt);
  EXPECT_EQ(row(8, 40, 12), "_           ");
  EXPECT_EQ(row(14, 40, 12), std::string(12, ' '));
}

TEST_F(LineEditorTest, EnglishFieldTakesLettersAndEightMarksOnly) {
  // Refused: digits, ! , " + the function keys, Tab, arrows, Ctrl+Backspace, a keypad byte.
  EXPECT_EQ(enter("Ab z1!,\"+{F1}{Tab}{Left}{C-BS}{#200}.;'()-?Zy"), std::nullopt);
  // The thirteen accepted keys stand in the order typed, with no gap for a refused one, and the
  // cursor follows. The blank counts as one of the eight marks.
  EXPECT_EQ(row(8, 40, 16), "Ab z.;'()-?Zy_  ");
  EXPECT_EQ(inkOf(pixels(), 8, 40, 16), colour::kWhite);
  EXPECT_EQ(row(14, 6, 40), std::string(40, ' '));
}

TEST_F(LineEditorTest, EnterMovesToTheRussianFieldWithTheTemplate) {
  // Enter on an empty field does nothing.
  EXPECT_EQ(enter("{Enter}yes{Enter}"), std::nullopt);
  // The fourth cell held the cursor and must be blank again, since the cursor has moved on to row
  // 14.
  EXPECT_EQ(row(8, 40, 4), "yes ");
  EXPECT_EQ(row(14, 7, 33), kRussianPrompt);
  EXPECT_EQ(inkOf(pixels(), 14, 7, 33), colour::kLightCyan);
  EXPECT_EQ(row(15, 40, 33), kUnderline);
  EXPECT_EQ(row(14, 40, 2), "_ ");
  // The template has replaced the Esc hint on row 24.
  EXPECT_EQ(graphicsCellAt(pixels(), 24, 10).character, static_cast<char>(box::kSingleBottomLeft));
  EXPECT_EQ(row(24, 12, 3),
            boxChars({box::kSingleHorizontal, box::kSingleHorizontal, box::kSingleHorizontal}));
  EXPECT_TRUE(letterPictureAt(pixels(), 123, 281, 128));
  EXPECT_EQ(row(25, 1, 32), "Use the regular letter keys for:");
}

// The second Enter meets an empty Russian field and does nothing. Then F3 gives д, a gives а, (
// gives Ь, Shift+F10 Н, Shift+F1 Б, 1 gives п, ! gives П and m gives м; the arrow, the comma and
// the quote are refused. The blank at the end is part of the pair and must be stored.
TEST_F(LineEditorTest, RussianFieldEchoesEveryKindOfKeyAndHandsOnThePair) {
  const auto next = enter("yes{Enter}{Enter}{F3}a({S-F10}{Left},\"{S-F1}1!m {Enter}");
  EXPECT_EQ(next, placeOf(pairConfirmation));
  // д а Ь Н Б п П м and a blank, as stored.
  const std::string russian = storedRussian("даЬНБпПм ");
  EXPECT_EQ(lists().draft, (WordPair{"yes", russian}));
  // Nine stored bytes take nine cells, and the cursor takes the tenth.
  EXPECT_EQ(mixedTextAt(pixels(), 14, 40, 10), russian + "_");
  EXPECT_EQ(graphicsCellAt(pixels(), 14, 42).foreground, colour::kWhite);
}

// Backspace on an empty field has no effect, tried before the first letter, once more than there
// are letters, and at the start of the Russian field. There it does not go back to the English
// word, which stays "c".
TEST_F(LineEditorTest, BackspaceRemovesTheLastByteAndItsPicture) {
  EXPECT_EQ(enter("{BS}ab{BS}{BS}{BS}c{Enter}{BS}{F3}{F4}{BS}"), std::nullopt);
  EXPECT_EQ(row(8, 40, 2), "c ");
  EXPECT_EQ(mixedTextAt(pixels(), 14, 40, 3), storedRussian("д") + "_ ");
  EXPECT_TRUE(graphicsCellAt(pixels(), 14, 41).matched);  // the underline alone, no picture left
}

// The second Backspace finds the field empty, and typing goes on as usual. The stored byte of the
// Russian о is the plain letter o, so the draft can be written as "o".
TEST_F(LineEditorTest, BackspaceToEmptyLeavesTheUnderlineInTheFirstCell) {
  EXPECT_EQ(enter("x{Enter}{F3}{BS}{BS}o{Enter}"), placeOf(pairConfirmation));
  EXPECT_EQ(lists().draft, (WordPair{"x", "o"}));
}

TEST_F(LineEditorTest, ThirtyTwoBytesFinishAndTheThirtyThirdIsShownThenRefused) {
  const std::string full(32, 'a');
  EXPECT_EQ(enter(full + "{Enter}"), std::nullopt);
  EXPECT_EQ(row(14, 7, 33), kRussianPrompt);
  EXPECT_EQ(row(8, 40, 33), full + " ");

  // The 33rd character leads to the message by itself, without Enter. It is drawn first, at column
  // 72, with the cursor at 73 just past the underline.
  EXPECT_EQ(enter(full + "b"), placeOf(expressionTooLong));
  EXPECT_EQ(row(8, 72, 2), "b_");
  EXPECT_EQ(screen.display().keysLeft(), 0u);

  // The same limit in the Russian field, with a letter that comes from a function key. Since the
  // pair was never finished, the draft must still be empty.
  std::string letters;
  for (int i = 0; i < 33; ++i) letters += "{F1}";
  EXPECT_EQ(enter("x{Enter}" + letters), placeOf(expressionTooLong));
  EXPECT_TRUE(letterInCell(pixels(), 14, 72, static_cast<unsigned char>(storedLetter("б"))));
  EXPECT_EQ(row(14, 73, 1), "_");
  EXPECT_EQ(lists().draft, WordPair{});
}

// Esc depends on the field: from the English one it leaves for the file menu, from the Russian one
// it starts the pair again. Neither hands on what was typed, so the draft stays empty.
TEST_F(LineEditorTest, EscLeavesFromEnglishAndRestartsFromRussian) {
  EXPECT_EQ(enter("ab{Esc}"), placeOf(fileMenu));
  EXPECT_EQ(enter("ab{Enter}{F3}{Esc}"), placeOf(runWordPairEntry));
  EXPECT_EQ(lists().draft, WordPair{});
  // Through the place loop: the restart is a full set-up and the English text is gone.
  screen.clearGraphics();
  // Here the restart is really carried out: "yes" and its letter are dropped, "no" and н are typed
  // afresh, and the last Enter reaches the confirmation, whose question is then on row 14.
  screen.run(runWordPairEntry, "yes{Enter}{F3}{Esc}no{Enter}{F10}{Enter}");
  EXPECT_EQ(lists().draft, (WordPair{"no", storedRussian("н")}));
  EXPECT_EQ(row(14, 33, 13), "O.K. to save?");
}

// The letter, function key and blank are ignored; only the Enter after them moves on. It leads to
// startWordPairEntry and not straight to the pair screen, because this message is shown in text
// mode and the graphics screen must be set up again. Esc goes to the file menu.
TEST_F(LineEditorTest, OverLongMessageScreenAndItsKeys) {
  screen.clearGraphics();
  EXPECT_EQ(screen.step(expressionTooLong, "x{F1} {Enter}"), placeOf(startWordPairEntry));
  const TextScreen& text = screen.text();
  EXPECT_EQ(screen.console().screenMode(), ScreenMode::TextScreen);
  EXPECT_EQ(text.cell(8, 12).character, box::kDoubleTopLeft);
  EXPECT_EQ(text.cell(12, 67).character, box::kDoubleBottomRight);
  EXPECT_EQ(text.cell(13, 68).background, colour::kBlack);  // the shadow
  EXPECT_EQ(textAt(text, 10, 18, 44), "Your expression cannot exceed 32 characters.");
  EXPECT_EQ(text.cell(10, 18).foreground, colour::kWhite);
  EXPECT_EQ(text.cell(10, 18).background, colour::kBlue);
  EXPECT_EQ(textAt(text, 24, 28, 26), "Press <Enter> to continue.");
  EXPECT_EQ(text.cell(24, 28).foreground, colour::kBlack);
  EXPECT_EQ(text.cell(24, 28).background, colour::kCyan);
  EXPECT_EQ(text.cell(2, 2).background, colour::kCyan);
  EXPECT_EQ(screen.step(expressionTooLong, "{Esc}"), placeOf(fileMenu));
}

TEST_F(LineEditorTest, EnterOnTheOverLongMessageRestartsAFreshEntry) {
  lists().entryMode = EntryMode::AddTo;
  lists().listName = "RUSS3.DAT";
  screen.clearGraphics();
  // The 33 letters bring up the message without an Enter, so the one given here answers the
  // message. The new entry must keep the mode and the list's name, as its heading shows, but none
  // of the letters.
  screen.run(runWordPairEntry, std::string(33, 'q') + "{Enter}");
  EXPECT_EQ(screen.console().screenMode(), ScreenMode::GraphicsScreen);
  EXPECT_EQ(row(2, 22, 32), "  You are adding to:   RUSS3.DAT");
  EXPECT_EQ(row(8, 40, 34), "_" + std::string(33, ' '));
  EXPECT_EQ(row(14, 7, 40), std::string(40, ' '));
  EXPECT_EQ(pixels().palette[0], colour::kBlue);
}

}  // namespace
}  // namespace quillow::testing
