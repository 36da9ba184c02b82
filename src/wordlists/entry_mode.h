// Which workflow runs the pair entry.
#pragma once

namespace quillow {

enum class EntryMode { NewList = 0, Change = 1, AddTo = 2 };

}  // namespace quillow
