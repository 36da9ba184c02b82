// Looking at a word list from the main menu: pages of sixteen entry lines, the page breaks,
// the closing prompt, and lists that are empty, long or end early.
#include <gtest/gtest.h>

#include "list_screens.h"

namespace quillow::testing {
namespace {

const std::string kLookAtList1 = "{Enter}241{Enter}";  // title, main menu, file menu, list 1

const std::string kPageBreak = "Press <Enter> to see more vocabulary.";
const std::string kClosing = "Press <Enter> to return to the main menu.  ";

// The English text and dots of an entry line: they always end in column 42.
std::string englishWithDots(const std::string& english) {
  return english + std::string(english.size() < 36 ? 36 - english.size() : 0, '.');
}

// Checks one listing page: heading, the entries from `first` (1-based) on rows 5 on, empty
// rows after them, and the row-24 prompt.
void expectPage(const GraphicsScreen& g, const std::vector<WordPair>& pairs, int first,
                const std::string& prompt, int promptColumn) {
  EXPECT_EQ(graphicsTextAt(g, 2, 25, 28), "You are looking at Russ1.DAT");
  EXPECT_EQ(graphicsCellAt(g, 2, 25).foreground, colour::kLightGrey);
  // The panel's corners (15, 30) and (615, 300): its light top-left edge, its dark outline.
  EXPECT_EQ(g.pixel(15, 30), 7);
  EXPECT_EQ(g.pixel(615, 300), 2);
  EXPECT_EQ(g.pixel(14, 30), 0);
  EXPECT_EQ(g.pixel(616, 300), 0);
  EXPECT_EQ(g.pixel(615, 301), 0);
  for (int row = 5; row <= 20; ++row) {
    const int k = first + row - 5;
    SCOPED_TRACE("row " + std::to_string(row) + ", entry " + std::to_string(k));
    if (k <= static_cast<int>(pairs.size())) {
      const WordPair& pair = pairs[static_cast<std::size_t>(k - 1)];
      const std::string line = englishWithDots(pair.english);
      EXPECT_EQ(graphicsTextAt(g, row, 7, static_cast<int>(line.size())), line);
      EXPECT_EQ(graphicsCellAt(g, row, 7).foreground, colour::kWhite);
      EXPECT_EQ(graphicsTextAt(g, row, 43, 1), " ");
      EXPECT_EQ(mixedTextAt(g, row, 44, static_cast<int>(pair.russian.size()) + 1),
                pair.russian + " ");
    } else {
      EXPECT_EQ(graphicsTextAt(g, row, 5, 70), std::string(70, ' '));
    }
  }
  EXPECT_EQ(graphicsTextAt(g, 24, promptColumn, static_cast<int>(prompt.size())), prompt);
  EXPECT_EQ(graphicsCellAt(g, 24, promptColumn).foreground, colour::kLightGrey);
}

TEST(LookAtList, PagesOfSixteenWithBreaksAndTheClosingPrompt) {
  for (const int count : {0, 1, 16, 17, 32, 40, 250}) {
    SCOPED_TRACE(std::to_string(count) + " entries");
    const std::vector<WordPair> pairs = numberedPairs(count);
    TempFolder folder;
    folder.write("RUSS1.DAT", listBytes(pairs));
    ProgramRun program(folder);
    const int breaks = count / 16;
    RecordedRun run(program,
                    kLookAtList1 + std::string(static_cast<std::size_t>(breaks), '\r') + "{Enter}");
    const std::vector<ShownScreen> pages = run.graphicsScreens();
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(breaks + 1));
    for (int page = 0; page < breaks; ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      expectPage(*pages[static_cast<std::size_t>(page)].graphics, pairs, 16 * page + 1, kPageBreak,
                 21);
    }
    // The closing prompt stands on the last page, or on a cleared panel after a full page.
    expectPage(*pages.back().graphics, pairs, 16 * breaks + 1, kClosing, 19);
    EXPECT_TRUE(isFileMenu(*run.last.text));
    EXPECT_EQ(folder.read("RUSS1.DAT"), listBytes(pairs));
  }
}

TEST(LookAtList, KeysAtThePromptsLeaveOrGoOn) {
  const struct {
    std::string keys;      // after the number
    std::size_t keyWaits;  // graphics screens that waited for a key
    int lastFirstEntry;    // the entry on row 5 of the last of them
    bool leftToFileMenu;
  } cases[] = {
      {"{Esc}", 1, 1, true},                   // Esc at the first break leaves at once
      {"x{F1} {BS}", 4, 1, false},             // other keys are ignored at a break
      {"{Enter}{Enter}{Esc}", 3, 33, true},    // Esc at the closing prompt leaves like Enter
      {"{Enter}{Enter}x{Tab}", 4, 33, false},  // and other keys are ignored there
  };
  const std::vector<WordPair> pairs = numberedPairs(40);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TempFolder folder;
    folder.write("RUSS1.DAT", listBytes(pairs));
    ProgramRun program(folder);
    RecordedRun run(program, kLookAtList1 + c.keys);
    ASSERT_EQ(run.graphicsScreens().size(), c.keyWaits);
    const std::string english = numberedPair(c.lastFirstEntry).english;
    EXPECT_EQ(graphicsTextAt(*run.graphicsScreens().back().graphics, 5, 7, 7), english);
    EXPECT_EQ(run.last.mode == ScreenMode::TextScreen && isFileMenu(*run.last.text),
              c.leftToFileMenu);
  }
}

