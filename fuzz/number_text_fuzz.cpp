// Fuzzes the numeric reading of typed text: never a crash, always finite, and blind to blanks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "wordlists/number_text.h"

using namespace quillow;

namespace {

bool startsNumber(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte says where blanks go in the copy; the rest is the text.
  if (size == 0) return 0;
  const std::uint8_t spread = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const double value = readNumber(text);
  FUZZ_CHECK(std::isfinite(value));
  FUZZ_CHECK(isListNumberInRange(text) == (value >= 1.0 && value <= 999.0));

  // Blanks inserted anywhere change nothing.
  std::string blanked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((spread >> (i % 8)) & 1) blanked += ' ';
    blanked += text[i];
  }
  if (spread & 0x80) blanked += "  ";
  FUZZ_CHECK(readNumber(blanked) == value);

  // Reading stops at a character that cannot continue a number.
  FUZZ_CHECK(readNumber(text + "x") == value);
  FUZZ_CHECK(readNumber(text + "x9") == value);

  std::string squeezed;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') squeezed += c;
  }
  // A sign in front negates a number that starts with a digit or a point.
  if (!squeezed.empty() && startsNumber(squeezed[0])) {
    FUZZ_CHECK(readNumber("-" + text) == -value);
    FUZZ_CHECK(readNumber("+" + text) == value);
  }
  // Text that does not begin with a number reads as 0.
  if (squeezed.empty() || !(startsNumber(squeezed[0]) || squeezed[0] == '+' || squeezed[0] == '-' ||
                            squeezed[0] == '&')) {
    FUZZ_CHECK(value == 0);
  }
  // &H and &O give 16-bit whole numbers.
  if (!squeezed.empty() && squeezed[0] == '&') {
    FUZZ_CHECK(value == std::floor(value) && value >= -32768 && value <= 32767);
  }
  // Plain digits read as their decimal value.
  if (!squeezed.empty() && squeezed.size() <= 15 &&
      squeezed.find_first_not_of("0123456789") == std::string::npos) {
    FUZZ_CHECK(value == static_cast<double>(std::stoll(squeezed)));
  }
  return 0;
}
