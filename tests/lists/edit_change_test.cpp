// Changing entries while a list is edited, from the main menu: the replacement through the
// pair entry and its confirmation, N, Esc and the over-long message, and the file written.
#include <gtest/gtest.h>

#include "list_screens.h"

namespace quillow::testing {
namespace {

// Drives the whole program with typed keys, then checks the last screen and the bytes of the list
// file. Each run starts in a fresh folder holding one list, and kEditList1 goes in front of the
// keys to reach the review of list 1. There c opens the pair entry, which takes an English and a
// Russian text and asks for confirmation: Enter stores the replacement and moves on, n asks for
// the pair again, and Esc leaves for the file menu with the file as it was.
const std::vector<WordPair> kThreePairs = {kOne, kTwo, kThree};

// A replacement typed at the pair entry (English, Enter, Russian, Enter) and its record.
struct Replacement {
  // The keys stop before the confirmation, so that a case can answer it with {Enter}, n or {Esc}.
  std::string keys;
  WordPair pair;
};
// F3 types the letter stored as \x86, while a is stored as itself. The literal is split because a
// hex escape takes in all the hex digits after it, so \x86a would be read as one oversized
// character.
const Replacement kYes{"yes{Enter}{F3}a{Enter}",
                       {"yes",
                        "\x86"
                        "a"}};
const Replacement kNo{"no{Enter}{F10}eT{Enter}",
                      {"no",
                       "\x95"
                       "eT"}};
const Replacement kBig{"Big{Enter}{S-F2}{Enter}", {"Big", "\x83"}};

TEST(EditChange, ConfirmedReplacementsTakeTheEntrysPlace) {
  // The 33rd character brings up the over-long message by itself. The single {Enter} after it
  // therefore answers the message, and the next key already goes to the English field.
  const std::string tooLong(33, 'x');
  const struct {
    std::string name;
    std::string keys;  // from the first EditReview on
    std::vector<WordPair> after;
  } cases[] = {
      {"K, a change, F", "kc" + kYes.keys + "{Enter}f", {kOne, kYes.pair, kThree}},
      {"a change on every entry",
       "c" + kYes.keys + "{Enter}C" + kNo.keys + "{Enter}c" + kBig.keys + "{Enter}",
       {kYes.pair, kNo.pair, kBig.pair}},
      {"N, then a new replacement",
       "c" + kYes.keys + "n" + kNo.keys + "{Enter}f",
       {kNo.pair, kTwo, kThree}},
      {"Esc in the Russian field starts the pair again",
       "dc" + std::string("abc{Enter}{F3}{Esc}") + kBig.keys + "{Enter}f",
       {kBig.pair, kThree}},
      {"Enter on the over-long message starts the change again",
       "kc" + tooLong + "{Enter}" + kYes.keys + "{Enter}k",
       {kOne, kYes.pair, kThree}},
      {"an over-long Russian text",
       "c" + std::string("a{Enter}") + std::string(33, '1') + "{Enter}" + kNo.keys + "{Enter}f",
       {kNo.pair, kTwo, kThree}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("RUSS1.DAT", listBytes(kThreePairs));
    ProgramRun program(folder);
    RecordedRun run(program, kEditList1 + c.keys);
    EXPECT_EQ(textAt(*run.last.text, 12, 20, 41), "Press <Enter> to return to the main menu.");
    EXPECT_EQ(folder.read("RUSS1.DAT"), listBytes(c.after));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS1.DAT"});
  }
}

// The file is not touched before the review is finished, so Esc also loses earlier answers: in the
// first case the D on the second entry, in the second a change already confirmed. Esc in the
// Russian field is not among the cases, as it merely starts the pair again.
TEST(EditChange, EscAnywhereInAChangeDropsTheWholeEdit) {
  const struct {
    std::string name;
    std::string keys;
  } cases[] = {
      {"Esc on the confirmation", "kdc" + kYes.keys + "{Esc}"},
      {"Esc on the confirmation after a stored change",
       "c" + kYes.keys + "{Enter}c" + kNo.keys + "{Esc}"},
      {"Esc in the English field", "kc" + std::string("ab{Esc}")},
      {"Esc in the English field after N", "c" + kYes.keys + "n{Esc}"},
      {"Esc on the over-long message", "kc" + std::string(33, 'x') + "{Esc}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("RUSS1.DAT", listBytes(kThreePairs));
    ProgramRun program(folder);
    RecordedRun run(program, kEditList1 + c.keys);
    EXPECT_EQ(run.last.mode, ScreenMode::TextScreen);
    EXPECT_TRUE(isFileMenu(*run.last.text));
    EXPECT_EQ(folder.read("RUSS1.DAT"), listBytes(kThreePairs));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS1.DAT"});
  }
}

TEST(EditChange, TheChangeScreensRowsTwoAndTwentyFour) {
  const std::string heading = "  You are editing:   Russ1.DAT";
  const std::string prompt = "Type in the replacement word or phrase.";
  const std::string escHint = "        <Esc> = save file and go to main menu        ";
  const struct {
    std::string name;
    std::string keys;  // ending on the English field of the change
    bool heading;      // row 2 shows the heading and row 24 the replacement prompt, else
                       // row 2 is empty and row 24 holds the Esc hint
  } cases[] = {
      {"the start of the change", "kc", true},
      {"after the over-long message", "c" + std::string(33, 'x') + "{Enter}", true},
      {"after N on the confirmation", "c" + kYes.keys + "n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("RUSS1.DAT", listBytes(kThreePairs));
    ProgramRun program(folder);
    RecordedRun run(program, kEditList1 + c.keys);
    ASSERT_EQ(run.last.mode, ScreenMode::GraphicsScreen);
    const GraphicsScreen& g = *run.last.graphics;
    EXPECT_EQ(graphicsTextAt(g, 8, 7, 34), "Type English word or expression: _");
    if (c.heading) {
      // The full width is compared: 23 blanks, 30 characters of heading and 27 blanks make 80. The
      // heading itself begins with two blanks, so its first letter stands in column 26, where the
      // colour is read.
      EXPECT_EQ(graphicsTextAt(g, 2, 1, 80), std::string(23, ' ') + heading + std::string(27, ' '));
      EXPECT_EQ(graphicsCellAt(g, 2, 26).foreground, colour::kLightGrey);
      EXPECT_EQ(graphicsTextAt(g, 24, 1, 80), std::string(19, ' ') + prompt + std::string(22, ' '));
      EXPECT_EQ(graphicsCellAt(g, 24, 20).foreground, colour::kLightGrey);
    } else {
      EXPECT_EQ(graphicsTextAt(g, 2, 1, 80), std::string(80, ' '));
      EXPECT_EQ(graphicsTextAt(g, 24, 12, static_cast<int>(escHint.size())), escHint);
    }
  }
}

TEST(EditChange, TheReviewAfterAStoredChangeStandsOnAClearedScreen) {
  TempFolder folder;
  folder.write("RUSS1.DAT", listBytes(kThreePairs));
  ProgramRun program(folder);
  // The keys end once the change is stored, so the last screen is the review of the second entry.
  RecordedRun run(program, kEditList1 + "c" + kYes.keys + "{Enter}");
  ASSERT_EQ(run.last.mode, ScreenMode::GraphicsScreen);
  const GraphicsScreen& g = *run.last.graphics;
  EXPECT_EQ(graphicsTextAt(g, 8, 20, 20), "English:   two words");
  EXPECT_EQ(mixedTextAt(g, 12, 31, 4), kTwo.russian + " ");
  EXPECT_EQ(graphicsTextAt(g, 14, 31, 17), std::string(17, ' '));  // the save question is gone
  EXPECT_EQ(graphicsTextAt(g, 7, 31, 10), std::string(10, ' '));   // and the pair's outline
  EXPECT_EQ(graphicsTextAt(g, 24, 2, 8), "<K> = ke");
}

// A review covers 200 entries: c and 199 times k use them up, and the writer follows without an f.
// The 50 pairs behind them get no review but must still reach the file.
TEST(EditChange, AChangeInAListOfTwoHundredAndFiftyKeepsEveryOtherRecord) {
  std::vector<WordPair> pairs = numberedPairs(250);
  TempFolder folder;
  folder.write("RUSS1.DAT", listBytes(pairs));
  ProgramRun program(folder);
  RecordedRun run(program, kEditList1 + "c" + kYes.keys + "{Enter}" + std::string(199, 'k'));
  EXPECT_EQ(textAt(*run.last.text, 12, 20, 41), "Press <Enter> to return to the main menu.");
  pairs[0] = kYes.pair;
  EXPECT_EQ(folder.read("RUSS1.DAT"), listBytes(pairs));
}

}  // namespace
}  // namespace quillow::testing
