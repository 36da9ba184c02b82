// Terminal key codes (bytes and escape sequences) turned into the PC key presses a window gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/key_press.h"
#include "frontends/pc_keyboard.h"

namespace quillow {

// A sequence the terminal is known to send for a key, from its terminal description.
struct TerminalKeySequence {
  std::string bytes;
  PhysicalKey key = PhysicalKey::None;
  Modifiers modifiers{};
};

// Splits the terminal's input into key presses. A lone Esc is a key press at once; escape
// sequences are the known ones first, then the common xterm forms (CSI and SS3 with their
// modifier parameter); Esc before a character is Alt with that key. Bytes that no PC key
// gives (other scripts, unknown sequences) are dropped.
class TerminalKeyParser {
 public:
  explicit TerminalKeyParser(std::vector<TerminalKeySequence> known = {});

  // The key presses completed by these bytes, in order.
  std::vector<KeyPress> feed(std::string_view bytes);
  // An escape sequence has begun and not yet ended.
  bool waiting() const { return !buffer_.empty(); }
  // No more bytes came for the begun sequence: what it stands for as it is.
  std::vector<KeyPress> finish();

 private:
  enum class Step { Done, NeedMore };
  Step parseOne(bool atEnd, std::vector<KeyPress>& out);

  std::string buffer_;
  std::vector<TerminalKeySequence> known_;
};

// The PC key press of one byte typed alone (or, with alt, after Esc); empty when none.
KeyPress terminalByteKey(unsigned char byte, bool alt);

}  // namespace quillow
