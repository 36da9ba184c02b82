// The signal-watching thread.
#include "frontends/signal_watcher.h"

#include <pthread.h>

namespace quillow {

namespace {
// Sent by the destructor to wake the watcher; blocked like the others, so it is never fatal.
constexpr int kStopSignal = SIGUSR2;
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
}  // namespace

SignalWatcher::SignalWatcher(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  sigemptyset(&watched_);
  for (int number : kEndingSignals) sigaddset(&watched_, number);
  sigaddset(&watched_, kStopSignal);
  pthread_sigmask(SIG_BLOCK, &watched_, &previousMask_);
  thread_ = std::thread([this] { watch(); });
}

SignalWatcher::~SignalWatcher() {
  stopping_ = true;
  pthread_kill(thread_.native_handle(), kStopSignal);
  thread_.join();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void SignalWatcher::watch() {
  for (;;) {
    int number = 0;
    if (sigwait(&watched_, &number) != 0) continue;
    if (number == kStopSignal) {
      if (stopping_) return;
      continue;
    }
    onSignal_(number);
  }
}

}  // namespace quillow
