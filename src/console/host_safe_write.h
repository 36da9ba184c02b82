// The one safe write of a whole file on the host files: a scratch file made new beside it,
// written, pushed to the disk, renamed to the file's name and its folder pushed to the disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/host_files.h"

namespace quillow {

// The steps of a safe write, as its outcome names the one that failed.
enum class SafeWriteStep {
  None,          // nothing failed
  ScratchNames,  // every scratch name tried was taken
  MakeScratch,   // the scratch file could not be made (or named, by the caller's naming)
  Prepare,       // its owner and mode could not be given
  Write,         // its bytes could not be written
  Flush,         // they could not be pushed to the disk
  Close,         // it could not be closed
  Rename,        // it could not be given the file's name (or the names not found)
  FlushFolder,   // the folder could not be pushed to the disk after the rename
};

// What differs between the writers that use the safe write.
struct SafeWritePlan {
  // The scratch file's name for the n-th try (n from 1), as the host names it: 0 with `name`
  // set, 0 with `name` empty for a name the caller counts as taken, or a failure code of the
  // caller's own, which the outcome passes back as namingError.
  std::function<int(int n, std::string& name)> scratchName;
  // How many scratch names are tried before the write gives up (ScratchNames).
  int scratchTries = 0;
  // The scratch file is locked (lockFile) as soon as it is made and held open through the
  // rename, so that a run clearing stale scratch files keeps off it; closed after the rename.
  // Otherwise it is closed before the rename. A scratch file that loses its name between the
  // making and the lock (cleared by such a run) counts as a taken name.
  bool lockScratch = false;
  // Without `replace`, when the rename landed but its folder cannot be pushed to the disk after
  // it (a rename that may be lost): called to take the new file back from its name, so that a
  // failure leaves no file of that name. It is given the scratch file's name. A refused rename
  // calls nothing: the file of that name is not this write's. Unset: a rename that landed
  // stays, and the outcome says so (kept).
  std::function<void(const std::string& scratch)> takeBackRename;
  // Gives the scratch file, still private, its owner and mode: 0 or the host's error.
  std::function<int(HostFiles& files, int handle)> prepare;
  // Writes the bytes to the scratch file: 0 or the host's error. Unset: one write.
  std::function<int(HostFiles& files, int handle, std::string_view bytes)> write;
  // Just before the rename: the host's names of the scratch file and of the file (`from` and
  // `to` come in as the write has them): 0, or a failure code of the caller's own, passed back
  // as namingError. Unset: the names as they are.
  std::function<int(std::string& from, std::string& to)> namesAtRename;
};

// How a safe write ended.
struct SafeWriteOutcome {
  SafeWriteStep failed = SafeWriteStep::None;
  int hostError = 0;    // the host's error of the failed step, 0 when the naming failed
  int namingError = 0;  // the code a naming of the plan failed with, else 0
  // The new file has the name all the same: the step that failed came after the rename (a
  // close, or the folder's push), and no takeBackRename of the plan was called.
  bool kept = false;
  int scratchNumber = 0;  // the try whose scratch file was made, 0 when none was
  bool written() const { return failed == SafeWriteStep::None; }
};

// Writes `bytes` as the file `name` of `files`: to a scratch file made exclusively (never
// through a link) under the plan's first free scratch name, given its owner and mode, written,
// flushed and closed (after the rename when it is locked), then renamed to `name` in one step,
// replacing the file of that name when `replace`, else only where the name is free (EEXIST),
// and the folder flushed. Whatever fails before the rename, the scratch file is removed (while
// still open when it is locked) and whatever was at `name` is as it was.
SafeWriteOutcome writeHostFileSafely(HostFiles& files, const std::string& name,
                                     std::string_view bytes, bool replace,
                                     const SafeWritePlan& plan);

}  // namespace quillow
