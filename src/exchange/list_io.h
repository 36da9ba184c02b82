// Reading a whole list through the program's record reader, and a file through the console.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "wordlists/word_pair.h"

namespace quillow {

struct ReadList {
  std::vector<WordPair> pairs;
  bool cutShort = false;  // the bytes end inside a record
};

// Every record of the list `name`, as the loader reads them; raises the file's error number.
ReadList readWholeList(Console& console, const std::string& name);

// The bytes of the file `name`; raises its error number.
std::string readWholeFile(Console& console, const std::string& name);

// Writes `bytes` to the file `name` (made or emptied) and pushes them to the disk.
void writeWholeFile(Console& console, const std::string& name, const std::string& bytes);

// A few words for an error number: "the disk is full (error 61)".
std::string errorText(int number);

}  // namespace quillow
