// What the word-list workflows keep between their screens.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "wordlists/entry_mode.h"
#include "wordlists/word_pair.h"

namespace quillow {

// One word list in memory, as the list loader read it (every record of the file).
struct LoadedList {
  std::vector<WordPair> pairs;
  int count() const { return static_cast<int>(pairs.size()); }
};

// Entries an edit reviews one by one: the slots of the EditedList. Entries of a longer list
// past these are kept, unchanged, after the reviewed ones.
inline constexpr int kEditedListSlots = 200;

// What an edit of a list keeps between its screens; rebuilt from empty on every edit.
struct EditState {
  int reviewPosition = 0;        // the number of the entry on screen, 1-based
  std::vector<WordPair> edited;  // the EditedList: kept entries and confirmed replacements
  // Each changed entry, its old pair and its replacement, for the review record once the
  // list is written.
  std::vector<std::pair<WordPair, WordPair>> changes;
};

struct WordListState {
  EntryMode entryMode = EntryMode::NewList;
  bool numberPromptActive = false;
  std::string numberText;  // as typed at the number prompt
  std::string listName;    // the list's file name as formed for the headings
  // Set while a new list's scratch file is being given the list's name: a name already
  // taken then offers to erase the old list and go on.
  bool renamePending = false;
  LoadedList loaded;
  WordPair draft;  // the pair on the entry and confirmation screens
  EditState edit;
};

}  // namespace quillow
