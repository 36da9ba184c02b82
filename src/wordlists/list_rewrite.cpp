// The safe rewrite of a list: a scratch file beside it, on disk, then renamed over it.
#include "wordlists/list_rewrite.h"

#include "console/errors.h"
#include "wordlists/records.h"

namespace quillow {

void rewriteList(Console& console, const std::string& name, const std::vector<WordPair>& pairs) {
  try {
    // The list itself must take writes, as when it was rewritten in place; opening it for
    // appending tests that without changing a byte of it.
    console.OpenFile(name, FileMode::Append, kListChannel);
    console.CloseFile(kListChannel);

    console.OpenFile(kRewriteScratchName, FileMode::Output, kListChannel);
    for (const WordPair& pair : pairs) console.WriteText(kListChannel, recordText(pair));
    console.FlushFile(kListChannel);
    console.CloseFile(kListChannel);
    console.ReplaceFile(kRewriteScratchName, name);
  } catch (const ErrorRaised&) {
    console.CloseAll();
    try {
      console.RemoveFile(kRewriteScratchName);
    } catch (const ErrorRaised&) {
      // Not made yet, or the disk refuses: the old list is what matters, and it is untouched.
    }
    throw;
  }
}

}  // namespace quillow
