// The scripted display.
#include "frontends/headless_display.h"

#include "console/errors.h"

namespace quillow {

// Feeds queued keys to a program in order and counts its frames and waits, so a run needs no
// screen or keyboard.
void HeadlessDisplay::addKeys(const std::string& script) {
  for (const ScriptedKey& key : parseKeyScript(script)) keys_.push_back(key);
}

void HeadlessDisplay::addKey(const KeyPress& key, bool typedAhead) {
  keys_.push_back(ScriptedKey{key, typedAhead});
}

void HeadlessDisplay::present(const ScreenView& screen) {
  last_ = screen;
  ++frames_;
}

KeyPress HeadlessDisplay::waitKey() {
  ++waits_;
  if (keys_.empty()) throw ProgramExit(ExitReason::ScriptEnded);
  // The key is still queued while the hook runs, so keysLeft() counts it.
  if (beforeKey && last_.text != nullptr) beforeKey(last_);
  KeyPress key = keys_.front().key;
  keys_.pop_front();
  return key;
}

KeyPress HeadlessDisplay::pollKey() {
  // A front key not typed ahead holds back those behind it, keeping script order.
  if (keys_.empty() || !keys_.front().typedAhead) return KeyPress{};
  KeyPress key = keys_.front().key;
  keys_.pop_front();
  return key;
}

}  // namespace quillow
