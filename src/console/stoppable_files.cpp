// The host files that a signal stops once.
#include "console/stoppable_files.h"

#include <algorithm>

namespace quillow {

namespace {
// The longest step of a wait for the lock, and so the longest a signal waits to be seen.
constexpr int kLockWaitStepMilliseconds = 100;
}  // namespace

int StoppableFiles::stopHere() {
  if (struck_ || signal_->load() == 0) return 0;
  struck_ = true;
  return kHostStoppedBySignal;
}

int StoppableFiles::open(const std::string& name, HostOpenMode mode, int& handle) {
  if (const int stop = stopHere()) return stop;
  return inner_->open(name, mode, handle);
}
int StoppableFiles::readAll(int handle, std::string& bytes) {
  if (const int stop = stopHere()) return stop;
  return inner_->readAll(handle, bytes);
}
int StoppableFiles::write(int handle, std::string_view bytes) {
  if (const int stop = stopHere()) return stop;
  return inner_->write(handle, bytes);
}
int StoppableFiles::size(int handle, std::uint64_t& bytes) {
  if (const int stop = stopHere()) return stop;
  return inner_->size(handle, bytes);
}
int StoppableFiles::truncate(int handle, std::uint64_t bytes) {
  if (const int stop = stopHere()) return stop;
  return inner_->truncate(handle, bytes);
}
int StoppableFiles::flush(int handle) {
  if (const int stop = stopHere()) return stop;
  return inner_->flush(handle);
}
int StoppableFiles::flushFolder(const std::string& name) {
  if (const int stop = stopHere()) return stop;
  return inner_->flushFolder(name);
}
int StoppableFiles::close(int handle) {
  // A handle is always given back; the stop falls on the next operation instead.
  return inner_->close(handle);
}
int StoppableFiles::renameNoReplace(const std::string& from, const std::string& to) {
  if (const int stop = stopHere()) return stop;
  return inner_->renameNoReplace(from, to);
}
int StoppableFiles::renameReplace(const std::string& from, const std::string& to) {
  if (const int stop = stopHere()) return stop;
  return inner_->renameReplace(from, to);
}
int StoppableFiles::remove(const std::string& name) {
  if (const int stop = stopHere()) return stop;
  return inner_->remove(name);
}
int StoppableFiles::listNames(std::vector<HostEntry>& entries) {
  if (const int stop = stopHere()) return stop;
  return inner_->listNames(entries);
}
int StoppableFiles::freeSpace(std::uint64_t& bytes) {
  if (const int stop = stopHere()) return stop;
  return inner_->freeSpace(bytes);
}
int StoppableFiles::lookUp(const std::string& name, HostFileFacts& facts) {
  if (const int stop = stopHere()) return stop;
  return inner_->lookUp(name, facts);
}
int StoppableFiles::resolve(const std::string& name, std::string& realPath) {
  if (const int stop = stopHere()) return stop;
  return inner_->resolve(name, realPath);
}
int StoppableFiles::setMode(int handle, std::uint32_t mode) {
  if (const int stop = stopHere()) return stop;
  return inner_->setMode(handle, mode);
}
int StoppableFiles::setOwner(int handle, std::uint32_t owner, std::uint32_t group) {
  if (const int stop = stopHere()) return stop;
  return inner_->setOwner(handle, owner, group);
}

int StoppableFiles::lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) {
  for (int left = waitMilliseconds;;) {
    if (const int stop = stopHere()) return stop;
    const int step = std::min(left, kLockWaitStepMilliseconds);
    const int result = inner_->lockFolder(kind, step, handle);
    left -= step;
    if (result != EWOULDBLOCK || left <= 0) return result;
  }
}

}  // namespace quillow
