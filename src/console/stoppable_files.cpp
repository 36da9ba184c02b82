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
  return unlessStopped([&] { return inner_->open(name, mode, handle); });
}
int StoppableFiles::readAll(int handle, std::string& bytes) {
  return unlessStopped([&] { return inner_->readAll(handle, bytes); });
}
int StoppableFiles::write(int handle, std::string_view bytes) {
  return unlessStopped([&] { return inner_->write(handle, bytes); });
}
int StoppableFiles::size(int handle, std::uint64_t& bytes) {
  return unlessStopped([&] { return inner_->size(handle, bytes); });
}
int StoppableFiles::truncate(int handle, std::uint64_t bytes) {
  return unlessStopped([&] { return inner_->truncate(handle, bytes); });
}
int StoppableFiles::flush(int handle) {
  return unlessStopped([&] { return inner_->flush(handle); });
}
int StoppableFiles::flushFolder(const std::string& name) {
  return unlessStopped([&] { return inner_->flushFolder(name); });
}
int StoppableFiles::close(int handle) {
  // A handle is always given back; the stop falls on the next operation instead.
  return inner_->close(handle);
}
int StoppableFiles::renameNoReplace(const std::string& from, const std::string& to) {
  return unlessStopped([&] { return inner_->renameNoReplace(from, to); });
}
int StoppableFiles::renameReplace(const std::string& from, const std::string& to) {
  return unlessStopped([&] { return inner_->renameReplace(from, to); });
}
int StoppableFiles::remove(const std::string& name) {
  return unlessStopped([&] { return inner_->remove(name); });
}
int StoppableFiles::listNames(std::vector<HostEntry>& entries) {
  return unlessStopped([&] { return inner_->listNames(entries); });
}
int StoppableFiles::freeSpace(std::uint64_t& bytes) {
  return unlessStopped([&] { return inner_->freeSpace(bytes); });
}
int StoppableFiles::lookUp(const std::string& name, HostFileFacts& facts) {
  return unlessStopped([&] { return inner_->lookUp(name, facts); });
}
int StoppableFiles::resolve(const std::string& name, std::string& realPath) {
  return unlessStopped([&] { return inner_->resolve(name, realPath); });
}
int StoppableFiles::setMode(int handle, std::uint32_t mode) {
  return unlessStopped([&] { return inner_->setMode(handle, mode); });
}
int StoppableFiles::setOwner(int handle, std::uint32_t owner, std::uint32_t group) {
  return unlessStopped([&] { return inner_->setOwner(handle, owner, group); });
}

int StoppableFiles::lockFile(int handle, bool wait) {
  return unlessStopped([&] { return inner_->lockFile(handle, wait); });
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
