// Saved-memory images that are short, damaged or larger than the buffer they are read into.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "console/errors.h"
#include "console/file_services.h"
#include "console/host_files.h"
#include "temp_folder.h"

namespace quillow::testing {
namespace {

// One image file and the read it should give. The expected length is the smallest of the length in
// the header, the bytes after the header and bufferSize, which must not exceed the test's 16-byte
// array.
struct ImageCase {
  const char* name;
  std::string bytes;
  std::size_t bufferSize;
  std::string expected;  // the bytes copied into the buffer
};

// Failure messages name the case, not its bytes.
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

class ImageFileBadInput : public ::testing::TestWithParam<ImageCase> {};

// The span covers only bufferSize bytes of the larger array, so a write past its end lands in
// filled bytes and shows up in the last loop. With a span of 3, bytes 3 to 15 must still hold the
// fill.
TEST_P(ImageFileBadInput, CopiesOnlyWhatTheFileHoldsAndTheBufferTakes) {
  const ImageCase& c = GetParam();
  TempFolder folder;
  folder.write("IMAGE.RUS", c.bytes);
  PosixHostFiles host(folder.path().string());
  FileServices files(host);
  constexpr std::uint8_t kUntouched = 0xA5;
  std::array<std::uint8_t, 16> buffer{};
  buffer.fill(kUntouched);
  const std::size_t copied =
      files.LoadImageFile("image.rus", std::span(buffer.data(), c.bufferSize));
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + copied), c.expected);
  for (std::size_t i = copied; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kUntouched) << i;
}

// The explicit count of 7 keeps the zero bytes, since a plain literal would end at the first one.
// The last two bytes are the length, low byte first: 04 00 is 4, so "abcdef" after it gives
// "abcd".
const std::string kHeader4 = std::string("\xFD\x00\xB8\x00\x00\x04\x00", 7);

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFileBadInput,
    ::testing::Values(
        // The mark byte and no header: nothing to copy, and nothing read past the file.
        ImageCase{"MarkOnly", "\xFD", 16, ""},
        ImageCase{"HeaderCutShort", std::string("\xFD\x00\xB8\x00\x00\x04", 6), 16, ""},
        ImageCase{"HeaderOnly", kHeader4, 16, ""},
        ImageCase{"LengthBeyondTheFile", kHeader4 + "ab", 16, "ab"},
        ImageCase{"LengthBeyondTheBuffer", kHeader4 + "abcd", 3, "abc"},
        ImageCase{"FileBeyondTheLength", kHeader4 + "abcdef", 16, "abcd"},
        ImageCase{"EmptyBuffer", kHeader4 + "abcd", 0, ""}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

TEST(ImageFileBadInput, RefusesFilesWithoutTheMarkByte) {
  TempFolder folder;
  folder.write("EMPTY.RUS", "");
  // Only the first byte differs from a loadable image, so the refusal can come from nothing else.
  folder.write("TEXT.RUS", "A" + kHeader4.substr(1) + "abcd");
  PosixHostFiles host(folder.path().string());
  FileServices files(host);
  std::array<std::uint8_t, 8> buffer{};
  for (const char* name : {"empty.rus", "text.rus"}) {
    try {
      files.LoadImageFile(name, buffer);
      ADD_FAILURE() << name << " was read";
    } catch (const ErrorRaised& raised) {
      EXPECT_EQ(raised.number(), error::kBadFileFormat) << name;
    }
  }
  // Neither refused load may have copied anything before raising its error.
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{}));
}

}  // namespace
}  // namespace quillow::testing
