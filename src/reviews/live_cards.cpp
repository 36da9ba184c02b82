// The pairs of the lists as they stand now, read once each, and the live cards among the record's.
#include "reviews/live_cards.h"

#include "console/errors.h"
#include "exchange/list_io.h"
#include "wordlists/list_file_name.h"

namespace quillow {

const std::vector<WordPair>& ListPairs::of(int list) {
  auto found = pairs_.find(list);
  if (found != pairs_.end()) return found->second;
  std::vector<WordPair> pairs;
  try {
    if (!names_) {
      names_.emplace();
      for (const std::string& name : console_.files().FileNames()) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        names_->emplace(upper, name);
      }
    }
    // The file the tester reads the list from, the number in plain decimal digits.
    const auto found = names_->find(listFileName(std::to_string(list), ListNameCase::Stored));
    // A name with a folder in it is opened as it stands, its letter case already found.
    if (found != names_->end()) pairs = readWholeList(console_, "./" + found->second).pairs;
  } catch (const ErrorRaised&) {
    // A list that is gone or unreadable holds no pair.
  }
  auto& keys = keys_[list];
  for (const WordPair& pair : pairs) keys.emplace(pair.english, pair.russian);
  return pairs_.emplace(list, std::move(pairs)).first->second;
}

bool ListPairs::holds(const CardKey& key) {
  of(key.list);
  return keys_[key.list].count({key.english, key.russian}) > 0;
}

}  // namespace quillow
