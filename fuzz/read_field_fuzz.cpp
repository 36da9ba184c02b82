// Fuzzes ReadField and AtEndOfFile: the bytes are one file, read field by field to its end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/errors.h"
#include "field_checks.h"
#include "fuzz_console.h"

using namespace quillow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  fuzzing::FuzzConsole& fuzz = fuzzing::fuzzConsole();
  fuzz.holdOnly("FIELDS.DAT", file);
  fuzz.console.OpenFile("fields.dat", FileMode::Input, 1);
  fuzzing::FieldTracker tracker(file);
  for (;;) {
    FUZZ_CHECK(fuzz.console.AtEndOfFile(1) == tracker.atEnd());
    if (fuzz.console.AtEndOfFile(1)) {
      // Reading on at the end raises "input past end", every time.
      for (int again = 0; again < 2; ++again) {
        try {
          fuzz.console.ReadField(1);
          FUZZ_CHECK(false);
        } catch (const ErrorRaised& raised) {
          FUZZ_CHECK(raised.number() == error::kInputPastEnd);
        }
      }
      break;
    }
    try {
      tracker.checkField(fuzz.console.ReadField(1));
    } catch (const ErrorRaised& raised) {
      FUZZ_CHECK(raised.number() == error::kInputPastEnd);
      tracker.checkPastEnd();
      FUZZ_CHECK(fuzz.console.AtEndOfFile(1));
      break;
    }
  }
  FUZZ_CHECK(tracker.fields() <= size);
  fuzz.console.CloseAll();
  return 0;
}
