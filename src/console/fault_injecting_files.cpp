// The logging, fault-injecting host files.
#include "console/fault_injecting_files.h"

#include <algorithm>
#include <cstring>

#include "console/file_services.h"

namespace quillow {

namespace {

// Logs host file operations and makes a chosen one fail. An operation enters through begin, which
// counts it, adds its record to the log and compares it with the planned fault; a non-zero answer
// is the errno to return in place of the real call. Otherwise the inner files do the work and
// finish writes their result into that same last record. The log, the counts and the fault are
// shared state, so the order of operations decides which one is struck. The remaining functions
// put the log into words.
std::string errnoName(int value) {
  switch (value) {
    case 0:
      return "ok";
    case ENOENT:
      return "ENOENT";
    case EEXIST:
      return "EEXIST";
    case ENOSPC:
      return "ENOSPC";
    case EDQUOT:
      return "EDQUOT";
    case EROFS:
      return "EROFS";
    case EACCES:
      return "EACCES";
    case EPERM:
      return "EPERM";
    case ENOMEDIUM:
      return "ENOMEDIUM";
    case ENODEV:
      return "ENODEV";
    case ENXIO:
      return "ENXIO";
    case EIO:
      return "EIO";
    case EISDIR:
      return "EISDIR";
    case ELOOP:
      return "ELOOP";
    case EMEDIUMTYPE:
      return "EMEDIUMTYPE";
    case EWOULDBLOCK:
      return "EWOULDBLOCK";
    case ENOMEM:
      return "ENOMEM";
    default:
      return "errno " + std::to_string(value);
  }
}

}  // namespace

const char* operationName(FileOperation kind) {
  switch (kind) {
    case FileOperation::Open:
      return "open";
    case FileOperation::ReadAll:
      return "readAll";
    case FileOperation::Write:
      return "write";
    case FileOperation::Size:
      return "size";
    case FileOperation::Truncate:
      return "truncate";
    case FileOperation::Flush:
      return "flush";
    case FileOperation::FlushFolder:
      return "flushFolder";
    case FileOperation::Close:
      return "close";
    case FileOperation::RenameNoReplace:
      return "renameNoReplace";
    case FileOperation::RenameReplace:
      return "renameReplace";
    case FileOperation::Remove:
      return "remove";
    case FileOperation::ListNames:
      return "listNames";
    case FileOperation::FreeSpace:
      return "freeSpace";
    case FileOperation::LookUp:
      return "lookUp";
    case FileOperation::Resolve:
      return "resolve";
    case FileOperation::SetMode:
      return "setMode";
    case FileOperation::SetOwner:
      return "setOwner";
    case FileOperation::LockFolder:
      return "lockFolder";
    case FileOperation::UnlockFolder:
      return "unlockFolder";
    case FileOperation::LockFile:
      return "lockFile";
  }
  return "?";
}

// An operation that succeeded shows no result: a rename reads "renameNoReplace A to B", and only a
// failure adds " -> EIO" and, where it was planned, " (injected)".
std::string describe(const FileOperationRecord& record) {
  std::string text = operationName(record.kind);
  if (!record.name.empty()) text += " " + record.name;
  if (!record.newName.empty()) text += " to " + record.newName;
  if (record.result != 0) {
    text += " -> " + errnoName(record.result);
    if (record.injected) text += " (injected)";
  }
  return text;
}

// With no kind in the fault, n is compared with the length of the log. An n that has already gone
// by does not strike until reset() starts the count again.
void FaultInjectingFiles::failOperation(std::size_t n, int hostError) {
  fault_ = Fault{std::nullopt, n, hostError};
  struck_ = false;
}

void FaultInjectingFiles::failOperation(FileOperation kind, std::size_t n, int hostError) {
  fault_ = Fault{kind, n, hostError};
  struck_ = false;
}

// Turns "next" into a fixed ordinal: after three writes the fault is planned for write number 4.
// Later writes have higher ordinals, so it strikes once.
void FaultInjectingFiles::failNext(FileOperation kind, int hostError) {
  failOperation(kind, operationCount(kind) + 1, hostError);
}

void FaultInjectingFiles::failEvery(FileOperation kind, int hostError) {
  // Ordinal 0 is free to mean every operation of the kind, because begin raises the count before
  // it compares, so real ordinals start at 1.
  fault_ = Fault{kind, 0, hostError};
  struck_ = false;
}

// The names of open handles stay, so a file opened before the reset is still logged by its name
// afterwards. The number of bytes a failed write lets through stays as well.
void FaultInjectingFiles::reset() {
  fault_.reset();
  struck_ = false;
  log_.clear();
  counts_.clear();
}

std::size_t FaultInjectingFiles::operationCount(FileOperation kind) const {
  const auto it = counts_.find(kind);
  return it == counts_.end() ? 0 : it->second;
}

// Counted from the log, as counts_ holds no names. Only the record's first name is compared, so a
// rename counts for its old name and not for its new one.
std::size_t FaultInjectingFiles::operationCount(FileOperation kind, const std::string& name) const {
  return static_cast<std::size_t>(
      std::count_if(log_.begin(), log_.end(), [&](const FileOperationRecord& r) {
        return r.kind == kind && equalIgnoringCase(r.name, name);
      }));
}

std::string FaultInjectingFiles::logText() const {
  std::string text;
  for (std::size_t i = 0; i < log_.size(); ++i) {
    // The numbers start at 1, as the ordinals of failOperation(n) do, so a line's number can be
    // given to it to fail that same operation in a repeat of the run.
    text += std::to_string(i + 1) + ": " + describe(log_[i]) + "\n";
  }
  return text;
}

// A handle whose opening was not recorded here is shown by its number, such as "#7".
std::string FaultInjectingFiles::handleName(int handle) const {
  const auto it = handleNames_.find(handle);
  return it == handleNames_.end() ? "#" + std::to_string(handle) : it->second;
}

int FaultInjectingFiles::begin(FileOperation kind, std::string name, std::string newName) {
  const std::size_t ofKind = ++counts_[kind];
  // The record goes in before the fault is looked at, so a failed operation is logged too and
  // log_.size() is already this operation's ordinal. It starts with result 0, which finish
  // replaces.
  log_.push_back(FileOperationRecord{kind, std::move(name), std::move(newName), 0, false});
  if (!fault_) return 0;
  if (fault_->kind && *fault_->kind != kind) return 0;
  // A fault for one kind counts within that kind, the other over the whole log. If the log holds
  // open, write, write, the last is number 2 among the writes but number 3 overall.
  const std::size_t ordinal = fault_->kind ? ofKind : log_.size();
  if (fault_->ordinal != 0 && fault_->ordinal != ordinal) return 0;
  struck_ = true;
  log_.back().result = fault_->hostError;
  log_.back().injected = true;
  return fault_->hostError;
}

int FaultInjectingFiles::finish(int result) {
  // Works on the last record, so it must be called before another operation begins. An injected
  // errno already in the record is kept.
  if (!log_.back().injected) log_.back().result = result;
  return result;
}

int FaultInjectingFiles::refuse(const ForwardedOperation& operation) {
  std::string name(operation.name);
  // Operations on a handle come without a name, so the name remembered at the open is put in the
  // log for them.
  if (name.empty() && operation.handle) name = handleName(*operation.handle);
  return begin(operation.kind, std::move(name), std::string(operation.newName));
}

int FaultInjectingFiles::open(const std::string& name, HostOpenMode mode, int& handle) {
  const int result = ForwardingFiles::open(name, mode, handle);
  // Only a successful open gives a handle worth naming. The host may use a number again, and the
  // assignment then replaces the older name.
  if (result == 0) handleNames_[handle] = name;
  return result;
}

int FaultInjectingFiles::write(int handle, std::string_view bytes) {
  if (const int failure = begin(FileOperation::Write, handleName(handle))) {
    // With 10 bytes allowed, a text of 4 goes through whole and one of 25 loses its last 15; the
    // caller gets the failure in both cases. The inner write's own result is not used.
    const std::size_t through = std::min(bytesBeforeFailure_, bytes.size());
    if (through > 0) inner().write(handle, bytes.substr(0, through));
    return failure;
  }
  return finish(inner().write(handle, bytes));
}

int FaultInjectingFiles::close(int handle) {
  // The name is taken first, because the entry is erased on both paths below and the log needs it.
  const std::string name = handleName(handle);
  if (const int failure = begin(FileOperation::Close, name)) {
    // A failed close still releases the handle, as on the host.
    inner().close(handle);
    handleNames_.erase(handle);
    return failure;
  }
  const int result = inner().close(handle);
  handleNames_.erase(handle);
  return finish(result);
}

int FaultInjectingFiles::unlockFolder(int handle) {
  if (const int failure = begin(FileOperation::UnlockFolder, kFolderLockName)) {
    inner().unlockFolder(handle);  // as a failed close, the lock is let go all the same
    return failure;
  }
  return finish(inner().unlockFolder(handle));
}

}  // namespace quillow
