// Host files that hand every operation to other host files, for tests that change one or two.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/host_files.h"

namespace quillow::testing {

// A subclass overrides just the operations it wants to change and reaches the rest through the
// base versions, as PausingFiles does with open, write, remove and the two renames. Results,
// out-parameters and handles pass through untouched, so a handle means the same to the caller as
// to the inner files.
class ForwardingFiles : public HostFiles {
 public:
  // Keeps only the address: the inner files are not owned and must outlive this object.
  explicit ForwardingFiles(HostFiles& inner) : inner_(&inner) {}
  int open(const std::string& name, HostOpenMode mode, int& handle) override {
    return inner_->open(name, mode, handle);
  }
  int readAll(int handle, std::string& bytes) override { return inner_->readAll(handle, bytes); }
  int write(int handle, std::string_view bytes) override { return inner_->write(handle, bytes); }
  int size(int handle, std::uint64_t& bytes) override { return inner_->size(handle, bytes); }
  int truncate(int handle, std::uint64_t bytes) override { return inner_->truncate(handle, bytes); }
  int flush(int handle) override { return inner_->flush(handle); }
  int flushFolder(const std::string& name) override { return inner_->flushFolder(name); }
  int close(int handle) override { return inner_->close(handle); }
  // Kept apart from renameReplace, so a subclass that must catch every rename has to override
  // both.
  int renameNoReplace(const std::string& from, const std::string& to) override {
    return inner_->renameNoReplace(from, to);
  }
  int renameReplace(const std::string& from, const std::string& to) override {
    return inner_->renameReplace(from, to);
  }
  int remove(const std::string& name) override { return inner_->remove(name); }
  int listNames(std::vector<HostEntry>& entries) override { return inner_->listNames(entries); }
  int freeSpace(std::uint64_t& bytes) override { return inner_->freeSpace(bytes); }
  std::string folderName() override { return inner_->folderName(); }
  int lookUp(const std::string& name, HostFileFacts& facts) override {
    return inner_->lookUp(name, facts);
  }
  int resolve(const std::string& name, std::string& realPath) override {
    return inner_->resolve(name, realPath);
  }
  int setMode(int handle, std::uint32_t mode) override { return inner_->setMode(handle, mode); }
  int setOwner(int handle, std::uint32_t owner, std::uint32_t group) override {
    return inner_->setOwner(handle, owner, group);
  }
  int lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) override {
    return inner_->lockFolder(kind, waitMilliseconds, handle);
  }
  int unlockFolder(int handle) override { return inner_->unlockFolder(handle); }
  int lockFile(int handle, bool wait) override { return inner_->lockFile(handle, wait); }

 protected:
  // Calls made through this go straight to the wrapped object and skip the overrides of the
  // subclass. Calls the wrapped object makes on itself do not come back through them either.
  HostFiles& inner() { return *inner_; }

 private:
  // Not null once constructed, since the constructor takes a reference; hence no forwarding method
  // checks it.
  HostFiles* inner_ = nullptr;
};

}  // namespace quillow::testing
