// Editing a word list from the main menu: the review keys, the rewritten file byte for byte,
// the EditReview and EditedFileWriter screens, and lists that are empty, long or end early.
#include <gtest/gtest.h>

#include "list_screens.h"
#include "screen_model.h"

namespace quillow::testing {
namespace {

// Runs the edit of list 1 from the main menu and compares the file it leaves, byte for byte, with
// the expected records. In the review k keeps an entry and d drops it. The file is rewritten when
// f is pressed or the reviewed entries run out, and the writer screen then waits for Enter. Until
// then the answers exist only in the running program, so a run that leaves by Esc or stops in the
// middle must find the old bytes. The later tests look at the screens themselves and at a list
// longer than one review.
TEST(EditList, ReviewKeysAndTheFileTheyLeave) {
  const std::vector<WordPair> three = {kOne, kTwo, kThree};
  // The last three cases show how a file that ends early is completed. A missing field is read as
  // empty and each field is written with its comma, so a final "no" becomes "no,," and "no,He"
  // becomes "no,He,".
  const struct {
    std::string name;
    std::string before;  // the list file
    std::string keys;    // from the first EditReview on
    std::string after;   // the list file afterwards
    bool writerShown;
  } cases[] = {
      {"empty list", "", "", "", true},
      {"F on the first entry", listBytes(three), "f", listBytes(three), true},
      {"K on every entry", listBytes(three), "kKk", listBytes(three), true},
      {"D on every entry", listBytes(three), "dDd", "", true},
      {"K, D, then F", listBytes(three), "kdF", listBytes({kOne, kThree}), true},
      {"D then F", listBytes(three), "df", listBytes({kTwo, kThree}), true},
      {"K, then past the end", listBytes(three), "kdk", listBytes({kOne, kThree}), true},
      {"other keys are ignored", listBytes(three), "x{F1}{Enter} {BS}d", listBytes(three), false},
      {"Esc in the review", listBytes(three), "kd{Esc}", listBytes(three), false},
      {"blanks at either end are lost",
       "  one  ,  o\x83\x89H ,two words ,\x86\x95"
       "a,",
       "kk", listBytes({kOne, kTwo}), true},
      {"a last record without its Russian", "one,o\x83\x89H,no", "f", "one,o\x83\x89H,no,,", true},
      {"a last record ending inside its Russian", "one,o\x83\x89H,no,He", "kk",
       "one,o\x83\x89H,no,He,", true},
      {"a last record ending inside its English", "one,o\x83\x89H,n", "df", "n,,", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("RUSS1.DAT", c.before);
    ProgramRun program(folder);
    RecordedRun run(program, kEditList1 + c.keys);
    // The mode is tested first because a run that stops in the review ends on the graphics screen,
    // where the writer's text is not to be looked for.
    const bool writer =
        run.last.mode == ScreenMode::TextScreen &&
        textAt(*run.last.text, 12, 20, 41) == "Press <Enter> to return to the main menu.";
    EXPECT_EQ(writer, c.writerShown);
    // Without the writer screen the file must still be the old one, even where a D was already
    // given, as in the case of the ignored keys.
    if (c.writerShown) {
      EXPECT_EQ(folder.read("RUSS1.DAT"), c.after);
    } else {
      EXPECT_EQ(folder.read("RUSS1.DAT"), c.before);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS1.DAT"});
  }
}

TEST(EditList, EscInTheReviewEntersTheFileMenuAndTheWriterWaitsForEnter) {
  const std::vector<WordPair> three = {kOne, kTwo, kThree};
  // In the second case Esc and x are typed at the writer screen and must change nothing. The
  // {Enter} after them is what leads to the file menu.
  const struct {
    std::string keys;
    std::string after;
  } cases[] = {
      {"k{Esc}", listBytes(three)},
      {"df{Esc}x{Enter}", listBytes({kTwo, kThree})},  // only Enter leaves the writer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TempFolder folder;
    folder.write("RUSS1.DAT", listBytes(three));
    ProgramRun program(folder);
    RecordedRun run(program, kEditList1 + c.keys);
    EXPECT_EQ(run.last.mode, ScreenMode::TextScreen);
    EXPECT_TRUE(isFileMenu(*run.last.text));
    EXPECT_EQ(folder.read("RUSS1.DAT"), c.after);
  }
}

TEST(EditList, TheEditReviewShowsEachEntryOverThePreviousOne) {
  TempFolder folder;
  // The longer English text comes first, so that any part of "two words" left standing would show
  // behind "one".
  folder.write("RUSS1.DAT", listBytes({kTwo, kOne}));
  ProgramRun program(folder);
  RecordedRun run(program, kEditList1 + "k");
  std::vector<ShownScreen> reviews = run.graphicsScreens();
  reviews.push_back(run.last);  // the second entry, waiting for a key when the keys ran out
  ASSERT_EQ(reviews.size(), 2u);
  ASSERT_EQ(run.last.mode, ScreenMode::GraphicsScreen);
  const WordPair* shown[] = {&kTwo, &kOne};
  for (std::size_t n = 0; n < 2; ++n) {
    SCOPED_TRACE("entry " + std::to_string(n + 1));
    const GraphicsScreen& g = *reviews[n].graphics;
    const WordPair& pair = *shown[n];
    EXPECT_EQ(graphicsTextAt(g, 2, 24, 30), "  You are editing:   Russ1.DAT");
    EXPECT_EQ(graphicsCellAt(g, 2, 26).foreground, colour::kLightGrey);
    // The panel's corners (15, 40) and (615, 245).
    EXPECT_EQ(g.pixel(15, 40), 7);
    EXPECT_EQ(g.pixel(615, 245), 2);
    EXPECT_EQ(g.pixel(615, 246), 0);
    EXPECT_EQ(g.pixel(14, 40), 0);
    EXPECT_EQ(graphicsTextAt(g, 8, 20, 11), "English:   ");
    EXPECT_EQ(graphicsCellAt(g, 8, 20).foreground, colour::kLightCyan);
    // The longer English text of the first entry is gone under the second.
    EXPECT_EQ(graphicsTextAt(g, 8, 31, 12),
              pair.english + std::string(12 - pair.english.size(), ' '));
    EXPECT_EQ(graphicsCellAt(g, 8, 31).foreground, colour::kWhite);
    EXPECT_EQ(graphicsTextAt(g, 12, 20, 11), "Russian:   ");
    EXPECT_EQ(graphicsCellAt(g, 12, 20).foreground, colour::kLightCyan);
    // Five cells are read so that the blank behind the text is checked too: two words has three
    // Russian bytes and two blanks, one has four bytes and one blank.
    EXPECT_EQ(mixedTextAt(g, 12, 31, 5), pair.russian + std::string(5 - pair.russian.size(), ' '));
    EXPECT_EQ(graphicsTextAt(g, 24, 2, 77),
              "<K> = keep   <D> = delete   <C> = change   <F> = finished   <Esc> = main menu");
    EXPECT_EQ(graphicsCellAt(g, 24, 2).foreground, colour::kLightGrey);
    // The letter pictures are white and stand at pixel (240, 155).
    const int code = static_cast<unsigned char>(pair.russian[0]);
    // A Russian text may begin with a plain character such as o, which is no letter code and has
    // no entry in kLetterShapes. The index below would then be out of range.
    if (isLetterCode(code)) {
      const LetterShape& shape = kLetterShapes[static_cast<std::size_t>(code - kFirstLetterCode)];
      for (int x = 0; x < 8; ++x) {
        // The highest bit is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01. Pixel 240
        // is the left edge of column 31, as 30 columns of 8 pixels stand before it.
        const bool set = (shape.rows[0] & (0x80 >> x)) != 0;
        EXPECT_EQ(g.pixel(240 + x, 155), set ? 15 : 0) << x;
      }
    }
  }
}

TEST(EditList, TheWriterScreen) {
  TempFolder folder;
  folder.write("RUSS1.DAT", listBytes({kOne}));
  ProgramRun program(folder);
  RecordedRun run(program, kEditList1 + "f");
  ASSERT_EQ(run.last.mode, ScreenMode::TextScreen);
  TextScreen expected = framedBoxScreen(7, 14, 10, 68);
  putText(expected, 9, 15, "An edited file called Russ1.DAT is being created.");
  putText(expected, 12, 20, "Press <Enter> to return to the main menu.");
  EXPECT_EQ(screenDifferences(*run.last.text, expected), "");
}

TEST(EditList, AListOfMoreThanTwoHundredPairsKeepsEveryPair) {
  const std::vector<WordPair> pairs = numberedPairs(250);
  const auto from = [&](std::size_t first) {
    return std::vector<WordPair>(pairs.begin() + static_cast<std::ptrdiff_t>(first), pairs.end());
  };
  // The review stops after 200 of the 250 entries and the rest is kept unasked. Even 200 times d
  // therefore leaves a file of 50 pairs, from(200), not an empty one.
  const struct {
    std::string name;
    std::string keys;
    std::string after;
  } cases[] = {
      {"K on every reviewed entry", std::string(200, 'k'), listBytes(pairs)},
      {"D on every reviewed entry", std::string(200, 'd'), listBytes(from(200))},
      {"F on the first entry", "f", listBytes(pairs)},
      {"D then F", "df", listBytes(from(1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("RUSS1.DAT", listBytes(pairs));
    ProgramRun program(folder);
    RecordedRun run(program, kEditList1 + c.keys);
    EXPECT_EQ(textAt(*run.last.text, 12, 20, 41), "Press <Enter> to return to the main menu.");
    EXPECT_EQ(folder.read("RUSS1.DAT"), c.after);
  }
}

}  // namespace
}  // namespace quillow::testing
