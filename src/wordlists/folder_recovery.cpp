// The recovery of the lists folder, run only by the holder of its exclusive lock.
#include "wordlists/folder_recovery.h"

#include <algorithm>

#include "console/errors.h"
#include "wordlists/list_rewrite.h"

namespace quillow {

void recoverListsFolder(Console& console) {
  console.files().RecoverInterruptedAppends();
  recoverInterruptedRewrites(console);
  removeStaleScratchFiles(console);
}

bool recoveryPending(Console& console) {
  const std::vector<std::string> names = console.files().FileNames();
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    const std::string upper = upperCase(name);
    const std::string copy = kRewriteBackupSuffix;
    return (upper.starts_with("QUILLOW.") && upper.ends_with(".ADD")) ||
           (upper.size() > copy.size() && upper.ends_with(copy));
  });
}

}  // namespace quillow
