// The safe write of a whole file on the host files, through a scratch file renamed into place.
#include "console/host_safe_write.h"

#include <cerrno>

namespace quillow {

namespace {

// The scratch file of one write: removed (before its handle is let go, when it is locked) and
// its folder flushed as the write leaves, unless it took the file's name; its handle closed
// whatever happens.
class Scratch {
 public:
  explicit Scratch(HostFiles& files) : files_(&files) {}
  ~Scratch() {
    bool removed = false;
    if (!name_.empty()) removed = files_->remove(name_) == 0;
    if (handle_ >= 0) files_->close(handle_);
    if (removed) files_->flushFolder(name_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  void made(const std::string& name, int handle) {
    name_ = name;
    handle_ = handle;
  }
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  // Closes it now; the handle is gone even where the host reports a failure.
  int close() {
    const int closed = files_->close(handle_);
    handle_ = -1;
    return closed;
  }
  // It has the file's name: nothing is left to remove.
  void named() { name_.clear(); }

 private:
  HostFiles* files_ = nullptr;
  std::string name_;  // empty: nothing to remove
  int handle_ = -1;   // -1: closed
};

SafeWriteOutcome failedAt(SafeWriteStep step, int hostError, int scratchNumber) {
  SafeWriteOutcome outcome;
  outcome.failed = step;
  outcome.hostError = hostError;
  outcome.scratchNumber = scratchNumber;
  return outcome;
}

SafeWriteOutcome namingFailed(SafeWriteStep step, int code, int scratchNumber) {
  SafeWriteOutcome outcome = failedAt(step, 0, scratchNumber);
  outcome.namingError = code;
  return outcome;
}

SafeWriteOutcome keptAfter(SafeWriteStep step, int hostError, int scratchNumber) {
  SafeWriteOutcome outcome = failedAt(step, hostError, scratchNumber);
  outcome.kept = true;
  return outcome;
}

}  // namespace

SafeWriteOutcome writeHostFileSafely(HostFiles& files, const std::string& name,
                                     std::string_view bytes, bool replace,
                                     const SafeWritePlan& plan) {
  Scratch scratch(files);
  int number = 0;
  for (int n = 1; number == 0; ++n) {
    if (n > plan.scratchTries) return failedAt(SafeWriteStep::ScratchNames, EEXIST, 0);
    std::string candidate;
    if (const int code = plan.scratchName(n, candidate); code != 0)
      return namingFailed(SafeWriteStep::MakeScratch, code, 0);
    if (candidate.empty()) continue;
    int handle = -1;
    const int made = files.open(candidate, HostOpenMode::CreateNew, handle);
    if (made == EEXIST) continue;
    if (made != 0) return failedAt(SafeWriteStep::MakeScratch, made, 0);
    // On a file system without locks there is nothing to wait for, and no clearing removes it.
    if (plan.lockScratch && files.lockFile(handle, true) == ENOENT) {
      files.close(handle);  // removed as stale before the lock: on to the next name
      continue;
    }
    scratch.made(candidate, handle);
    number = n;
  }

  if (plan.prepare) {
    if (const int prepared = plan.prepare(files, scratch.handle()); prepared != 0)
      return failedAt(SafeWriteStep::Prepare, prepared, number);
  }
  const int wrote = plan.write ? plan.write(files, scratch.handle(), bytes)
                               : files.write(scratch.handle(), bytes);
  if (wrote != 0) return failedAt(SafeWriteStep::Write, wrote, number);
  if (const int flushed = files.flush(scratch.handle()); flushed != 0)
    return failedAt(SafeWriteStep::Flush, flushed, number);
  if (!plan.lockScratch) {
    if (const int closed = scratch.close(); closed != 0)
      return failedAt(SafeWriteStep::Close, closed, number);
  }

  const std::string madeName = scratch.name();
  std::string from = madeName;
  std::string to = name;
  const bool takingBack = !replace && plan.takeBackRename;
  if (plan.namesAtRename) {
    if (const int code = plan.namesAtRename(from, to); code != 0)
      return namingFailed(SafeWriteStep::Rename, code, number);
  }
  const int renamed = replace ? files.renameReplace(from, to) : files.renameNoReplace(from, to);
  // A refused rename left the file of that name as it was, whoever's it is: nothing to take back.
  if (renamed != 0) return failedAt(SafeWriteStep::Rename, renamed, number);
  scratch.named();
  if (plan.lockScratch) {
    if (const int closed = scratch.close(); closed != 0)
      return keptAfter(SafeWriteStep::Close, closed, number);
  }
  if (const int flushed = files.flushFolder(to); flushed != 0) {
    // The name may not be on the disk.
    if (!takingBack) return keptAfter(SafeWriteStep::FlushFolder, flushed, number);
    plan.takeBackRename(madeName);
    return failedAt(SafeWriteStep::FlushFolder, flushed, number);
  }
  SafeWriteOutcome outcome;
  outcome.scratchNumber = number;
  return outcome;
}

}  // namespace quillow
