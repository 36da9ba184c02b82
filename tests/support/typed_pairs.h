// Pairs as key scripts for the entry screen, with the record bytes each one adds to a list.
#pragma once

#include <string>
#include <vector>

namespace quillow::testing {

struct TypedPair {
  std::string englishKeys;
  std::string russianKeys;
  std::string record;  // the bytes it adds to the list
};

// Every kind of key of the Russian layout, with ignored keys on the way.
inline const std::vector<TypedPair> kEveryKind = {
    {"yes", "{F3}a",
     "yes,\x86"
     "a,"},
    {"{F1}capitals", "{S-F1}{S-F2}{S-F3}{S-F4}{S-F5}{S-F6}{S-F7}{S-F8}{S-F9}{S-F10}",
     "capitals,\x80\x83\x85\x87\x89\x8B\x8D\x8F\x92H,"},
    {"small", "{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}",
     "small,\x81\x84\x86\x88\x8A\x8C\x8E\x90\x93\x95,"},
    {"number row", "1234567890-=", "number row,\x97\x9B\x9D\x9F\xA1\xA3\xA5\xA7\xA8\xAA\xAC\xAE,"},
    {"shifted marks", "!@#$%^&*)_+(",
     "shifted marks,\x96\x9A\x9C\x9E\xA0\xA2\xA4\xA6\xA9\xAB\xAD"
     "b,"},
    {"letter keys", "bkmtYn{Up},", "letter keys,\x82\x91\x94\x98\x99,"},
    {"look alike", "ABCEKMOPTXacepoxy .;'?", "look alike,ABCEKMOPTXacepoxy .;'?,"},
    {"Alt keys", "{A-f}{A-n}{C-Right}", "Alt keys,\x96\x97\x98,"},
};

// English, Enter, Russian, Enter: the pair up to its confirmation.
inline std::string typed(const TypedPair& pair) {
  return pair.englishKeys + "{Enter}" + pair.russianKeys + "{Enter}";
}

}  // namespace quillow::testing
