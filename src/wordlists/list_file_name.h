// The file name of a word list, formed from its number text in the letter case each user needs,
// and the list number the tester reads a number text as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillow {

// The letter case a list's name is written in. The folder compares names case aside, so every
// form reaches the one file of that number; they differ where the name is shown or made.
enum class ListNameCase {
  // "Russ7x.DAT": the name the new-list, look-at and edit screens show (and open).
  Shown,
  // "RUSS7x.DAT": the add-to screens form the name with the prefix in capitals.
  AddingTo,
  // "RUSS7X.DAT": every letter a capital, as the folder keeps a list it makes; the tester and
  // the commands look for a list, or make one, by this name.
  Stored,
};

// "Russ" + the number text as typed + ".DAT", in the letter case asked for.
std::string listFileName(std::string_view numberText, ListNameCase letterCase);

// The number text of a list's file name in any letter case, as it stands between "Russ" and
// ".DAT" ("7x" of "russ7x.dat"); nothing when the name is not of that form.
std::optional<std::string> listNumberTextOf(std::string_view fileName);

// The list number the tester reads a list of this number text as ("12": 12); nothing for a
// text that names a file the tester never reads ("012", "1!a").
std::optional<int> testedListNumber(std::string_view numberText);

}  // namespace quillow
