// Moving the cards of the pairs an edit changed.
#include "wordlists/edit_moves.h"

#include "record/review_record.h"
#include "wordlists/word_list_state.h"

namespace quillow {

// Makes the review record follow an edited list: the number text is parsed strictly, and when it
// gives a number, each recorded change moves its cards from the old pair to the replacement, in
// the order the changes were stored.
std::optional<int> testedListNumber(std::string_view numberText) {
  if (numberText.empty() || numberText.size() > 3 || numberText[0] == '0') return std::nullopt;
  int number = 0;
  for (char c : numberText) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

void moveChangedCards(Session& session) {
  WordListState& lists = session.wordLists;
  const std::optional<int> list = testedListNumber(lists.numberText);
  if (list) {
    for (const auto& [old, replacement] : lists.edit.changes) {
      session.record.moveCards(*list, old.english, old.russian, replacement.english,
                               replacement.russian);
    }
  }
  // Cleared even when the text gave no number, so a later edit cannot repeat these moves.
  lists.edit.changes.clear();
}

}  // namespace quillow
