// Parsing terminal input into PC key presses.
#include "frontends/terminal_keys.h"

#include <algorithm>
#include <cctype>

namespace quillow {

namespace {

// Turns the bytes a terminal sends into PC key presses. Bytes given to feed gather in buffer_, and
// parseOne takes one key off its front at a time: a plain byte goes through terminalByteKey, a
// sequence through the known list first and then the CSI or SS3 tables. A sequence still lacking
// its end stays in buffer_ until feed brings more bytes or finish settles it as it stands. Input
// that stands for no key is consumed without a press.
constexpr char kEscape = '\x1b';

// The parameter is one more than a bit mask in which 1 is Shift, 2 is Alt and 4 is Ctrl. So 6
// gives bits 5, Shift and Ctrl; 0 (left empty) and 1 give no modifier.
Modifiers xtermModifiers(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

// Needs F1 to F12 to be consecutive in PhysicalKey.
PhysicalKey functionKey(int n) {
  return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::F1) + (n - 1));
}

// Takes 'a' to 'z' only and needs A to Z to be consecutive in PhysicalKey.
PhysicalKey letterKey(char lower) {
  return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::A) + (lower - 'a'));
}

// The key of a "CSI number ~" sequence.
PhysicalKey tildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return PhysicalKey::Home;
    case 2:
      return PhysicalKey::Insert;
    case 3:
      return PhysicalKey::Delete;
    case 4:
    case 8:
      return PhysicalKey::End;
    case 5:
      return PhysicalKey::PageUp;
    case 6:
      return PhysicalKey::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return functionKey(number - 10);
    // The numbers skip 16 and 22, so the offset grows by one after each gap: 15 is F5, 17 is F6,
    // 21 is F10 and 23 is F11.
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return functionKey(number - 11);
    case 23:
    case 24:
      return functionKey(number - 12);
    default:
      return PhysicalKey::None;
  }
}

// The key of a final letter of CSI or SS3.
PhysicalKey finalKey(char final) {
  switch (final) {
    case 'A':
      return PhysicalKey::Up;
    case 'B':
      return PhysicalKey::Down;
    case 'C':
      return PhysicalKey::Right;
    case 'D':
      return PhysicalKey::Left;
    case 'H':
      return PhysicalKey::Home;
    case 'F':
      return PhysicalKey::End;
    case 'P':
      return PhysicalKey::F1;
    case 'Q':
      return PhysicalKey::F2;
    case 'R':
      return PhysicalKey::F3;
    case 'S':
      return PhysicalKey::F4;
    case 'M':
      return PhysicalKey::KeypadEnter;
    default:
      return PhysicalKey::None;
  }
}

// The keypad key of a final letter of SS3, as a terminal in application keypad mode sends it
// ("SS3 q" is the keypad's 1); its digits are the digits the keypad types with NumLock.
PhysicalKey keypadKey(char final) {
  if (final >= 'p' && final <= 'y') {
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::Keypad0) + (final - 'p'));
  }
  switch (final) {
    case 'n':
      return PhysicalKey::KeypadPeriod;
    case 'o':
      return PhysicalKey::KeypadDivide;
    case 'j':
      return PhysicalKey::KeypadMultiply;
    case 'm':
      return PhysicalKey::KeypadMinus;
    case 'k':
      return PhysicalKey::KeypadPlus;
    case 'M':
      return PhysicalKey::KeypadEnter;
    case 'E':
      return PhysicalKey::Keypad5;  // the middle key without NumLock
    default:
      return PhysicalKey::None;
  }
}

// The parameters of a sequence. A number longer than any a terminal sends stops growing at
// kTooLarge (no key's number), so that a run of digits cannot overflow it.
constexpr int kTooLarge = 100000;

// Never returns an empty list, so callers may read values[0] unchecked. A parameter left out
// counts as 0: "" gives {0} and ";5" gives {0, 5}. Characters other than digits and ';' are
// skipped.
std::vector<int> numbers(std::string_view parameters) {
  std::vector<int> values{0};
  for (char c : parameters) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = std::min(kTooLarge, values.back() * 10 + (c - '0'));
    }
  }
  return values;
}

