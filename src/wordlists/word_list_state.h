// What the word-list workflows keep between their screens.
#pragma once

#include <string>
#include <vector>

#include "cyrillic/entry_mode.h"
#include "wordlists/word_pair.h"

namespace quillow {

// One word list in memory, as the list loader read it (every record of the file).
struct LoadedList {
  std::vector<WordPair> pairs;
  int count() const { return static_cast<int>(pairs.size()); }
};

struct WordListState {
  EntryMode entryMode = EntryMode::NewList;
  bool numberPromptActive = false;  // NumberPromptActive
  std::string numberText;           // NumberText, as typed at the prompt
  std::string listName;             // the list's file name as formed for the headings
  // Set while a new list's scratch file is being given the list's name: a name already
  // taken then offers to erase the old list and go on.
  bool renamePending = false;
  LoadedList loaded;
  WordPair draft;                   // the pair on the entry and confirmation screens
};

}  // namespace quillow
