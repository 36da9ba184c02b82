// The text espeak-ng is given for a Russian field: real Cyrillic with the stress marks removed.
#pragma once

#include <string>
#include <string_view>

namespace quillow {

// The UTF-8 Russian without its stress marks: every apostrophe (' and U+2019) and every
// combining acute (U+0301) goes, and so do [ and ], which espeak-ng reads as the bounds of
// phonemes; ё and everything else stays as it is.
std::string spokenText(std::string_view russianUtf8);

// A stored Russian field (a list's bytes: letter codes and Latin look-alikes) in real
// Cyrillic, marks kept. A byte with no Unicode form (a control byte, 175-255) is left out.
std::string russianOfStored(std::string_view stored);

}  // namespace quillow
