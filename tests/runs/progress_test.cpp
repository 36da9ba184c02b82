// The progress picture written by the real program, as PNG or SVG.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "harness.h"
#include "quillow_binary.h"
#include "record/record_time.h"
#include "sample_record.h"

namespace quillow {
namespace {

// Noon leaves half a day on either side: an answer 60 seconds earlier still falls on today, and
// whole multiples of kDay each land on a day of their own.
const std::int64_t kNow = *parseIsoUtc("2027-03-01T12:00:00Z");

TEST(Progress, ThePictureIsWrittenAsPngOrSvg) {
  testing::TempFolder folder;
  sample::SampleShape shape;
  shape.end = kNow;
  std::string why;
  ASSERT_TRUE(sample::writeSampleRecord(folder.path().string(), shape, why)) << why;
  for (const char* name : {"progress.png", "progress.svg"}) {
    // The program's clock is set to the same instant as kNow, where the sample record ends, so the
    // picture does not depend on the day the test runs.
    const testing::Ran ran = testing::runQuillowBinary(folder, {"progress", "--plot", name},
                                                       {"QUILLOW_NOW=2027-03-01T12:00:00Z"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string bytes = folder.read(name);
    if (std::string(name).ends_with(".png")) {
      // A PNG file begins with one non-text byte, and the letters follow it.
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
    } else {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
      EXPECT_NE(bytes.find("glyph"), std::string::npos) << "the axes and legend have their text";
    }
    EXPECT_GT(bytes.size(), 10000u) << name;
  }
  // The folder no-such does not exist, so the file cannot be created; the message must repeat the
  // path as it was typed.
  const testing::Ran refused =
      testing::runQuillowBinary(folder, {"progress", "--plot", "no-such/p.png"});
  EXPECT_EQ(refused.status, 74);
  EXPECT_NE(refused.err.find("cannot draw no-such/p.png"), std::string::npos) << refused.err;
}

// A plot killed as it names its picture leaves its scratch file beside it; a hundred and one
// such kills in a row each get as far as that again (no scratch name is ever used up), and the
// next plot writes the picture and leaves no scratch file.
TEST(Progress, APlotKilledAtItsRenameLeavesNothingThatStopsTheNext) {
  testing::TempFolder folder;
  sample::SampleShape shape;
  shape.end = kNow;
  std::string why;
  ASSERT_TRUE(sample::writeSampleRecord(folder.path().string(), shape, why)) << why;
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::vector<std::string> killed = {
      std::string("LD_PRELOAD=") + QUILLOW_KILL_AT_PICTURE_RENAME_SHIM,
      "QUILLOW_KILL_AT_PICTURE_RENAME=1", "QUILLOW_NOW=2027-03-01T12:00:00Z",
      // The sanitizers' run-time must otherwise be the first library of the process.
      std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":verify_asan_link_order=0"};
  for (int run = 1; run <= 101; ++run) {
    const testing::Ran ran =
        testing::runQuillowBinary(folder, {"progress", "--plot", "p.png"}, killed);
    ASSERT_EQ(ran.status, 128 + SIGKILL) << "run " << run << ": " << ran.err;
  }
  EXPECT_FALSE(folder.exists("p.png"));
  const testing::Ran ran = testing::runQuillowBinary(folder, {"progress", "--plot", "p.png"},
                                                     {"QUILLOW_NOW=2027-03-01T12:00:00Z"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(folder.read("p.png").substr(1, 3), "PNG");
  for (const std::string& name : folder.names())
    EXPECT_EQ(name.find(".QUILLOW."), std::string::npos) << name;
}

TEST(Progress, APictureThatExistsIsKeptUnlessReplaceIsGiven) {
  testing::TempFolder folder;
  sample::SampleShape shape;
  shape.end = kNow;
  std::string why;
  ASSERT_TRUE(sample::writeSampleRecord(folder.path().string(), shape, why)) << why;
  folder.write("photo.png", "the learner's photo");
  const testing::Ran kept = testing::runQuillowBinary(folder, {"progress", "--plot", "photo.png"},
                                                      {"QUILLOW_NOW=2027-03-01T12:00:00Z"});
  EXPECT_EQ(kept.status, 65);
  EXPECT_EQ(kept.err, "quillow: photo.png exists; --replace writes over it.\n");
  EXPECT_EQ(folder.read("photo.png"), "the learner's photo");
  const testing::Ran replaced =
      testing::runQuillowBinary(folder, {"progress", "--plot", "photo.png", "--replace"},
                                {"QUILLOW_NOW=2027-03-01T12:00:00Z"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(folder.read("photo.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace quillow
