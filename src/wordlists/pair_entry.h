// The pair entry screen (WordPairEntry): an English expression, then its Russian counterpart.
// The mode is state.wordLists.entryMode; a finished pair is left in state.wordLists.draft.
#pragma once

#include "kit/place.h"

namespace quillow {

// Graphics screen, white on blue, cleared; then the full set-up (new list, adding) or the
// start of the change (editing).
Place startWordPairEntry(Session& session);

// Full set-up: the workflow's heading, rows 20-25 cleared, the Esc hint; then the short set-up
// and the English field.
Place runWordPairEntry(Session& session);

// Short set-up only: the panel, the English prompt and field. Leaves rows 2 and 24 alone.
Place runWordPairEntryForChange(Session& session);

// The text-screen message for an expression longer than kMaxExpressionLength bytes.
Place expressionTooLong(Session& session);

}  // namespace quillow
