// The recovery of the lists folder, run only by the holder of its exclusive lock.
#include "wordlists/folder_recovery.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "console/errors.h"
#include "wordlists/file_number_prompt.h"
#include "wordlists/import_note.h"
#include "wordlists/list_file_name.h"
#include "wordlists/list_rewrite.h"

namespace quillow {

std::vector<std::string> recoverListsFolder(Console& console) {
  std::vector<std::string> notices;
  console.files().RecoverInterruptedAppends([](std::string_view name) {
    const std::optional<std::string> number = listNumberTextOf(name);
    return number && isAcceptedNumberText(*number);
  });
  recoverInterruptedRewrites(console);
  recoverInterruptedImport(console, notices);
  // A note that could not be undone now keeps its copies, which are scratch files, for the
  // next time.
  bool noted = true;
  try {
    noted = importPending(console);
  } catch (const ErrorRaised& raised) {
    passOver(raised);
  }
  if (!noted) removeStaleScratchFiles(console);
  return notices;
}

bool recoveryPending(Console& console) {
  if (importPending(console)) return true;
  const std::vector<std::string> names = console.files().FileNames();
  const std::string copy = upperCase(kRewriteBackupSuffix);
  const auto present = [&](const std::string& wanted) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return equalIgnoringCase(name, wanted); });
  };
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    const std::string upper = upperCase(name);
    // A copy whose list is gone is kept for good (it is the only copy): nothing to settle.
    return upper.size() > copy.size() && upper.ends_with(copy) &&
           present(name.substr(0, name.size() - copy.size()));
  });
}

}  // namespace quillow
