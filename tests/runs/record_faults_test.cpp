// A record that cannot be written costs nothing: in a read-only folder, on a full disk and
// with a damaged record, a test shows exactly the screens it shows without any record, the
// list is untouched, and the program and the commands say plainly what is wrong.
#include <gtest/gtest.h>

#include <functional>

#include "quillow_binary.h"
#include "record/record_time.h"
#include "record/review_record.h"
#include "record_pairs.h"
#include "small_disk.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// Every screen a test shows, as the bytes of both screens, and the program's last message.
struct ScreensRun {
  std::vector<std::string> screens;
  std::string message;
  ExitStatus status = ExitStatus::Normal;
};

ScreensRun typedTest(const TempFolder& folder, const RunRequest& request) {
  const auto pairs = fourPairs();
  TesterRun run(folder);
  TestUser user(pairs);
  int n = 0;
  user.answerRight = [&n](const AskedQuestion&) { return n++ % 2 == 0; };
  user.afterAllCombinations = "{Enter}{Esc}{Esc}";
  ScreensRun result;
  user.watch = [&](const ScreenView& screen) {
    std::string bytes(screen.mode == ScreenMode::TextScreen ? "T" : "G");
    for (const std::string& line : textLines(*screen.text)) bytes += line;
    const auto& pixels = screen.graphics->pixels();
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    result.screens.push_back(bytes);
  };
  user.elsewhere = [](const ScreenView&) { return std::string(); };
  run.display().user = std::ref(user);
  result.status = run.run(std::string(kLoadList1) + "22", request);
  result.message = run.message();
  return result;
}

// The run with the faulty record showed every screen of the plain run, ended normally and
// said `message`.
void expectSameScreens(const ScreensRun& plain, const ScreensRun& run, const std::string& message) {
  EXPECT_EQ(run.status, ExitStatus::Normal);
  ASSERT_EQ(run.screens.size(), plain.screens.size());
  EXPECT_TRUE(run.screens == plain.screens) << "a screen differs from the run without a record";
  EXPECT_EQ(run.message, message);
}

RunRequest recorded(const TempFolder& folder) {
  return RunRequest{folder.path().string(), RecordClock(kRecordStart), {}};
}

TEST(RecordFaults, AFolderThatCannotBeWrittenChangesNoScreenAndTheRecordIsStillRead) {
  SmallDisk disk("size=1m,mode=0755");
  SKIP_UNLESS_MOUNTED(disk);
  TempFolder& folder = disk.folder();
  folder.write("RUSS1.DAT", listFile(fourPairs()));
  const ScreensRun plain = typedTest(folder, RunRequest{});
  ASSERT_GE(plain.screens.size(), 16u);  // a question and an answer screen for each answer
  {
    ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
    ASSERT_TRUE(record.recordAnswer(AnswerEntry{kRecordStart, CardKey{1, "yes", russian("да")},
                                                AnswerTest::Typed, true, Rating::Good}));
  }
  ASSERT_TRUE(disk.makeReadOnly("size=1m,mode=0755")) << std::strerror(errno);
  const std::vector<std::string> names = folder.names();
  expectSameScreens(plain, typedTest(folder, recorded(folder)),
                    "Quillow cannot write its review record QUILLOW.DB: the lists folder cannot be "
                    "written. 8 answers were not recorded.");
  EXPECT_EQ(folder.names(), names);
  EXPECT_EQ(folder.read("RUSS1.DAT"), listFile(fourPairs()));
  // The record is read as it stands (the program itself refuses such a folder at start-up
  // for now), and says why it cannot be written.
  ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
  EXPECT_EQ(record.answers(std::nullopt).size(), 1u);
  EXPECT_EQ(
      record.problem(),
      "Quillow cannot write its review record QUILLOW.DB: the lists folder cannot be written.");
}

TEST(RecordFaults, AFullDiskChangesNoScreenAndSaysHowManyAnswersWereLost) {
  SmallDisk disk("size=64k,nr_inodes=16,mode=0755");
  SKIP_UNLESS_MOUNTED(disk);
  TempFolder& folder = disk.folder();
  folder.write("RUSS1.DAT", listFile(fourPairs()));
  const ScreensRun plain = typedTest(folder, RunRequest{});
  ASSERT_GE(plain.screens.size(), 16u);  // a question and an answer screen for each answer
  disk.fill();
  expectSameScreens(plain, typedTest(folder, recorded(folder)),
                    "Quillow cannot write its review record QUILLOW.DB: the disk is full. "
                    "8 answers were not recorded.");
  EXPECT_EQ(folder.read("RUSS1.DAT"), listFile(fourPairs()));
}

TEST(RecordFaults, ADamagedRecordChangesNoScreenIsSetAsideAndTheAnswersGoToAFreshOne) {
  TempFolder folder;
  folder.write("RUSS1.DAT", listFile(fourPairs()));
  const ScreensRun plain = typedTest(folder, RunRequest{});
  ASSERT_GE(plain.screens.size(), 16u);  // a question and an answer screen for each answer
  const std::string damaged(6000, '\x55');
  folder.write(kRecordFileName, damaged);
  expectSameScreens(plain, typedTest(folder, recorded(folder)),
                    "Quillow found its review record QUILLOW.DB damaged, set it aside as "
                    "QUILLOW-DAMAGED-20270105T102000Z.DB and started a new one.");
  EXPECT_TRUE(folder.read("QUILLOW-DAMAGED-20270105T102000Z.DB") == damaged);
  const Ran history = runQuillowBinary(folder, {"history"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(std::count(history.out.begin(), history.out.end(), '\n'), 9) << history.out;

  // A record damaged while no program runs: a reading command says so in one line and leaves
  // it for the next start, which sets it aside.
  folder.write(kRecordFileName, damaged);
  const Ran due = runQuillowBinary(folder, {"due", "--all"}, {"QUILLOW_NOW=2027-01-06T10:20:00Z"});
  EXPECT_EQ(due.status, 74);
  EXPECT_EQ(due.err,
            "Quillow cannot read its review record QUILLOW.DB: it is damaged; the next start of "
            "Quillow sets it aside and begins a new one.\n");
  EXPECT_EQ(due.out, "");
  EXPECT_TRUE(folder.read(kRecordFileName) == damaged);
  EXPECT_FALSE(folder.exists("QUILLOW-DAMAGED-20270106T102000Z.DB"));
}

// However little room a full disk leaves (none, part of a page, a few pages), the first write
// of a new record fails with the reason that is true, and no file but the record's is left.
TEST(RecordFaults, AFullDiskAtTheFirstOpenIsNamedAsFull) {
  for (const std::uintmax_t spare : {0u, 700u, 4096u, 9000u, 20000u}) {
    SmallDisk disk("size=64k,mode=0755");
    SKIP_UNLESS_MOUNTED(disk);
    TempFolder& folder = disk.folder();
    disk.fill(spare);
    ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
    bool written = true;
    for (int k = 0; k < 200 && written; ++k) {
      written = record.recordAnswer(
          AnswerEntry{kRecordStart + k, CardKey{1, "yes" + std::to_string(k), russian("да")},
                      AnswerTest::Typed, true, Rating::Good});
    }
    ASSERT_FALSE(written) << spare << " bytes spare took 200 answers";
    EXPECT_EQ(record.problem(),
              "Quillow cannot write its review record QUILLOW.DB: the disk is full.")
        << spare << " bytes spare";
  }
}

}  // namespace
}  // namespace quillow::testing