// A key given by its character code with xterm modifiers ("CSI code ; m u" and
// "CSI 27 ; m ; code ~").
KeyPress codeKey(int code, Modifiers modifiers) {
  switch (code) {
    case keys::kEsc:
      return pcKeyPress(PhysicalKey::Escape, modifiers);
    case keys::kEnter:
      return pcKeyPress(PhysicalKey::Enter, modifiers);
    case keys::kTab:
      return pcKeyPress(PhysicalKey::Tab, modifiers);
    case 127:
    case keys::kBackspace:
      return pcKeyPress(PhysicalKey::Backspace, modifiers);
    default:
      break;
  }
  PhysicalKey key = PhysicalKey::None;
  bool shifted = false;
  // The range check comes before the cast to char. A character that needs Shift adds it even when
  // the modifier parameter left it out: code 65, 'A', gives Shift+A.
  if (code >= 32 && code < 127 && keyOfCharacter(static_cast<char>(code), key, shifted)) {
    modifiers.shift = modifiers.shift || shifted;
    return pcKeyPress(key, modifiers);
  }
  return KeyPress{};
}

KeyPress csiKey(std::string_view parameters, char final) {
  const std::vector<int> values = numbers(parameters);
  if (final == '~') {
    if (values[0] == 27 && values.size() >= 3) return codeKey(values[2], xtermModifiers(values[1]));
    const PhysicalKey key = tildeKey(values[0]);
    if (key == PhysicalKey::None) return KeyPress{};
    return pcKeyPress(key, xtermModifiers(values.size() > 1 ? values[1] : 1));
  }
  if (final == 'u') return codeKey(values[0], xtermModifiers(values.size() > 1 ? values[1] : 1));
  if (final == 'Z') return pcKeyPress(PhysicalKey::Tab, Modifiers{true, false, false});
  const PhysicalKey key = finalKey(final);
  // Parameters with other marks belong to reports, not keys: without this test the mouse report
  // "CSI < 0 ; 1 ; 1 M" would come out as keypad Enter.
  const bool plainParameters =
      parameters.find_first_not_of("0123456789;") == std::string_view::npos;
  if (key == PhysicalKey::None || !plainParameters) {
    return KeyPress{};
  }
  return pcKeyPress(key, xtermModifiers(values.size() > 1 ? values[1] : 1));
}

}  // namespace

KeyPress terminalByteKey(unsigned char byte, bool alt) {
  const Modifiers plain{false, false, alt};
  const Modifiers ctrl{false, true, alt};
  // The named control codes are matched before the letter range because Return, line feed and tab
  // lie inside 1 to 26; they never come out as Ctrl+M, Ctrl+J or Ctrl+I.
  switch (byte) {
    case '\r':
    case '\n':
      return pcKeyPress(PhysicalKey::Enter, plain);
    case '\t':
      return pcKeyPress(PhysicalKey::Tab, plain);
    case 127:
    case keys::kBackspace:
      return pcKeyPress(PhysicalKey::Backspace, plain);
    case keys::kEsc:
      return pcKeyPress(PhysicalKey::Escape, plain);
    // The control characters that Ctrl gives with marks rather than letters.
    case 0:
      return pcKeyPress(PhysicalKey::Digit2, ctrl);
    case keys::kCtrlBackslash:
      return pcKeyPress(PhysicalKey::Backslash, ctrl);
    case keys::kCtrlRightBracket:
      return pcKeyPress(PhysicalKey::RightBracket, ctrl);
    case keys::kCtrl6:
      return pcKeyPress(PhysicalKey::Digit6, ctrl);
    case keys::kCtrlMinus:
      return pcKeyPress(PhysicalKey::Minus, ctrl);
    default:
      break;
  }
  // Ctrl with a letter sends its place in the alphabet: byte 3 is Ctrl+C.
  if (byte >= 1 && byte <= 26)
    return pcKeyPress(letterKey(static_cast<char>('a' + byte - 1)), ctrl);
  PhysicalKey key = PhysicalKey::None;
  bool shifted = false;
  if (byte < 128 && keyOfCharacter(static_cast<char>(byte), key, shifted)) {
    return pcKeyPress(key, Modifiers{shifted, false, alt});
  }
  return KeyPress{};
}

TerminalKeyParser::TerminalKeyParser(std::vector<TerminalKeySequence> known)
    : known_(std::move(known)) {}

std::vector<KeyPress> TerminalKeyParser::feed(std::string_view bytes) {
  buffer_.append(bytes);
  std::vector<KeyPress> out;
  while (!buffer_.empty() && parseOne(false, out) == Step::Done) {
  }
  return out;
}

