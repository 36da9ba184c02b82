// Pairs as key scripts for the entry screen, with the record bytes each one adds to a list.
#pragma once

#include <string>
#include <vector>

#include "russian_layout_keys.h"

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
    {"{F1}capitals", rowScript(kFunctionKeyRow, true),
     "capitals," + rowStored(kFunctionKeyRow, true) + ","},
    {"small", rowScript(kFunctionKeyRow, false),
     "small," + rowStored(kFunctionKeyRow, false) + ","},
    {"number row", rowScript(kNumberKeyRow, false),
     "number row," + rowStored(kNumberKeyRow, false) + ","},
    {"shifted marks", "!@#$%^&*)_+(", "shifted marks," + storedByCharacters("!@#$%^&*)_+(") + ","},
    {"letter keys", "bkmtYn{Up},", "letter keys," + storedByCharacters("bkmtY") + ","},
    {"look alike", "ABCEKMOPTXacepoxy .;'?", "look alike,ABCEKMOPTXacepoxy .;'?,"},
    // Alt+F, Alt+N and Ctrl+Right share the codes of "!", "1" and "t".
    {"Alt keys", "{A-f}{A-n}{C-Right}", "Alt keys," + storedByCharacters("!1t") + ","},
};

// English, Enter, Russian, Enter: the pair up to its confirmation.
inline std::string typed(const TypedPair& pair) {
  return pair.englishKeys + "{Enter}" + pair.russianKeys + "{Enter}";
}

}  // namespace quillow::testing
