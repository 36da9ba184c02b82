// Host files that hand every operation to other host files, the base of every wrapper that
// changes only some of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/host_files.h"

namespace quillow {

// The operations of HostFiles, one a member.
enum class FileOperation {
  Open,
  ReadAll,
  Write,
  Size,
  Truncate,
  Flush,
  FlushFolder,
  Close,
  RenameNoReplace,
  RenameReplace,
  Remove,
  ListNames,
  FreeSpace,
  LookUp,
  Resolve,
  SetMode,
  SetOwner,
  LockFolder,
  UnlockFolder,
  LockFile,
};

// One operation as a wrapper sees it before the inner files do.
struct ForwardedOperation {
  // An operation on names (none for listNames and freeSpace).
  static ForwardedOperation named(FileOperation kind, std::string_view name = {},
                                  std::string_view newName = {}) {
    ForwardedOperation operation;
    operation.kind = kind;
    operation.name = name;
    operation.newName = newName;
    return operation;
  }
  // An operation on an open handle.
  static ForwardedOperation onHandle(FileOperation kind, int handle, std::string_view name = {}) {
    ForwardedOperation operation = named(kind, name);
    operation.handle = handle;
    return operation;
  }

  FileOperation kind = FileOperation::Open;
  std::string_view name;      // the name it takes (the old name of a rename; the lock file's
                              // for the folder's lock), else empty
  std::string_view newName;   // the new name of a rename, else empty
  std::optional<int> handle;  // the handle it takes, else none
};

// Every operation goes to the inner files once refuse() has let it through, and its result
// through passed(). A wrapper overrides the operations it changes, or refuse() and passed() to
// stop or watch every one of them. folderName() is no operation: it is handed on alone.
class ForwardingFiles : public HostFiles {
 public:
  explicit ForwardingFiles(HostFiles& inner) : inner_(&inner) {}

  HostFiles& inner() { return *inner_; }

  int open(const std::string& name, HostOpenMode mode, int& handle) override {
    return pass(ForwardedOperation::named(FileOperation::Open, name),
                [&] { return inner_->open(name, mode, handle); });
  }
  int readAll(int handle, std::string& bytes) override {
    return pass(ForwardedOperation::onHandle(FileOperation::ReadAll, handle),
                [&] { return inner_->readAll(handle, bytes); });
  }
  int write(int handle, std::string_view bytes) override {
    return pass(ForwardedOperation::onHandle(FileOperation::Write, handle),
                [&] { return inner_->write(handle, bytes); });
  }
  int size(int handle, std::uint64_t& bytes) override {
    return pass(ForwardedOperation::onHandle(FileOperation::Size, handle),
                [&] { return inner_->size(handle, bytes); });
  }
  int truncate(int handle, std::uint64_t bytes) override {
    return pass(ForwardedOperation::onHandle(FileOperation::Truncate, handle),
                [&] { return inner_->truncate(handle, bytes); });
  }
  int flush(int handle) override {
    return pass(ForwardedOperation::onHandle(FileOperation::Flush, handle),
                [&] { return inner_->flush(handle); });
  }
  int flushFolder(const std::string& name) override {
    return pass(ForwardedOperation::named(FileOperation::FlushFolder, name),
                [&] { return inner_->flushFolder(name); });
  }
  int close(int handle) override {
    return pass(ForwardedOperation::onHandle(FileOperation::Close, handle),
                [&] { return inner_->close(handle); });
  }
  int renameNoReplace(const std::string& from, const std::string& to) override {
    return pass(ForwardedOperation::named(FileOperation::RenameNoReplace, from, to),
                [&] { return inner_->renameNoReplace(from, to); });
  }
  int renameReplace(const std::string& from, const std::string& to) override {
    return pass(ForwardedOperation::named(FileOperation::RenameReplace, from, to),
                [&] { return inner_->renameReplace(from, to); });
  }
  int remove(const std::string& name) override {
    return pass(ForwardedOperation::named(FileOperation::Remove, name),
                [&] { return inner_->remove(name); });
  }
  int listNames(std::vector<HostEntry>& entries) override {
    return pass(ForwardedOperation::named(FileOperation::ListNames),
                [&] { return inner_->listNames(entries); });
  }
  int freeSpace(std::uint64_t& bytes) override {
    return pass(ForwardedOperation::named(FileOperation::FreeSpace),
                [&] { return inner_->freeSpace(bytes); });
  }
  std::string folderName() override { return inner_->folderName(); }
  int lookUp(const std::string& name, HostFileFacts& facts) override {
    return pass(ForwardedOperation::named(FileOperation::LookUp, name),
                [&] { return inner_->lookUp(name, facts); });
  }
  int resolve(const std::string& name, std::string& realPath) override {
    return pass(ForwardedOperation::named(FileOperation::Resolve, name),
                [&] { return inner_->resolve(name, realPath); });
  }
  int setMode(int handle, std::uint32_t mode) override {
    return pass(ForwardedOperation::onHandle(FileOperation::SetMode, handle),
                [&] { return inner_->setMode(handle, mode); });
  }
  int setOwner(int handle, std::uint32_t owner, std::uint32_t group) override {
    return pass(ForwardedOperation::onHandle(FileOperation::SetOwner, handle),
                [&] { return inner_->setOwner(handle, owner, group); });
  }
  int lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) override {
    return pass(ForwardedOperation::named(FileOperation::LockFolder, kFolderLockName),
                [&] { return inner_->lockFolder(kind, waitMilliseconds, handle); });
  }
  int unlockFolder(int handle) override {
    return pass(ForwardedOperation::onHandle(FileOperation::UnlockFolder, handle, kFolderLockName),
                [&] { return inner_->unlockFolder(handle); });
  }
  int lockFile(int handle, bool wait) override {
    return pass(ForwardedOperation::onHandle(FileOperation::LockFile, handle),
                [&] { return inner_->lockFile(handle, wait); });
  }

 protected:
  // 0 lets the operation go on to the inner files; else the errno it fails with, unseen by them.
  virtual int refuse(const ForwardedOperation&) { return 0; }
  // What the operation the inner files did returns; `result` as they gave it, unless changed.
  virtual int passed(int result) { return result; }

 private:
  template <typename Operation>
  int pass(const ForwardedOperation& operation, Operation handOn) {
    if (const int refusal = refuse(operation)) return refusal;
    return passed(handOn());
  }

  HostFiles* inner_ = nullptr;
};

}  // namespace quillow
