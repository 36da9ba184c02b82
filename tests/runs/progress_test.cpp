// The progress picture written by the real program, as PNG or SVG.
#include <gtest/gtest.h>

#include "harness.h"
#include "quillow_binary.h"
#include "record/record_time.h"
#include "sample_record.h"

namespace quillow {
namespace {

const std::int64_t kNow = *parseIsoUtc("2027-03-01T12:00:00Z");

TEST(Progress, ThePictureIsWrittenAsPngOrSvg) {
  testing::TempFolder folder;
  sample::SampleShape shape;
  shape.end = kNow;
  std::string why;
  ASSERT_TRUE(sample::writeSampleRecord(folder.path().string(), shape, why)) << why;
  for (const char* name : {"progress.png", "progress.svg"}) {
    const testing::Ran ran = testing::runQuillowBinary(folder, {"progress", "--plot", name},
                                                       {"QUILLOW_NOW=2027-03-01T12:00:00Z"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string bytes = folder.read(name);
    if (std::string(name).ends_with(".png")) {
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
    } else {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
      EXPECT_NE(bytes.find("glyph"), std::string::npos) << "the axes and legend have their text";
    }
    EXPECT_GT(bytes.size(), 10000u) << name;
  }
  const testing::Ran refused =
      testing::runQuillowBinary(folder, {"progress", "--plot", "no-such/p.png"});
  EXPECT_EQ(refused.status, 74);
  EXPECT_NE(refused.err.find("cannot draw no-such/p.png"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace quillow
