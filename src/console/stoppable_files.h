// Host files that a signal stops: the first operation after it fails, so that the work in hand
// is undone as after any failure, and the undoing itself goes through.
#pragma once

#include <atomic>

#include "console/host_files.h"

namespace quillow {

class StoppableFiles : public HostFiles {
 public:
  // `signal` is 0 until a signal is taken (by another thread), then its number.
  StoppableFiles(HostFiles& inner, const std::atomic<int>& signal)
      : inner_(&inner), signal_(&signal) {}

  // The signal taken, or 0.
  int signalTaken() const { return signal_->load(); }
  // True once an operation was failed for the signal: the work it was part of is undone.
  bool stoppedWork() const { return struck_; }

  int open(const std::string& name, HostOpenMode mode, int& handle) override;
  int readAll(int handle, std::string& bytes) override;
  int write(int handle, std::string_view bytes) override;
  int size(int handle, std::uint64_t& bytes) override;
  int truncate(int handle, std::uint64_t bytes) override;
  int flush(int handle) override;
  int flushFolder(const std::string& name) override;
  int close(int handle) override;
  int renameNoReplace(const std::string& from, const std::string& to) override;
  int renameReplace(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int listNames(std::vector<HostEntry>& entries) override;
  int freeSpace(std::uint64_t& bytes) override;
  std::string folderName() override { return inner_->folderName(); }
  int lookUp(const std::string& name, HostFileFacts& facts) override;
  int resolve(const std::string& name, std::string& realPath) override;
  int setMode(int handle, std::uint32_t mode) override;
  int setOwner(int handle, std::uint32_t owner, std::uint32_t group) override;
  // Waits in short steps, so that a signal ends the wait too.
  int lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) override;
  int unlockFolder(int handle) override { return inner_->unlockFolder(handle); }
  int lockFile(int handle, bool wait) override;

 private:
  // kHostStoppedBySignal for the first operation after a signal, else 0: the operation goes on.
  int stopHere();
  // The operation, unless a signal stops it here.
  template <typename Operation>
  int unlessStopped(Operation operation) {
    if (const int stop = stopHere()) return stop;
    return operation();
  }

  HostFiles* inner_ = nullptr;
  const std::atomic<int>* signal_ = nullptr;
  bool struck_ = false;
};

}  // namespace quillow
