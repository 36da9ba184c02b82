// Reading a whole list through the program's record reader; whole files (whole_file.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "wordlists/whole_file.h"
#include "wordlists/word_pair.h"

namespace quillow {

struct ReadList {
  std::vector<WordPair> pairs;
  bool cutShort = false;  // the bytes end inside a record
};

// Every record of the list `name`, as the loader reads them; raises the file's error number.
ReadList readWholeList(Console& console, const std::string& name);

// The pairs of a list's bytes with their fields as stored: as the record reader splits them,
// but with the blanks at the ends of a field that is not quoted kept (the reader drops them;
// the pair entry keeps a blank typed first or last). The records of `list`, read whole.
std::vector<WordPair> storedPairs(std::string_view bytes);

}  // namespace quillow
