// Looking at a word list: every entry, sixteen to a page.
#pragma once

#include "kit/place.h"

namespace quillow {

inline constexpr int kEntriesPerPage = 16;

// "<4> look at a word list?": the number prompt, the loading, then the listing pages; ends by
// entering the file menu.
Place lookAtList(Session& session);

}  // namespace quillow
