// How a refused character is named in a report, so that one that cannot be seen is still named.
#pragma once

#include <string>
#include <string_view>

namespace quillow {

// The character (one code point of UTF-8) as a report names it: "a line break", "a tab",
// "U+200B ZERO WIDTH SPACE", "U+0308, a combining mark", "the Cyrillic letter с", "the Greek
// letter ο", and any other character in quotes ("é").
std::string characterName(std::string_view character);

// The sound reference of a flash-card field ("[sound:milk.mp3]") in `text`, or nothing.
std::string_view soundReferenceIn(std::string_view text);

}  // namespace quillow
