// Rewriting a whole word list so that no failure can lose the list that was there.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "wordlists/word_pair.h"

namespace quillow {

// The new contents are written here first, in the list's folder. Its extension keeps it out
// of every list pattern, and no list number forms it.
inline constexpr const char* kRewriteScratchName = "QUILLOW.TMP";

// Replaces the contents of the list `name` with `pairs`, one record each: the list must take
// writes (a write-protected list fails here, untouched); the records go to the scratch file,
// which is pushed to the disk, closed, and renamed over the list in one atomic step. Any
// failure raises its error number with the old list as it was and the scratch file removed
// where the host allows it.
void rewriteList(Console& console, const std::string& name, const std::vector<WordPair>& pairs);

}  // namespace quillow
