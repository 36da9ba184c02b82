// The US-layout PC keyboard table: what each key reports alone, with Shift, Ctrl and Alt.
#include "frontends/pc_keyboard.h"

namespace quillow {

namespace {

// What one key reports in one shift state: nothing, a character, or NUL and a scan code.
struct PcCode {
  // None is the default, so an empty PcCode such as kNone becomes an empty KeyPress rather than a
  // character with code 0.
  enum class Kind { None, Character, Extended };
  Kind kind = Kind::None;
  std::uint8_t code = 0;
};

constexpr PcCode kNone{};
constexpr PcCode ch(int c) { return PcCode{PcCode::Kind::Character, static_cast<std::uint8_t>(c)}; }
constexpr PcCode ext(int scan) {
  return PcCode{PcCode::Kind::Extended, static_cast<std::uint8_t>(scan)};
}
// The control character that Ctrl gives with a letter: 1 for a, 26 for z.
constexpr PcCode ctrl(char letter) { return ch(letter - 'a' + 1); }

// One row of the PC's keyboard table (the enhanced keyboard as its BIOS reports it).
struct KeyRow {
  PhysicalKey key = PhysicalKey::None;
  PcCode plain, shifted, ctrl, alt;
};

using K = PhysicalKey;

// The lookups stop at the first match, so each key has one row and the order of rows counts.
// keyOfCharacter needs the main block ahead of the keypad operators: '*' is then found as Shift
// with Digit8, '/' as Slash, '-' as Minus and '+' as Shift with Equals, not as keypad keys. Cursor
// keys repeat their plain code under Shift.
constexpr KeyRow kKeyRows[] = {
    // The number row.
    {K::Digit1, ch('1'), ch('!'), kNone, ext(keys::kAlt1)},
    // Ctrl+@: the NUL character, reported as 0;3.
    {K::Digit2, ch('2'), ch('@'), ext(keys::kCtrl2), ext(keys::kAlt2)},
    {K::Digit3, ch('3'), ch('#'), kNone, ext(keys::kAlt3)},
    {K::Digit4, ch('4'), ch('$'), kNone, ext(keys::kAlt4)},
    {K::Digit5, ch('5'), ch('%'), kNone, ext(keys::kAlt5)},
    {K::Digit6, ch('6'), ch('^'), ch(keys::kCtrl6), ext(keys::kAlt6)},
    {K::Digit7, ch('7'), ch('&'), kNone, ext(keys::kAlt7)},
    {K::Digit8, ch('8'), ch('*'), kNone, ext(keys::kAlt8)},
    {K::Digit9, ch('9'), ch('('), kNone, ext(keys::kAlt9)},
    {K::Digit0, ch('0'), ch(')'), kNone, ext(keys::kAlt0)},
    {K::Minus, ch('-'), ch('_'), ch(keys::kCtrlMinus), ext(keys::kAltMinus)},
    {K::Equals, ch('='), ch('+'), kNone, ext(keys::kAltEquals)},
    {K::Backspace, ch(keys::kBackspace), ch(keys::kBackspace), ch(keys::kCtrlBackspace),
     ext(keys::kAltBackspace)},
    // The letter rows and their marks; Alt gives the key's scan code.
    {K::Tab, ch(keys::kTab), ext(keys::kShiftTab), ext(keys::kCtrlTab), ext(keys::kAltTab)},
    {K::Q, ch('q'), ch('Q'), ctrl('q'), ext(keys::kAltQ)},
    {K::W, ch('w'), ch('W'), ctrl('w'), ext(keys::kAltW)},
    {K::E, ch('e'), ch('E'), ctrl('e'), ext(keys::kAltE)},
    {K::R, ch('r'), ch('R'), ctrl('r'), ext(keys::kAltR)},
    {K::T, ch('t'), ch('T'), ctrl('t'), ext(keys::kAltT)},
    {K::Y, ch('y'), ch('Y'), ctrl('y'), ext(keys::kAltY)},
    {K::U, ch('u'), ch('U'), ctrl('u'), ext(keys::kAltU)},
    {K::I, ch('i'), ch('I'), ctrl('i'), ext(keys::kAltI)},
    {K::O, ch('o'), ch('O'), ctrl('o'), ext(keys::kAltO)},
    {K::P, ch('p'), ch('P'), ctrl('p'), ext(keys::kAltP)},
    {K::LeftBracket, ch('['), ch('{'), ch(keys::kEsc), ext(keys::kAltLeftBracket)},
    {K::RightBracket, ch(']'), ch('}'), ch(keys::kCtrlRightBracket), ext(keys::kAltRightBracket)},
    {K::Enter, ch(keys::kEnter), ch(keys::kEnter), ch(keys::kCtrlEnter), ext(keys::kAltEnter)},
    {K::A, ch('a'), ch('A'), ctrl('a'), ext(keys::kAltA)},
    {K::S, ch('s'), ch('S'), ctrl('s'), ext(keys::kAltS)},
    {K::D, ch('d'), ch('D'), ctrl('d'), ext(keys::kAltD)},
    {K::F, ch('f'), ch('F'), ctrl('f'), ext(keys::kAltF)},
    {K::G, ch('g'), ch('G'), ctrl('g'), ext(keys::kAltG)},
    {K::H, ch('h'), ch('H'), ctrl('h'), ext(keys::kAltH)},
    {K::J, ch('j'), ch('J'), ctrl('j'), ext(keys::kAltJ)},
    {K::K, ch('k'), ch('K'), ctrl('k'), ext(keys::kAltK)},
    {K::L, ch('l'), ch('L'), ctrl('l'), ext(keys::kAltL)},
    {K::Semicolon, ch(';'), ch(':'), kNone, ext(keys::kAltSemicolon)},
    {K::Apostrophe, ch('\''), ch('"'), kNone, ext(keys::kAltApostrophe)},
    {K::Grave, ch('`'), ch('~'), kNone, ext(keys::kAltGrave)},
    {K::Backslash, ch('\\'), ch('|'), ch(keys::kCtrlBackslash), ext(keys::kAltBackslash)},
    {K::Z, ch('z'), ch('Z'), ctrl('z'), ext(keys::kAltZ)},
    {K::X, ch('x'), ch('X'), ctrl('x'), ext(keys::kAltX)},
    {K::C, ch('c'), ch('C'), ctrl('c'), ext(keys::kAltC)},
    {K::V, ch('v'), ch('V'), ctrl('v'), ext(keys::kAltV)},
    {K::B, ch('b'), ch('B'), ctrl('b'), ext(keys::kAltB)},
    {K::N, ch('n'), ch('N'), ctrl('n'), ext(keys::kAltN)},
    {K::M, ch('m'), ch('M'), ctrl('m'), ext(keys::kAltM)},
    {K::Comma, ch(','), ch('<'), kNone, ext(keys::kAltComma)},
    {K::Period, ch('.'), ch('>'), kNone, ext(keys::kAltPeriod)},
    {K::Slash, ch('/'), ch('?'), kNone, ext(keys::kAltSlash)},
    {K::Space, ch(' '), ch(' '), ch(' '), ch(' ')},
    {K::Escape, ch(keys::kEsc), ch(keys::kEsc), ch(keys::kEsc), ext(keys::kAltEsc)},
    // The function keys.
    {K::F1, ext(keys::kF1), ext(keys::kShiftF1), ext(keys::kCtrlF1), ext(keys::kAltF1)},
    {K::F2, ext(keys::kF2), ext(keys::kShiftF2), ext(keys::kCtrlF2), ext(keys::kAltF2)},
    {K::F3, ext(keys::kF3), ext(keys::kShiftF3), ext(keys::kCtrlF3), ext(keys::kAltF3)},
    {K::F4, ext(keys::kF4), ext(keys::kShiftF4), ext(keys::kCtrlF4), ext(keys::kAltF4)},
    {K::F5, ext(keys::kF5), ext(keys::kShiftF5), ext(keys::kCtrlF5), ext(keys::kAltF5)},
    {K::F6, ext(keys::kF6), ext(keys::kShiftF6), ext(keys::kCtrlF6), ext(keys::kAltF6)},
    {K::F7, ext(keys::kF7), ext(keys::kShiftF7), ext(keys::kCtrlF7), ext(keys::kAltF7)},
    {K::F8, ext(keys::kF8), ext(keys::kShiftF8), ext(keys::kCtrlF8), ext(keys::kAltF8)},
    {K::F9, ext(keys::kF9), ext(keys::kShiftF9), ext(keys::kCtrlF9), ext(keys::kAltF9)},
    {K::F10, ext(keys::kF10), ext(keys::kShiftF10), ext(keys::kCtrlF10), ext(keys::kAltF10)},
    {K::F11, ext(keys::kF11), ext(keys::kShiftF11), ext(keys::kCtrlF11), ext(keys::kAltF11)},
    {K::F12, ext(keys::kF12), ext(keys::kShiftF12), ext(keys::kCtrlF12), ext(keys::kAltF12)},
    // The cursor block between the letters and the keypad.
    {K::Home, ext(keys::kHome), ext(keys::kHome), ext(keys::kCtrlHome), ext(keys::kAltHome)},
    {K::Up, ext(keys::kUp), ext(keys::kUp), ext(keys::kCtrlUp), ext(keys::kAltUp)},
    {K::PageUp, ext(keys::kPageUp), ext(keys::kPageUp), ext(keys::kCtrlPageUp),
     ext(keys::kAltPageUp)},
    {K::Left, ext(keys::kLeft), ext(keys::kLeft), ext(keys::kCtrlLeft), ext(keys::kAltLeft)},
    {K::Right, ext(keys::kRight), ext(keys::kRight), ext(keys::kCtrlRight), ext(keys::kAltRight)},
    {K::End, ext(keys::kEnd), ext(keys::kEnd), ext(keys::kCtrlEnd), ext(keys::kAltEnd)},
    {K::Down, ext(keys::kDown), ext(keys::kDown), ext(keys::kCtrlDown), ext(keys::kAltDown)},
    {K::PageDown, ext(keys::kPageDown), ext(keys::kPageDown), ext(keys::kCtrlPageDown),
     ext(keys::kAltPageDown)},
    {K::Insert, ext(keys::kInsert), ext(keys::kInsert), ext(keys::kCtrlInsert),
     ext(keys::kAltInsert)},
    {K::Delete, ext(keys::kDelete), ext(keys::kDelete), ext(keys::kCtrlDelete),
     ext(keys::kAltDelete)},
    // The keypad's operators and Enter, which NumLock leaves alone.
    {K::KeypadDivide, ch('/'), ch('/'), ext(keys::kCtrlKeypadDivide), ext(keys::kAltKeypadDivide)},
    {K::KeypadMultiply, ch('*'), ch('*'), ext(keys::kCtrlKeypadMultiply),
     ext(keys::kAltKeypadMultiply)},
    {K::KeypadMinus, ch('-'), ch('-'), ext(keys::kCtrlKeypadMinus), ext(keys::kAltKeypadMinus)},
    {K::KeypadPlus, ch('+'), ch('+'), ext(keys::kCtrlKeypadPlus), ext(keys::kAltKeypadPlus)},
    {K::KeypadEnter, ch(keys::kEnter), ch(keys::kEnter), ch(keys::kCtrlEnter),
     ext(keys::kAltKeypadEnter)},
};

// The keypad's digits and point: a character with NumLock (or Shift without it), else the
// keypad's cursor key. The middle key (5) has no cursor key and reports nothing then.
struct KeypadRow {
  PhysicalKey key = PhysicalKey::None;
  // Serves twice: as the character reported and, where it is '0' to '9', as the source of the
  // digit in altKeypadDigit.
  char character = 0;
  // There is no Alt column, because pcKeyPress answers Alt with an empty press before it reads
  // these.
  PcCode cursor, ctrl;
};

// None of these keys may also stand in kKeyRows: pcKeyPress searches that table first and would
// never get to the NumLock rule. The cursor codes are those of the separate cursor block, so
// Keypad7 without NumLock reports the same as Home.
constexpr KeypadRow kKeypadRows[] = {
    {K::Keypad7, '7', ext(keys::kHome), ext(keys::kCtrlHome)},
    {K::Keypad8, '8', ext(keys::kUp), ext(keys::kCtrlUp)},
    {K::Keypad9, '9', ext(keys::kPageUp), ext(keys::kCtrlPageUp)},
    {K::Keypad4, '4', ext(keys::kLeft), ext(keys::kCtrlLeft)},
    {K::Keypad5, '5', kNone, ext(keys::kCtrlKeypad5)},
    {K::Keypad6, '6', ext(keys::kRight), ext(keys::kCtrlRight)},
    {K::Keypad1, '1', ext(keys::kEnd), ext(keys::kCtrlEnd)},
    {K::Keypad2, '2', ext(keys::kDown), ext(keys::kCtrlDown)},
    {K::Keypad3, '3', ext(keys::kPageDown), ext(keys::kCtrlPageDown)},
    {K::Keypad0, '0', ext(keys::kInsert), ext(keys::kCtrlInsert)},
    {K::KeypadPeriod, '.', ext(keys::kDelete), ext(keys::kCtrlDelete)},
};

// Turns a table cell into a key press. The cases cover each Kind; None leaves the switch and gives
// the empty press that keyDown tests for with empty().
KeyPress toKeyPress(PcCode code) {
  switch (code.kind) {
    case PcCode::Kind::Character:
      return KeyPress::character(code.code);
    case PcCode::Kind::Extended:
      return KeyPress::extended(code.code);
    case PcCode::Kind::None:
      break;
  }
  return KeyPress{};
}

}  // namespace

// Looks for the key in kKeyRows, then in kKeypadRows, and gives an empty press if neither has it,
// as for PhysicalKey::None. One modifier alone decides the column: Ctrl+Shift+Q reads the ctrl
// cell and gives 17, the same as Ctrl+Q. NumLock has no effect on keys of the first table.
KeyPress pcKeyPress(PhysicalKey key, Modifiers mod) {
  // Alt comes before Ctrl, and Ctrl before Shift, as on the PC.
  for (const KeyRow& row : kKeyRows) {
    if (row.key != key) continue;
    return toKeyPress(mod.alt     ? row.alt
                      : mod.ctrl  ? row.ctrl
                      : mod.shift ? row.shifted
                                  : row.plain);
  }
  for (const KeypadRow& row : kKeypadRows) {
    if (row.key != key) continue;
    // Gives nothing, so that a digit is not typed as well as composed; the window's key reader
    // gathers Alt digits before it would call here. The keypad's point is silent with Alt too.
    if (mod.alt) return KeyPress{};
    // Ctrl overrides both NumLock and Shift: Ctrl+Keypad7 is kCtrlHome whether or not NumLock is
    // on.
    if (mod.ctrl) return toKeyPress(row.ctrl);
    // Shift turns NumLock round for as long as it is held.
    if (mod.numLock != mod.shift)
      return KeyPress::character(static_cast<std::uint8_t>(row.character));
    // Reached when NumLock and Shift agree, both off or both on. Keypad4 then gives kLeft, and
    // Keypad5 an empty press because its cursor cell is kNone.
    return toKeyPress(row.cursor);
  }
  return KeyPress{};
}

// Reads the digit off the row's character: Keypad7 gives '7' - '0' = 7. KeypadPeriod shares the
// table, but its '.' fails the range test, so it gives -1 like a key with no row. Callers must
// compare with >= 0, since 0 is a real digit.
int altKeypadDigit(PhysicalKey key) {
  for (const KeypadRow& row : kKeypadRows) {
    if (row.key == key && row.character >= '0' && row.character <= '9') return row.character - '0';
  }
  return -1;
}

// Searches kKeyRows from character to key, trying the plain cell before the shifted one in each
// row. '!' matches the shifted cell of Digit1, so key becomes Digit1 and shifted true. When the
// result is false, neither output has been touched.
bool keyOfCharacter(char c, PhysicalKey& key, bool& shifted) {
  // Where char is signed, bytes from 128 up are negative and fail the first test; where it is
  // unsigned they fail the second. Control characters such as Tab and Esc are kept out too,
  // although the table holds them.
  if (c < 32 || c >= 127) return false;
  for (const KeyRow& row : kKeyRows) {
    for (const bool shift : {false, true}) {
      const PcCode code = shift ? row.shifted : row.plain;
      // The kind must match as well, or a scan code with the same number as the character would be
      // taken for it.
      if (code.kind == PcCode::Kind::Character && code.code == static_cast<std::uint8_t>(c)) {
        key = row.key;
        shifted = shift;
        return true;
      }
    }
  }
  return false;
}

}  // namespace quillow
