// The numeric reading of typed text, as the number prompts use it.
#pragma once

#include <string_view>

namespace quillow {

// The number that the usual numeric reading of `text` gives: blanks are ignored wherever they
// stand; an optional sign, digits, an optional decimal point with more digits and an optional
// exponent (E or D with an optional sign and digits) are read, or &H / &O introduces a
// hexadecimal or octal whole number. Reading stops at the first character that cannot continue
// the number; text that does not begin with a number (the empty text included) reads as 0.
double readNumber(std::string_view text);

// True when the text reads as a number from 1 to 999, compared as a real number.
bool isListNumberInRange(std::string_view text);

// Rounds to the nearest whole number, an exact half to the even neighbour (2.5 gives 2).
int roundHalfToEven(double value);

}  // namespace quillow
