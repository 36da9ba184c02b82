// A display for tests and tools: keys come from a script, frames are kept in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/display.h"
#include "frontends/key_script.h"

namespace quillow {

class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay() = default;
  explicit HeadlessDisplay(const std::string& script) { addKeys(script); }

  void addKeys(const std::string& script);
  void addKey(const KeyPress& key, bool typedAhead = false);

  void present(const ScreenView& screen) override;
  // The next scripted key; ProgramExit(ScriptEnded) when the script has run out.
  KeyPress waitKey() override;
  // The next scripted key when it was typed ahead, else none.
  KeyPress pollKey() override;

  std::size_t keysLeft() const { return keys_.size(); }
  std::uint64_t framesPresented() const { return frames_; }
  std::uint64_t keyWaits() const { return waits_; }
  // Called before each key is handed out by waitKey, with the screen as last presented.
  std::function<void(const ScreenView&)> beforeKey;

 private:
  std::deque<ScriptedKey> keys_;
  ScreenView last_;
  std::uint64_t frames_ = 0;
  std::uint64_t waits_ = 0;
};

}  // namespace quillow
