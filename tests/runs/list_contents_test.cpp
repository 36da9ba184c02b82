// Lists whose bytes the program did not write, met by the program run in a child: a tail cut
// short, a quoted field, a field far longer than the screen. Adding makes the tail whole first,
// an edit keeps a quoted field, and no screen ends the program on a long field.
#include <gtest/gtest.h>

#include "list_records.h"
#include "timed_run.h"

namespace quillow::testing {
namespace {

TEST(ListContents, AddingToACutShortListMakesItsTailWholeFirst) {
  TempFolder folder;
  folder.write("RUSS1.DAT", "yes,da,no");
  const TimedRun run =
      runWithTimeLimit(folder.path(), "{Enter}231{Enter}c{Enter}o{Enter}{Enter}{Esc}");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(folder.read("RUSS1.DAT"), "yes,da,no,,c,o,");
  EXPECT_EQ(recordsReadFrom(folder.read("RUSS1.DAT")),
            (std::vector<WordPair>{{"yes", "da"}, {"no", ""}, {"c", "o"}}));
}

TEST(ListContents, EditingAListWithAQuotedFieldKeepsTheField) {
  TempFolder folder;
  folder.write("RUSS1.DAT", "\"a,b\",c,yes,da,");
  const TimedRun run = runWithTimeLimit(folder.path(), "{Enter}221{Enter}kf{Enter}");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(folder.read("RUSS1.DAT"), "\"a,b\",c,yes,da,");
}

// A list of long fields: 60 letter pictures, 90 letters.
std::string longList() {
  std::string russian;
  for (int k = 0; k < 60; ++k) russian += static_cast<char>(128 + k % 47);
  std::string bytes = "x," + russian + ",";
  for (int k = 0; k < 4; ++k)
    bytes += std::string(90, static_cast<char>('a' + k)) + "," +
             russian.substr(static_cast<std::size_t>(k)) + ",";
  return bytes;
}

TEST(ListContents, NoScreenEndsTheProgramOnALongField) {
  const struct {
    const char* name;
    std::string keys;
  } runs[] = {
      {"looking", "{Enter}241{Enter}"},
      {"editing", "{Enter}221{Enter}kkkkkk"},
      {"editing, finished", "{Enter}221{Enter}f{Enter}"},
      {"multiple choice, English to Russian", "{Enter}111{Enter}1{Enter}121"},
      {"multiple choice, Russian to English", "{Enter}111{Enter}1{Enter}112"},
      {"typed answers, wrong", "{Enter}111{Enter}1{Enter}21q{Enter}"},
      {"typed answers, then the results", "{Enter}111{Enter}1{Enter}21q{Enter}{Enter}{Esc}{Esc}2"},
  };
  for (const auto& r : runs) {
    TempFolder folder;
    folder.write("RUSS1.DAT", longList());
    const TimedRun run = runWithTimeLimit(folder.path(), r.keys);
    ASSERT_TRUE(run.finished) << r.name;
    EXPECT_EQ(run.status, ExitStatus::Normal) << r.name << ": " << run.message;
    EXPECT_EQ(run.message, "") << r.name;
    if (std::string(r.name).starts_with("editing")) {
      EXPECT_EQ(folder.read("RUSS1.DAT"), longList()) << r.name;
    }
  }
}

TEST(ListContents, ALongFieldIsClippedAtTheScreensEdge) {
  TempFolder folder;
  folder.write("RUSS1.DAT", longList());
  const TimedRun run = runWithTimeLimit(folder.path(), "{Enter}241{Enter}");
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.rows.size(), 25u);
  // Row 5: "x", dots to column 42, then letter pictures from column 44 as far as they fit.
  EXPECT_EQ(run.at(5, 7, 2), "x.");
  EXPECT_EQ(static_cast<unsigned char>(run.at(5, 44, 1)[0]), 128);
  EXPECT_EQ(static_cast<unsigned char>(run.at(5, 70, 1)[0]), 128 + 26);
  // Rows 6 to 9: the 90 letters are cut at the edge and run on into no other row.
  EXPECT_EQ(run.at(6, 7, 37), std::string(37, 'a'));
  EXPECT_EQ(run.at(7, 7, 37), std::string(37, 'b'));
  EXPECT_EQ(run.at(9, 7, 37), std::string(37, 'd'));
  EXPECT_EQ(run.at(10, 7, 37), std::string(37, ' '));
}

}  // namespace
}  // namespace quillow::testing