// With atEnd set, parseOne never asks for more and takes at least one byte each time, so the loop
// ends with an empty buffer.
std::vector<KeyPress> TerminalKeyParser::finish() {
  std::vector<KeyPress> out;
  while (!buffer_.empty()) parseOne(true, out);
  return out;
}

TerminalKeyParser::Step TerminalKeyParser::parseOne(bool atEnd, std::vector<KeyPress>& out) {
  auto emit = [&out](const KeyPress& key) {
    if (!key.empty()) out.push_back(key);
  };
  auto consume = [this](std::size_t count) { buffer_.erase(0, count); };
  // A view into buffer_, which consume changes: each branch reads all it needs and emits before it
  // consumes, then returns.
  const std::string_view input = buffer_;
  if (input[0] != kEscape) {
    emit(terminalByteKey(static_cast<unsigned char>(input[0]), false));
    consume(1);
    return Step::Done;
  }
  // The Esc is not held back, so a sequence is recognised only when its next byte is already in
  // the buffer with it.
  if (input.size() == 1) {
    emit(terminalByteKey(keys::kEsc, false));  // Esc at once
    consume(1);
    return Step::Done;
  }
  // The terminal's own sequences, longest first.
  const TerminalKeySequence* best = nullptr;
  bool longerPossible = false;
  for (const TerminalKeySequence& known : known_) {
    // An empty sequence would match any input and consume nothing, so feed would never end.
    if (known.bytes.size() < 2) continue;
    if (input.starts_with(known.bytes)) {
      if (best == nullptr || known.bytes.size() > best->bytes.size()) best = &known;
    } else if (std::string_view(known.bytes).starts_with(input)) {
      longerPossible = true;
    }
  }
  // Even with a match in hand, a longer one that may still be coming is waited for; finish then
  // settles for the match.
  if (longerPossible && !atEnd) return Step::NeedMore;
  if (best != nullptr) {
    emit(pcKeyPress(best->key, best->modifiers));
    consume(best->bytes.size());
    return Step::Done;
  }
  const char second = input[1];
  if (second == '[') {
    std::size_t at = 2;
    while (at < input.size() && input[at] >= 0x20 && input[at] <= 0x3F) ++at;
    if (at == input.size() && !atEnd) return Step::NeedMore;
    // Esc [ that no sequence follows is Alt+[.
    if (at == 2 && (at == input.size() || input[at] < 0x40 || input[at] > 0x7E)) {
      emit(terminalByteKey('[', true));
      consume(2);
      return Step::Done;
    }
    if (at == input.size()) {
      consume(input.size());  // an unfinished sequence stands for no key
      return Step::Done;
    }
    const char final = input[at];
    // In Esc [ 1 ; 5 C, `at` stops at index 5, csiKey gets "1;5" and 'C' for Ctrl+Right, and six
    // bytes go. A byte that cannot end a sequence drops what came before it but stays in the
    // buffer, as it may be an Esc that begins the next key.
    if (final >= 0x40 && final <= 0x7E) emit(csiKey(input.substr(2, at - 2), final));
    consume(final >= 0x40 && final <= 0x7E ? at + 1 : at);
    return Step::Done;
  }
  if (second == 'O') {
    std::size_t at = 2;
    while (at < input.size() && input[at] >= '0' && input[at] <= '9') ++at;
    if (at == input.size()) {
      if (!atEnd) return Step::NeedMore;
      emit(terminalByteKey('O', true));  // Alt+Shift+O
      consume(2);
      return Step::Done;
    }
    const PhysicalKey keypad = keypadKey(input[at]);
    const PhysicalKey key = keypad != PhysicalKey::None ? keypad : finalKey(input[at]);
    const int modifier = at > 2 ? numbers(input.substr(2, at - 2))[0] : 1;
    Modifiers modifiers = xtermModifiers(modifier);
    // A terminal sends the cursor keys' own sequences for the keypad without NumLock, and
    // "SS3 E" for its middle key.
    modifiers.numLock = input[at] != 'E';
    if (key != PhysicalKey::None) emit(pcKeyPress(key, modifiers));
    consume(at + 1);
    return Step::Done;
  }
  // Only the first Esc is taken; the second may begin a sequence of its own, so Esc Esc [ A gives
  // Escape and then Up.
  if (second == kEscape) {
    emit(terminalByteKey(keys::kEsc, false));
    consume(1);
    return Step::Done;
  }
  emit(terminalByteKey(static_cast<unsigned char>(second), true));
  consume(2);
  return Step::Done;
}

}  // namespace quillow
