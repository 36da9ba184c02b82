// The pair confirmation: its joined outline, the save question, its keys and the record.
#include "wordlists/pair_confirmation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "app/menus.h"
#include "console/errors.h"
#include "kit/box_characters.h"
#include "screen_fixture.h"
#include "wordlists/edit_hooks.h"
#include "wordlists/pair_entry.h"

namespace quillow::testing {
namespace {

// Runs the pair confirmation screen alone with scripted keys and checks what it draws, where it
// goes next and what it leaves in the list file. The fixture's confirm() puts a pair and an entry
// mode into the shared word list state, runs one step and returns the next place, or nothing when
// the keys run out while the question still waits. Layout tests then read the graphics screen
// against an outline built here cell by cell. Saving tests first open a list on channel 1, since
// the record goes to that channel, and the last two make the disk fail under it.
std::optional<Place> placeOf(Place::Run run) { return Place{run}; }

// A negative count gives an empty string; cast straight to size_t it would ask for a huge one.
std::string cells(int code, int count) {
  return std::string(static_cast<std::size_t>(std::max(0, count)), static_cast<char>(code));
}

// The outline's rows 7-11 from column 31 to column 38 + the longer length, as the table of
// the screen gives them row by row.
std::vector<std::string> expectedOutline(const WordPair& pair) {
  const int le = static_cast<int>(pair.english.size());
  const int lr = static_cast<int>(pair.russian.size());
  // Two borders and three blanks on each side of the word make the 8. Lengths 3 and 5 give 13
  // cells, columns 31 to 43.
  const int width = 8 + std::max(le, lr);
  auto padded = [&](std::string row) {
    return row + cells(' ', width - static_cast<int>(row.size()));
  };
  // Row 9 is shared: it is the bottom of the English box and the top of the Russian one. The
  // blanks run up to the right border of the narrower box, which stands at column 38 + the shorter
  // length.
  std::string row9 = cells(box::kDoubleVertical, 1) + cells(' ', 6 + std::min(le, lr));
  // With English longer, the right edge steps inwards on the way down. For 5 over 3 the corner is
  // at column 41, one horizontal cell follows and the other corner closes the upper box at 43. A
  // difference of one leaves no horizontal cell between the corners.
  if (le > lr)
    row9 += cells(box::kDoubleTopLeft, 1) + cells(box::kDoubleHorizontal, le - lr - 1) +
            cells(box::kDoubleBottomRight, 1);
  // The mirror case: the edge steps outwards, so the left corner ends the upper box and the right
  // one begins the lower.
  if (le < lr)
    row9 += cells(box::kDoubleBottomLeft, 1) + cells(box::kDoubleHorizontal, lr - le - 1) +
            cells(box::kDoubleTopRight, 1);
  // Equal lengths need no step, so the right border simply runs on through the row.
  if (le == lr) row9 += cells(box::kDoubleVertical, 1);
  // Top to bottom these are rows 7 to 11. Each is padded to the full width, so the cells beside
  // the narrower box are also checked to be blank.
  return {
      padded(cells(box::kDoubleTopLeft, 1) + cells(box::kDoubleHorizontal, 6 + le) +
             cells(box::kDoubleTopRight, 1)),
      padded(cells(box::kDoubleVertical, 1) + "   " + pair.english + "   " +
             cells(box::kDoubleVertical, 1)),
      padded(row9),
      padded(cells(box::kDoubleVertical, 1) + "   " + pair.russian + "   " +
             cells(box::kDoubleVertical, 1)),
      padded(cells(box::kDoubleBottomLeft, 1) + cells(box::kDoubleHorizontal, 6 + lr) +
             cells(box::kDoubleBottomRight, 1)),
  };
}

// Gives exactly one byte for each letter, so the length in bytes is also the width on the screen.
// Every third byte is a plain 'o' and the others lie between 128 and 174, which mixes both sorts
// of letter in one word: 128, 135, 'o', 149 and so on.
std::string russianOf(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(i % 3 == 2 ? 'o' : 128 + (i * 7) % 47);
  return text;
}

// One session serves all the calls within a test, so the open channel, the files and the word list
// state carry over from one confirm() to the next.
class PairConfirmationTest : public ::testing::Test {
 protected:
  std::optional<Place> confirm(const WordPair& pair, const std::string& keys,
                               EntryMode mode = EntryMode::NewList) {
    // Several tests confirm more than once in a session. Without a cleared screen, the outline of
    // a longer pair could remain beside that of a shorter one.
    screen.clearGraphics();
    screen.state().wordLists.entryMode = mode;
    screen.state().wordLists.draft = pair;
    return screen.step(pairConfirmation, keys);
  }
  const GraphicsScreen& pixels() { return screen.graphics(); }
  ScreenSession screen;
};

TEST_F(PairConfirmationTest, OutlineJoinsBothBoxesForEveryLengthPair) {
  struct Case {
    int english;
    int russian;
  };
  // Both orders, equal lengths and the extremes of 1 and 32 take the joined row through its three
  // forms, with steps of up to 31 cells.
  for (const Case& c :
       {Case{3, 5}, Case{5, 3}, Case{4, 4}, Case{1, 1}, Case{32, 32}, Case{32, 1}, Case{1, 32}}) {
    SCOPED_TRACE(std::to_string(c.english) + " by " + std::to_string(c.russian));
    const WordPair pair{std::string(static_cast<std::size_t>(c.english), 'w'),
                        russianOf(c.russian)};
    EXPECT_EQ(confirm(pair, ""), std::nullopt);
    const std::vector<std::string> rows = expectedOutline(pair);
    const int width = static_cast<int>(rows[0].size());
    // One cell more than the width is read, and three cells before column 31, so a line drawn too
    // far on either side fails as well.
    for (int r = 0; r < 5; ++r) {
      EXPECT_EQ(mixedTextAt(pixels(), 7 + r, 31, width + 1), rows[r] + " ") << "row " << 7 + r;
      EXPECT_EQ(graphicsTextAt(pixels(), 7 + r, 28, 3), "   ") << "row " << 7 + r;
    }
    EXPECT_EQ(inkOf(pixels(), 7, 31, width), colour::kLightCyan);
    EXPECT_EQ(inkOf(pixels(), 11, 31, width), colour::kLightCyan);
    EXPECT_EQ(graphicsCellAt(pixels(), 8, 31).foreground, colour::kLightCyan);
    // The words start at column 35, after the border and three blanks. English is white while the
    // frame around it is light cyan.
    EXPECT_EQ(inkOf(pixels(), 8, 35, c.english), colour::kWhite);
    EXPECT_TRUE(letterPictureAt(pixels(), 272, 127, static_cast<unsigned char>(pair.russian[0])));
  }
}

TEST_F(PairConfirmationTest, ThreeBytesOverFiveAndThirtyTwoBytesReachColumn70) {
  // The Russian bytes are split into separate literals because a hex escape takes in every hex
  // digit after it: "\x86a" would be read as one escape, not as a byte and the letter a.
  EXPECT_EQ(confirm(WordPair{"yes",
                             "\x86"
                             "a"
                             "\x86"
                             "a"
                             "\x86"},
                    ""),
            std::nullopt);
  // Column 31 holds the border, 32 to 40 are blank, and the step takes 41 to 43.
  EXPECT_EQ(graphicsTextAt(pixels(), 9, 31, 13),
            cells(box::kDoubleVertical, 1) + std::string(9, ' ') +
                cells(box::kDoubleBottomLeft, 1) + cells(box::kDoubleHorizontal, 1) +
                cells(box::kDoubleTopRight, 1));
  // The upper box closes at 38 + 3 = 41 and the lower one at 38 + 5 = 43.
  EXPECT_EQ(graphicsCellAt(pixels(), 8, 41).character, static_cast<char>(box::kDoubleVertical));
  EXPECT_EQ(graphicsCellAt(pixels(), 7, 41).character, static_cast<char>(box::kDoubleTopRight));
  EXPECT_EQ(graphicsCellAt(pixels(), 11, 43).character, static_cast<char>(box::kDoubleBottomRight));

  // The longest pair tested ends at column 38 + 32 = 70, and column 71 must stay blank in all five
  // rows.
  EXPECT_EQ(confirm(WordPair{std::string(32, 'z'), russianOf(32)}, ""), std::nullopt);
  for (int r = 7; r <= 11; ++r) {
    EXPECT_NE(graphicsCellAt(pixels(), r, 70).character, ' ') << r;
    EXPECT_EQ(graphicsCellAt(pixels(), r, 71).character, ' ') << r;
  }
}

TEST_F(PairConfirmationTest, SaveQuestionBoxPanelAndHint) {
  EXPECT_EQ(confirm(WordPair{"no",
                             "\x95"
                             "e"
                             "\x98"},
                    ""),
            std::nullopt);
  // The box is 17 cells wide, columns 31 to 47: the question with its two blanks takes 15 and the
  // borders 2. The blank cells read on each side show that nothing touches it.
  EXPECT_EQ(graphicsTextAt(pixels(), 13, 30, 19), " " + cells(box::kSingleTopLeft, 1) +
                                                      cells(box::kSingleHorizontal, 15) +
                                                      cells(box::kSingleTopRight, 1) + " ");
  EXPECT_EQ(graphicsTextAt(pixels(), 14, 30, 20), " " + cells(box::kSingleVertical, 1) +
                                                      " O.K. to save? " +
                                                      cells(box::kSingleVertical, 1) + "  ");
  EXPECT_EQ(graphicsTextAt(pixels(), 15, 30, 19), " " + cells(box::kSingleBottomLeft, 1) +
                                                      cells(box::kSingleHorizontal, 15) +
                                                      cells(box::kSingleBottomRight, 1) + " ");
  for (int r = 13; r <= 15; ++r) EXPECT_EQ(inkOf(pixels(), r, 31, 17), colour::kLightCyan) << r;
  EXPECT_EQ(graphicsTextAt(pixels(), 24, 22, 36), "Press <Enter> for yes or <N> for no.");
  EXPECT_EQ(inkOf(pixels(), 24, 22, 36), colour::kLightGrey);
  // The entry screen puts the file name heading in row 2; here the row has to be empty.
  EXPECT_EQ(graphicsTextAt(pixels(), 2, 1, 80), std::string(80, ' '));
  EXPECT_EQ(pixels().palette[0], colour::kBlue);
  // The panel reaches five pixels lower than the entry screen's.
  EXPECT_EQ(pixels().pixel(15, 40), 7);
  EXPECT_EQ(pixels().pixel(615, 250), 2);
  // These two points lie in the same pixel column, so the panel's edge must fall between heights
  // 235 and 240.
  EXPECT_EQ(pixels().pixel(300, 240), 7);
  EXPECT_EQ(pixels().pixel(300, 235), 0);
  // The state is read while the question still waits for a key: the colour is left at white and no
  // cursor shows.
  EXPECT_EQ(screen.console().foreground(), colour::kWhite);
  EXPECT_FALSE(screen.text().cursorVisible);
}

// Enter saves the pair at once for a new list or an addition, but in a change it only hands the
// pair on to storeReplacement. N goes back to the entry and Esc to the file menu in whichever mode
// is tried, and neither writes anything.
TEST_F(PairConfirmationTest, KeysDecideByMode) {
  const WordPair pair{"yes",
                      "\x86"
                      "a"};
  const std::string earlier =
      "no,\x95"
      "e"
      "\x98,";
  struct Case {
    const char* what;
    EntryMode mode;
    std::string keys;
    Place::Run next;
    std::string file;  // the list afterwards; it held `earlier` before
  };
  // The first case puts four keys that mean nothing here before Enter. They must be passed over
  // without deciding the question.
  const Case cases[] = {
      {"Enter, new list", EntryMode::NewList, "y {F1}{#200}{Enter}", runWordPairEntry,
       earlier + "yes,\x86"
                 "a,"},
      {"Enter, adding", EntryMode::AddTo, "{Enter}", runWordPairEntry,
       earlier + "yes,\x86"
                 "a,"},
      {"Enter, change", EntryMode::Change, "{Enter}", storeReplacement, earlier},
      {"N", EntryMode::NewList, "N", runWordPairEntry, earlier},
      {"n", EntryMode::AddTo, "n", runWordPairEntry, earlier},
      {"N, change", EntryMode::Change, "n", runWordPairEntry, earlier},
      {"Esc", EntryMode::AddTo, "{Esc}", fileMenu, earlier},
      {"Esc, change", EntryMode::Change, "{Esc}", fileMenu, earlier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.folder().write("RUSS1.DAT", earlier);
    // A case can leave channel 1 open. It is closed here so that the next opening starts afresh on
    // the rewritten file.
    screen.console().CloseAll();
    screen.console().OpenFile("RUSS1.DAT", FileMode::Append, 1);
    EXPECT_EQ(confirm(pair, c.keys, c.mode), placeOf(c.next));
    // No key may be left over, which shows that the ignored ones were read and that the last one
    // decided.
    EXPECT_EQ(screen.display().keysLeft(), 0u);
    EXPECT_EQ(screen.folder().read("RUSS1.DAT"), c.file);
    // The draft is emptied on every way out but one: storeReplacement still needs the new pair, so
    // there it must survive.
    EXPECT_EQ(screen.state().wordLists.draft, c.next == storeReplacement ? pair : WordPair{});
  }
}

TEST_F(PairConfirmationTest, TheRoadOfOnePairWritesItsSevenBytes) {
  // The list is opened as Russ1.DAT and read back as RUSS1.DAT, so the letter case of a name must
  // not matter.
  screen.console().OpenFile("Russ1.DAT", FileMode::Output, 1);
  EXPECT_EQ(confirm(WordPair{"yes",
                             "\x86"
                             "a"},
                    "{Enter}"),
            placeOf(runWordPairEntry));
  const std::string bytes = screen.folder().read("RUSS1.DAT");
  // Each field ends in a comma, the last one too, and no line break follows: three letters, a
  // comma, two bytes, a comma. The length is given so that exactly seven bytes are compared.
  EXPECT_EQ(bytes, std::string("\x79\x65\x73\x2C\x86\x61\x2C", 7));
}

TEST_F(PairConfirmationTest, EachRecordIsOneWriteAndAFlushAndAFullDiskLeavesTheLastWholeRecord) {
  FaultInjectingFiles& disk = screen.faults();
  screen.console().OpenFile("Russ2.DAT", FileMode::Output, 1);
  // Forgets the operations of opening the file, so the log holds only what the confirmation does.
  disk.reset();
  EXPECT_EQ(confirm(WordPair{"one",
                             "o"
                             "\x95"},
                    "{Enter}"),
            placeOf(runWordPairEntry));
  std::vector<FileOperation> kinds;
  for (const FileOperationRecord& record : disk.log()) {
    const bool onTheList = record.name == "RUSS2.DAT";  // not the append's note
    if (onTheList && (record.kind == FileOperation::Write || record.kind == FileOperation::Flush))
      kinds.push_back(record.kind);
  }
  // The whole record must go out in a single write followed by a flush. Writing the fields one by
  // one would show here as extra writes.
  EXPECT_EQ(kinds, (std::vector<FileOperation>{FileOperation::Write, FileOperation::Flush}))
      << disk.logText();
  EXPECT_EQ(screen.folder().read("RUSS2.DAT"), "one,o\x95,");

  // The disk fills up four bytes into the next record.
  disk.failEvery(FileOperation::Write, ENOSPC);
  // The new record has eight bytes, so the four let through are "two,", half a pair. If they
  // stayed in the file, the fields after them would pair up wrongly.
  disk.setBytesBeforeWriteFailure(4);
  try {
    confirm(WordPair{"two",
                     "\x84"
                     "ba"},
            "{Enter}");
    FAIL() << "the full disk was not reported";
  } catch (const ErrorRaised& raised) {
    EXPECT_EQ(raised.number(), error::kDiskFull);
  }
  // Shows that the error came from the planned fault; otherwise the test could pass without the
  // fault having been met.
  EXPECT_TRUE(disk.faultStruck());
  EXPECT_EQ(screen.folder().read("RUSS2.DAT"), "one,o\x95,");
}

TEST_F(PairConfirmationTest, AFailedPushToTheDiskTakesTheRecordBackOff) {
  // The user is told the pair was not saved, so the file must not hold it either.
  FaultInjectingFiles& disk = screen.faults();
  screen.console().OpenFile("Russ3.DAT", FileMode::Output, 1);
  EXPECT_EQ(confirm(WordPair{"one", "o"}, "{Enter}"), placeOf(runWordPairEntry));
  // Only the flush fails here, after the write has gone through. The complete second record has
  // reached the file by then and must be removed again, unlike the half record of a full disk.
  disk.failNext(FileOperation::Flush, EIO);
  try {
    confirm(WordPair{"two", "\x84"}, "{Enter}");
    FAIL() << "the failed flush was not reported";
  } catch (const ErrorRaised& raised) {
    EXPECT_EQ(raised.number(), error::kDeviceIoError);
  }
  EXPECT_TRUE(disk.faultStruck());
  EXPECT_EQ(screen.folder().read("RUSS3.DAT"), "one,o,");
}

}  // namespace
}  // namespace quillow::testing
