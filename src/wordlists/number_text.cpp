// Reading numbers from typed text.
#include "wordlists/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "wordlists/list_size.h"

namespace quillow {

namespace {

// Turns typed text into a number, giving 0 instead of an error when no number can be read.
// readNumber drops the blanks, then passes text starting with & to readRadixInteger or gathers a
// decimal number piece by piece for strtod. The range check builds on it, so unreadable text falls
// below 1 and is refused.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The 16-bit result is signed: &H7FFF gives 32767, &HFFFF gives -1.
double readRadixInteger(const std::string& text, std::size_t at, int radix) {
  std::uint32_t value = 0;
  bool any = false;
  for (; at < text.size(); ++at) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) break;
    value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(digit);
    // Checked after each digit, so value is at most 65535 before the next multiplication and
    // cannot wrap 32 bits.
    if (value > 0xFFFFu) return 0;  // overflows a 16-bit word
    any = true;
  }
  if (!any) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));  // a 16-bit word, signed
}

}  // namespace

double readNumber(std::string_view typed) {
  std::string text;
  for (char c : typed) {
    if (!isBlank(c)) text += c;
  }
  if (text.size() >= 2 && text[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    if (kind == 'H') return readRadixInteger(text, 2, 16);
    if (kind == 'O') return readRadixInteger(text, 2, 8);
    // With no H or O the digits follow the & directly and are octal: &17 gives 15.
    return readRadixInteger(text, 1, 8);
  }
  std::size_t at = 0;
  std::string number;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
  bool digits = false;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    number += text[at++];
    digits = true;
  }
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      number += text[at++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (at < text.size() &&
      (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    // The exponent is gathered apart and joined only if it has digits, so 12E+ still reads as 12.
    // D becomes e because strtod does not know it: 1D2 gives 100.
    std::size_t exponentAt = at + 1;
    std::string exponent = "e";
    if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) {
      exponent += text[exponentAt++];
    }
    bool exponentDigits = false;
    while (exponentAt < text.size() && std::isdigit(static_cast<unsigned char>(text[exponentAt]))) {
      exponent += text[exponentAt++];
      exponentDigits = true;
    }
    if (exponentDigits) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  // An exponent too large for a double, as in 1E999, gives infinity and is turned into 0.
  return std::isfinite(value) ? value : 0;
}

bool isListNumberInRange(std::string_view text) {
  // Nothing is rounded first: 1.5 passes, 999.4 is refused.
  const double value = readNumber(text);
  return value >= 1.0 && value <= kLastListNumber;
}

// nearbyint follows the current rounding mode, by default half to even. The value must fit an int.
int roundHalfToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace quillow
