// Moving the cards of the pairs an edit changed.
#include "wordlists/edit_moves.h"

#include "record/review_record.h"
#include "wordlists/list_file_name.h"
#include "wordlists/word_list_state.h"

namespace quillow {

void moveChangedCards(Session& session) {
  WordListState& lists = session.wordLists;
  const std::optional<int> list = testedListNumber(lists.numberText);
  // Without a list number no cards move, yet the changes are still cleared below.
  if (list) {
    for (const auto& [old, replacement] : lists.edit.changes) {
      session.record.moveCards(*list, old.english, old.russian, replacement.english,
                               replacement.russian);
    }
  }
  // Emptied so that a later rewrite does not move the cards of these same pairs again.
  lists.edit.changes.clear();
}

}  // namespace quillow
