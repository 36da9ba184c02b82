// The text handed to espeak-ng for a Russian field, with a learner's stress marks honoured.
#pragma once

#include <string>
#include <string_view>

#include "speech/espeak_voice.h"

namespace quillow {

// The UTF-8 Russian as `spokenText` gives it, except that a word whose stress mark falls on
// another vowel than espeak-ng stresses goes as its phonemes in [[ ]], stressed where marked.
// A word whose mark agrees with espeak-ng, or whose phonemes cannot be paired with its
// vowels, goes as plain text.
std::string speechInput(EspeakVoice& voice, std::string_view russianUtf8);

}  // namespace quillow
