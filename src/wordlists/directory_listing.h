// The listing of the vocabulary files in the current directory, and its hint line.
#pragma once

#include "console/console.h"
#include "console/key_press.h"

namespace quillow {

// The pattern that selects the word-list files.
inline constexpr const char* kVocabularyPattern = "russ*.dat";
// Names on one page of the listing: rows 4 to 23, four to a row.
inline constexpr int kListingNamesPerPage = 80;

// The hint at the foot of every file-number prompt: "Press <F1> to see the directory.".
void DirectoryHint(Console& console);

// True for the key that shows the listing: F1 (NUL, then scan code 59).
bool isDirectoryKey(const KeyPress& key);

// Shows the vocabulary files, a page of 80 names at a time, and returns on Esc. Raises
// error 53 when there is none.
void DirectoryListing(Console& console);

}  // namespace quillow
