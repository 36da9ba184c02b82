// Waits for the signals that end the program on a thread of its own, so that a display can
// block on its events and still learn of a signal at once.
#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace quillow {

class SignalWatcher {
 public:
  // Blocks SIGTERM, SIGHUP, SIGINT and SIGQUIT in the calling thread and in every thread it
  // starts later, then calls `onSignal` (on the watcher's thread) with each one that arrives.
  // Make it before any other thread is started, so that no thread takes the signals itself.
  explicit SignalWatcher(std::function<void(int)> onSignal);
  // Stops the watcher and gives the calling thread its old signal mask back.
  ~SignalWatcher();
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

 private:
  void watch();

  std::function<void(int)> onSignal_;
  sigset_t watched_{};
  sigset_t previousMask_{};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace quillow