TEST(LookAtList, DotsEndInColumnFortyTwoAndTheRussianStandsAtPixel344) {
  const std::vector<WordPair> pairs = {
      {"a",
       "\x86"
       "a"},
      {std::string(32, 'W'),
       "\xAE"
       "\x80"},
      {"two words", "HeT ?\x95"},
  };
  TempFolder folder;
  folder.write("RUSS1.DAT", listBytes(pairs));
  ProgramRun program(folder);
  RecordedRun run(program, kLookAtList1 + "{Enter}");
  ASSERT_EQ(run.graphicsScreens().size(), 1u);
  const GraphicsScreen& g = *run.graphicsScreens()[0].graphics;
  EXPECT_EQ(graphicsTextAt(g, 5, 7, 37), "a" + std::string(35, '.') + " ");
  EXPECT_EQ(graphicsTextAt(g, 6, 7, 36), std::string(32, 'W') + "....");
  EXPECT_EQ(graphicsTextAt(g, 6, 43, 1), " ");
  EXPECT_EQ(mixedTextAt(g, 5, 44, 3),
            "\x86"
            "a ");
  EXPECT_EQ(mixedTextAt(g, 6, 44, 3),
            "\xAE"
            "\x80"
            " ");
  EXPECT_EQ(mixedTextAt(g, 7, 44, 7), "HeT ?\x95 ");
  // The first letter's picture starts at pixel column 344 on pixel row 57 (row 5, one line low).
  const LetterShape& de = kLetterShapes[0x86 - kFirstLetterCode];
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(g.pixel(344 + x, 57 + y) != 0,
                (de.rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0)
          << x << "," << y;
    }
  }
  for (int x = 0; x < 8; ++x) EXPECT_EQ(g.pixel(344 + x, 56), 0);
}

TEST(LookAtList, ARecordCutShortAtTheEndIsShownWithWhatItHas) {
  const struct {
    std::string bytes;
    std::vector<WordPair> shown;
  } cases[] = {
      {"yes,\x86"
       "a,no",
       {{"yes",
         "\x86"
         "a"},
        {"no", ""}}},
      {"yes,\x86"
       "a,no,",
       {{"yes",
         "\x86"
         "a"},
        {"no", ""}}},
      {"yes,\x86"
       "a,no,He",
       {{"yes",
         "\x86"
         "a"},
        {"no", "He"}}},
      {"yes,\x86"
       "a,n",
       {{"yes",
         "\x86"
         "a"},
        {"n", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    TempFolder folder;
    folder.write("RUSS1.DAT", c.bytes);
    ProgramRun program(folder);
    RecordedRun run(program, kLookAtList1 + "{Enter}");
    ASSERT_EQ(run.graphicsScreens().size(), 1u);
    expectPage(*run.graphicsScreens()[0].graphics, c.shown, 1, kClosing, 19);
  }
}

TEST(LookAtList, AMissingListShowsItsMessage) {
  TempFolder folder;
  ProgramRun program(folder);
  RecordedRun run(program, kLookAtList1 + "{Enter}{Esc}");
  ASSERT_GE(run.screens.size(), 2u);
  const TextScreen& message = *run.screens[run.screens.size() - 2].text;
  EXPECT_EQ(textAt(message, 9, 24, 34), "There is no file with that number.");
  EXPECT_TRUE(isFileMenu(*run.last.text));
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace quillow::testing
