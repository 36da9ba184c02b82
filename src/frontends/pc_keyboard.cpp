// The US-layout PC keyboard table: what each key reports alone, with Shift, Ctrl and Alt.
#include "frontends/pc_keyboard.h"

namespace quillow {

namespace {

// What one key reports in one shift state: nothing, a character, or NUL and a scan code.
struct PcCode {
  enum class Kind { None, Character, Extended };
  Kind kind = Kind::None;
  std::uint8_t code = 0;
};

constexpr PcCode kNone{};
constexpr PcCode ch(int c) { return PcCode{PcCode::Kind::Character, static_cast<std::uint8_t>(c)}; }
constexpr PcCode ext(int scan) {
  return PcCode{PcCode::Kind::Extended, static_cast<std::uint8_t>(scan)};
}

// One row of the PC's keyboard table (the enhanced keyboard as its BIOS reports it).
struct KeyRow {
  PhysicalKey key = PhysicalKey::None;
  PcCode plain, shifted, ctrl, alt;
};

using K = PhysicalKey;

constexpr KeyRow kKeyRows[] = {
    // The number row.
    {K::Digit1, ch('1'), ch('!'), kNone, ext(120)},
    {K::Digit2, ch('2'), ch('@'), ext(3), ext(121)},  // Ctrl+@: the NUL character, reported as 0;3
    {K::Digit3, ch('3'), ch('#'), kNone, ext(122)},
    {K::Digit4, ch('4'), ch('$'), kNone, ext(123)},
    {K::Digit5, ch('5'), ch('%'), kNone, ext(124)},
    {K::Digit6, ch('6'), ch('^'), ch(30), ext(125)},
    {K::Digit7, ch('7'), ch('&'), kNone, ext(126)},
    {K::Digit8, ch('8'), ch('*'), kNone, ext(127)},
    {K::Digit9, ch('9'), ch('('), kNone, ext(128)},
    {K::Digit0, ch('0'), ch(')'), kNone, ext(129)},
    {K::Minus, ch('-'), ch('_'), ch(31), ext(130)},
    {K::Equals, ch('='), ch('+'), kNone, ext(131)},
    {K::Backspace, ch(8), ch(8), ch(127), ext(14)},
    // The letter rows and their marks; Alt gives the key's scan code.
    {K::Tab, ch(9), ext(15), ext(148), ext(165)},
    {K::Q, ch('q'), ch('Q'), ch(17), ext(16)},
    {K::W, ch('w'), ch('W'), ch(23), ext(17)},
    {K::E, ch('e'), ch('E'), ch(5), ext(18)},
    {K::R, ch('r'), ch('R'), ch(18), ext(19)},
    {K::T, ch('t'), ch('T'), ch(20), ext(20)},
    {K::Y, ch('y'), ch('Y'), ch(25), ext(21)},
    {K::U, ch('u'), ch('U'), ch(21), ext(22)},
    {K::I, ch('i'), ch('I'), ch(9), ext(23)},
    {K::O, ch('o'), ch('O'), ch(15), ext(24)},
    {K::P, ch('p'), ch('P'), ch(16), ext(25)},
    {K::LeftBracket, ch('['), ch('{'), ch(27), ext(26)},
    {K::RightBracket, ch(']'), ch('}'), ch(29), ext(27)},
    {K::Enter, ch(13), ch(13), ch(10), ext(28)},
    {K::A, ch('a'), ch('A'), ch(1), ext(30)},
    {K::S, ch('s'), ch('S'), ch(19), ext(31)},
    {K::D, ch('d'), ch('D'), ch(4), ext(32)},
    {K::F, ch('f'), ch('F'), ch(6), ext(33)},
    {K::G, ch('g'), ch('G'), ch(7), ext(34)},
    {K::H, ch('h'), ch('H'), ch(8), ext(35)},
    {K::J, ch('j'), ch('J'), ch(10), ext(36)},
    {K::K, ch('k'), ch('K'), ch(11), ext(37)},
    {K::L, ch('l'), ch('L'), ch(12), ext(38)},
    {K::Semicolon, ch(';'), ch(':'), kNone, ext(39)},
    {K::Apostrophe, ch('\''), ch('"'), kNone, ext(40)},
    {K::Grave, ch('`'), ch('~'), kNone, ext(41)},
    {K::Backslash, ch('\\'), ch('|'), ch(28), ext(43)},
    {K::Z, ch('z'), ch('Z'), ch(26), ext(44)},
    {K::X, ch('x'), ch('X'), ch(24), ext(45)},
    {K::C, ch('c'), ch('C'), ch(3), ext(46)},
    {K::V, ch('v'), ch('V'), ch(22), ext(47)},
    {K::B, ch('b'), ch('B'), ch(2), ext(48)},
    {K::N, ch('n'), ch('N'), ch(14), ext(49)},
    {K::M, ch('m'), ch('M'), ch(13), ext(50)},
    {K::Comma, ch(','), ch('<'), kNone, ext(51)},
    {K::Period, ch('.'), ch('>'), kNone, ext(52)},
    {K::Slash, ch('/'), ch('?'), kNone, ext(53)},
    {K::Space, ch(' '), ch(' '), ch(' '), ch(' ')},
    {K::Escape, ch(27), ch(27), ch(27), ext(1)},
    // The function keys.
    {K::F1, ext(59), ext(84), ext(94), ext(104)},
    {K::F2, ext(60), ext(85), ext(95), ext(105)},
    {K::F3, ext(61), ext(86), ext(96), ext(106)},
    {K::F4, ext(62), ext(87), ext(97), ext(107)},
    {K::F5, ext(63), ext(88), ext(98), ext(108)},
    {K::F6, ext(64), ext(89), ext(99), ext(109)},
    {K::F7, ext(65), ext(90), ext(100), ext(110)},
    {K::F8, ext(66), ext(91), ext(101), ext(111)},
    {K::F9, ext(67), ext(92), ext(102), ext(112)},
    {K::F10, ext(68), ext(93), ext(103), ext(113)},
    {K::F11, ext(133), ext(135), ext(137), ext(139)},
    {K::F12, ext(134), ext(136), ext(138), ext(140)},
    // The cursor block between the letters and the keypad.
    {K::Home, ext(71), ext(71), ext(119), ext(151)},
    {K::Up, ext(72), ext(72), ext(141), ext(152)},
    {K::PageUp, ext(73), ext(73), ext(132), ext(153)},
    {K::Left, ext(75), ext(75), ext(115), ext(155)},
    {K::Right, ext(77), ext(77), ext(116), ext(157)},
    {K::End, ext(79), ext(79), ext(117), ext(159)},
    {K::Down, ext(80), ext(80), ext(145), ext(160)},
    {K::PageDown, ext(81), ext(81), ext(118), ext(161)},
    {K::Insert, ext(82), ext(82), ext(146), ext(162)},
    {K::Delete, ext(83), ext(83), ext(147), ext(163)},
    // The keypad's operators and Enter, which NumLock leaves alone.
    {K::KeypadDivide, ch('/'), ch('/'), ext(149), ext(164)},
    {K::KeypadMultiply, ch('*'), ch('*'), ext(150), ext(55)},
    {K::KeypadMinus, ch('-'), ch('-'), ext(142), ext(74)},
    {K::KeypadPlus, ch('+'), ch('+'), ext(144), ext(78)},
    {K::KeypadEnter, ch(13), ch(13), ch(10), ext(166)},
};

// The keypad's digits and point: a character with NumLock (or Shift without it), else the
// keypad's cursor key. The middle key (5) has no cursor key and reports nothing then.
struct KeypadRow {
  PhysicalKey key = PhysicalKey::None;
  char character = 0;
  PcCode cursor, ctrl;
};

constexpr KeypadRow kKeypadRows[] = {
    {K::Keypad7, '7', ext(71), ext(119)},      {K::Keypad8, '8', ext(72), ext(141)},
    {K::Keypad9, '9', ext(73), ext(132)},      {K::Keypad4, '4', ext(75), ext(115)},
    {K::Keypad5, '5', kNone, ext(143)},        {K::Keypad6, '6', ext(77), ext(116)},
    {K::Keypad1, '1', ext(79), ext(117)},      {K::Keypad2, '2', ext(80), ext(145)},
    {K::Keypad3, '3', ext(81), ext(118)},      {K::Keypad0, '0', ext(82), ext(146)},
    {K::KeypadPeriod, '.', ext(83), ext(147)},
};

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
    if (mod.alt) return KeyPress{};
    if (mod.ctrl) return toKeyPress(row.ctrl);
    // Shift turns NumLock round for as long as it is held.
    if (mod.numLock != mod.shift)
      return KeyPress::character(static_cast<std::uint8_t>(row.character));
    return toKeyPress(row.cursor);
  }
  return KeyPress{};
}

int altKeypadDigit(PhysicalKey key) {
  for (const KeypadRow& row : kKeypadRows) {
    if (row.key == key && row.character >= '0' && row.character <= '9') return row.character - '0';
  }
  return -1;
}

bool keyOfCharacter(char c, PhysicalKey& key, bool& shifted) {
  if (c < 32 || c >= 127) return false;
  for (const KeyRow& row : kKeyRows) {
    for (const bool shift : {false, true}) {
      const PcCode code = shift ? row.shifted : row.plain;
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
