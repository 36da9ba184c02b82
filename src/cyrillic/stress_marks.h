// A learner's stress marks in stored Russian: an apostrophe right after the stressed vowel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillow {

// The stored byte (a letter code or a Latin look-alike) stands for a Russian vowel.
bool isStoredRussianVowel(std::uint8_t byte);

// The stored Russian with every apostrophe that follows a vowel left out.
std::string withoutStressMarks(std::string_view stored);

}  // namespace quillow
