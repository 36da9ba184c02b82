// A run that tells its lines for the standard error stream as they come (the page's): the
// record set aside and the first answer not recorded are told while the test goes on, the
// count of the lost answers at the end, each line once, and nothing is left for the end's
// message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "record/record_time.h"
#include "record/review_record.h"
#include "record_pairs.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// A line told, and how many screens the run had shown when it was.
struct Told {
  std::string line;
  std::size_t screensBefore = 0;
  bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out) {
  *out << "\"" << told.line << "\" after " << told.screensBefore << " screens";
}

TEST(ToldLines, TheRecordsLinesAreToldWhenTheyHappenAndOnce) {
  const std::string kFolderRefused =
      "Quillow cannot use its review record QUILLOW.DB: QUILLOW.DB is a folder, not a file; "
      "nothing was done with it.";
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> make;
    std::vector<std::string> lines;  // told at the first answer, in this order
    std::vector<std::string> atEnd;  // told when the run ends
  } cases[] = {
      {"a damaged record",
       [](const TempFolder& folder) { folder.write(kRecordFileName, std::string(6000, 'U')); },
       {"Quillow found its review record QUILLOW.DB damaged, set it aside as "
        "QUILLOW-DAMAGED-20270105T102000Z.DB and started a new one."},
       {}},
      {"a folder at the record's name",
       [](const TempFolder& folder) {
         std::filesystem::create_directory(folder.path() / kRecordFileName);
       },
       {kFolderRefused, kFolderRefused + " 1 answer was not recorded."},
       {kFolderRefused + " 8 answers were not recorded."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("RUSS1.DAT", listFile(fourPairs()));
    c.make(folder);
    TesterRun run(folder);
    TestUser user(fourPairs());
    int n = 0;
    user.answerRight = [&n](const AskedQuestion&) { return n++ % 2 == 0; };
    user.afterAllCombinations = "{Enter}{Esc}{Esc}";
    std::size_t screens = 0;
    std::size_t firstAnswerScreen = 0;
    user.watch = [&](const ScreenView&) { ++screens; };
    user.elsewhere = [](const ScreenView&) { return std::string(); };
    run.display().user = std::ref(user);
    std::vector<Told> told;
    RunRequest request{folder.path().string(), RecordClock(kRecordStart), {}};
    request.tell = [&](const std::string& line) {
      if (told.empty()) firstAnswerScreen = screens;
      told.push_back(Told{line, screens});
    };
    EXPECT_EQ(run.run(std::string(kLoadList1) + "22", request), ExitStatus::Normal);
    EXPECT_EQ(run.message(), "") << "every line was told, none is left for the end";
    ASSERT_EQ(user.asked.size(), 8u);
    // The first answer's screen came, and a test's worth of screens after it.
    ASSERT_GT(firstAnswerScreen, 0u);
    ASSERT_GT(screens, firstAnswerScreen + 10);
    std::vector<Told> expected;
    for (const std::string& line : c.lines) expected.push_back(Told{line, firstAnswerScreen});
    for (const std::string& line : c.atEnd) expected.push_back(Told{line, screens});
    EXPECT_EQ(told, expected);
  }
}

}  // namespace
}  // namespace quillow::testing
