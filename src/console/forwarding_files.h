// Host files that hand every operation to other host files, the base of every wrapper that
// changes only some of them.
#pragma once

#include <cstdint>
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

// Every operation goes to the inner files, once refuse() has let it through. A wrapper
// overrides the operations it changes, or refuse() to stop any of them before the inner files
// see it.
class ForwardingFiles : public HostFiles {
 public:
  explicit ForwardingFiles(HostFiles& inner) : inner_(&inner) {}

  HostFiles& inner() { return *inner_; }

  int open(const std::string& name, HostOpenMode mode, int& handle) override {
    return pass(FileOperation::Open, [&] { return inner_->open(name, mode, handle); });
  }
  int readAll(int handle, std::string& bytes) override {
    return pass(FileOperation::ReadAll, [&] { return inner_->readAll(handle, bytes); });
  }
  int write(int handle, std::string_view bytes) override {
    return pass(FileOperation::Write, [&] { return inner_->write(handle, bytes); });
  }
  int size(int handle, std::uint64_t& bytes) override {
    return pass(FileOperation::Size, [&] { return inner_->size(handle, bytes); });
  }
  int truncate(int handle, std::uint64_t bytes) override {
    return pass(FileOperation::Truncate, [&] { return inner_->truncate(handle, bytes); });
  }
  int flush(int handle) override {
    return pass(FileOperation::Flush, [&] { return inner_->flush(handle); });
  }
  int flushFolder(const std::string& name) override {
    return pass(FileOperation::FlushFolder, [&] { return inner_->flushFolder(name); });
  }
  int close(int handle) override {
    return pass(FileOperation::Close, [&] { return inner_->close(handle); });
  }
  int renameNoReplace(const std::string& from, const std::string& to) override {
    return pass(FileOperation::RenameNoReplace, [&] { return inner_->renameNoReplace(from, to); });
  }
  int renameReplace(const std::string& from, const std::string& to) override {
    return pass(FileOperation::RenameReplace, [&] { return inner_->renameReplace(from, to); });
  }
  int remove(const std::string& name) override {
    return pass(FileOperation::Remove, [&] { return inner_->remove(name); });
  }
  int listNames(std::vector<HostEntry>& entries) override {
    return pass(FileOperation::ListNames, [&] { return inner_->listNames(entries); });
  }
  int freeSpace(std::uint64_t& bytes) override {
    return pass(FileOperation::FreeSpace, [&] { return inner_->freeSpace(bytes); });
  }
  std::string folderName() override { return inner_->folderName(); }
  int lookUp(const std::string& name, HostFileFacts& facts) override {
    return pass(FileOperation::LookUp, [&] { return inner_->lookUp(name, facts); });
  }
  int resolve(const std::string& name, std::string& realPath) override {
    return pass(FileOperation::Resolve, [&] { return inner_->resolve(name, realPath); });
  }
  int setMode(int handle, std::uint32_t mode) override {
    return pass(FileOperation::SetMode, [&] { return inner_->setMode(handle, mode); });
  }
  int setOwner(int handle, std::uint32_t owner, std::uint32_t group) override {
    return pass(FileOperation::SetOwner, [&] { return inner_->setOwner(handle, owner, group); });
  }
  int lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) override {
    return pass(FileOperation::LockFolder,
                [&] { return inner_->lockFolder(kind, waitMilliseconds, handle); });
  }
  int unlockFolder(int handle) override {
    return pass(FileOperation::UnlockFolder, [&] { return inner_->unlockFolder(handle); });
  }
  int lockFile(int handle, bool wait) override {
    return pass(FileOperation::LockFile, [&] { return inner_->lockFile(handle, wait); });
  }

 protected:
  // 0 lets the operation go on to the inner files; else the errno it fails with, unseen by them.
  virtual int refuse(FileOperation) { return 0; }

 private:
  template <typename Operation>
  int pass(FileOperation kind, Operation operation) {
    if (const int refusal = refuse(kind)) return refusal;
    return operation();
  }

  HostFiles* inner_ = nullptr;
};

}  // namespace quillow
