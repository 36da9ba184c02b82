// Host files that a signal stops: the first operation after it fails, so that the work in hand
// is undone as after any failure, and the undoing itself goes through.
#pragma once

#include <atomic>

#include "console/forwarding_files.h"

namespace quillow {

class StoppableFiles : public ForwardingFiles {
 public:
  // `signal` is 0 until a signal is taken (by another thread), then its number.
  StoppableFiles(HostFiles& inner, const std::atomic<int>& signal)
      : ForwardingFiles(inner), signal_(&signal) {}

  // The signal taken, or 0.
  int signalTaken() const { return signal_->load(); }
  // True once an operation was failed for the signal: the work it was part of is undone.
  bool stoppedWork() const { return struck_; }

  // Waits in short steps, so that a signal ends the wait too.
  int lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) override;

 protected:
  // kHostStoppedBySignal for the first operation after a signal, else 0: the operation goes on.
  // A handle and a lock are always given back; the stop falls on the next operation instead.
  int refuse(const ForwardedOperation& operation) override;

 private:
  const std::atomic<int>* signal_ = nullptr;
  bool struck_ = false;
};

}  // namespace quillow
