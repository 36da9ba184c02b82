// Editing a word list entry by entry: keep, delete, change, or finish and rewrite the list.
#pragma once

#include "kit/place.h"

namespace quillow {

// "<2> edit an existing word list?": the number prompt, the loading, then the review of the
// first entry; ends by entering the file menu.
Place editList(Session& session);
// The EditReview of the next entry, or the EditedFileWriter once every entry that the
// EditedList can hold has been reviewed.
Place reviewNextEntry(Session& session);
// Writes the kept and replaced entries, then the entry on screen and every one after it, and
// waits for Enter.
Place editedFileWriter(Session& session);

}  // namespace quillow
