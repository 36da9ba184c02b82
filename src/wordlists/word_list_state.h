// What the word-list workflows keep between their screens.
#pragma once

namespace quillow {

struct WordListState {};

}  // namespace quillow
