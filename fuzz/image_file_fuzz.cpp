// Fuzzes LoadImageFile: whatever the file holds, the copy stays inside the caller's buffer and
// holds exactly the bytes that the image's length word announces and the file has.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "console/errors.h"
#include "fuzz_check.h"
#include "fuzz_console.h"

using namespace quillow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte gives the buffer size (0 to 255 bytes); the rest is the file.
  if (size == 0) return 0;
  const std::size_t bufferSize = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzzing::FuzzConsole& fuzz = fuzzing::fuzzConsole();
  fuzz.holdOnly("IMAGE.RUS", file);

  // A buffer of exactly the given size on the heap, so a write past its end is caught.
  constexpr std::uint8_t kUntouched = 0xA5;
  auto buffer = std::make_unique<std::uint8_t[]>(bufferSize);
  std::fill_n(buffer.get(), bufferSize, kUntouched);
  std::span<std::uint8_t> target(buffer.get(), bufferSize);

  const bool imageFile = !file.empty() && static_cast<std::uint8_t>(file[0]) == 0xFD;
  std::size_t copied = 0;
  try {
    copied = fuzz.console.LoadImageFile("image.rus", target);
    FUZZ_CHECK(imageFile);
  } catch (const ErrorRaised& raised) {
    FUZZ_CHECK(!imageFile && raised.number() == error::kBadFileFormat);
    for (std::size_t i = 0; i < bufferSize; ++i) FUZZ_CHECK(buffer[i] == kUntouched);
    return 0;
  }
  const std::size_t length = file.size() >= 7 ? static_cast<std::uint8_t>(file[5]) |
                                                    static_cast<std::uint8_t>(file[6]) << 8
                                              : 0;
  const std::size_t available = file.size() >= 7 ? file.size() - 7 : 0;
  FUZZ_CHECK(copied == std::min({length, available, bufferSize}));
  for (std::size_t i = 0; i < copied; ++i) {
    FUZZ_CHECK(buffer[i] == static_cast<std::uint8_t>(file[7 + i]));
  }
  for (std::size_t i = copied; i < bufferSize; ++i) FUZZ_CHECK(buffer[i] == kUntouched);

  // A missing file is error 53.
  try {
    fuzz.console.LoadImageFile("missing.rus", target);
    FUZZ_CHECK(false);
  } catch (const ErrorRaised& raised) {
    FUZZ_CHECK(raised.number() == error::kFileNotFound);
  }
  return 0;
}
