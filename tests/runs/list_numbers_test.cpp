// One rule for list numbers in every command of the real program: the text a command refuses,
// and two files that stand for one list, refused alike by the commands that read lists.
#include <gtest/gtest.h>

#include "quillow_binary.h"
#include "record/record_time.h"
#include "record/review_record.h"

namespace quillow::testing {
namespace {

const std::string kHint = "Try 'quillow --help' for more information.\n";

// Lists 2 and 02 are two files, and the record has an answer to list 2's pair: a command that
// took "02" for list 2 would show it.
void twoListsAndAnAnswer(TempFolder& folder) {
  folder.write("RUSS2.DAT", "one,a,");
  folder.write("RUSS02.DAT", "zero,o,");
  const std::int64_t now = *parseIsoUtc("2027-01-05T10:20:00Z");
  ReviewRecord record(folder.path().string(), RecordClock(now));
  ASSERT_TRUE(record.recordAnswer(
      AnswerEntry{now, CardKey{2, "one", "a"}, AnswerTest::Typed, false, Rating::Again}));
}

// "02" names RUSS02.DAT where a command names a file; the record's commands, whose lists are
// the tests' (read by plain number), refuse it rather than show list 2; a text that is no list
// number is refused alike everywhere; each refusal is one line and the usage hint.
TEST(ListNumbers, EveryCommandTakesOrRefusesANumberTextByOneRule) {
  TempFolder folder;
  twoListsAndAnAnswer(folder);
  if (HasFatalFailure()) return;
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {{"due", "--all", "02"},
       64,
       "quillow: due needs a plain list number (1 to 999), not \"02\".\n" + kHint},
      {{"history", "02"},
       64,
       "quillow: history needs a plain list number (1 to 999), not \"02\".\n" + kHint},
      {{"progress", "02"},
       64,
       "quillow: progress needs a plain list number (1 to 999), not \"02\".\n" + kHint},
      {{"due", "abc"}, 64, "quillow: \"abc\" is no list number (1 to 999).\n" + kHint},
      {{"progress", "1000"}, 64, "quillow: \"1000\" is no list number (1 to 999).\n" + kHint},
      {{"export", "abc"}, 64, "quillow: \"abc\" is no list number (1 to 999).\n" + kHint},
      {{"export", "--plain", "02"}, 0, ""},
      {{"due", "--all", "2"}, 0, ""},
  };
  for (const auto& c : cases) {
    const Ran ran = runQuillowBinary(folder, c.arguments);
    EXPECT_EQ(ran.status, c.status) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(ran.err, c.err) << c.arguments[0] << " " << c.arguments.back();
    if (c.status != 0) {
      EXPECT_EQ(ran.out, "") << c.arguments[0];
    }
  }
  EXPECT_EQ(runQuillowBinary(folder, {"export", "--plain", "02"}).out, "zero\t\xD0\xBE\n");
}

// RUSS2.DAT and russ2.dat both in the folder: progress, due and review refuse, naming both, as
// export refuses; none reads one of them as list 2.
TEST(ListNumbers, TwoFilesForOneListAreRefusedByEveryCommandThatReadsIt) {
  TempFolder folder;
  twoListsAndAnAnswer(folder);
  if (HasFatalFailure()) return;
  folder.write("russ2.dat", "other,o,");
  const std::string said =
      "quillow: 2 files stand for list 2 (RUSS2.DAT, russ2.dat); rename or remove all but one.\n";
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"progress", "2"}, {"progress"}, {"due", "2"}, {"due", "--all"}, {"review"}}) {
    const Ran ran = runQuillowBinary(folder, arguments, {"QUILLOW_NOW=2027-01-09T00:00:00Z"});
    EXPECT_EQ(ran.status, 74) << arguments[0] << ": " << ran.err;
    EXPECT_EQ(ran.err, said) << arguments[0];
    EXPECT_EQ(ran.out, "") << arguments[0];
  }
  const Ran exported = runQuillowBinary(folder, {"export", "2"});
  EXPECT_EQ(exported.status, 74) << exported.err;
  // A list of one file beside them is still read.
  const Ran other = runQuillowBinary(folder, {"due", "--all", "3"});
  EXPECT_EQ(other.status, 0) << other.err;
}

}  // namespace
}  // namespace quillow::testing
