// Reading key scripts.
#include "frontends/key_script.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include "frontends/pc_keyboard.h"

namespace quillow {

namespace {

// Turns script text into the ordered key presses that a display can replay. parseKeyScript walks
// the text once, taking a plain byte as its own character and handing the name between braces to
// namedKey. That tries the fixed names first, then function keys, Alt and Ctrl letters, and last
// the numeric codes, and throws when no form fits. A {!} yields no press but sets a flag that the
// next press carries and clears.
KeyPress namedKey(const std::string& name) {
  static const std::map<std::string, KeyPress> simple = {
      {"Enter", KeyPress::character(keys::kEnter)},
      {"Esc", KeyPress::character(keys::kEsc)},
      {"BS", KeyPress::character(keys::kBackspace)},
      {"Tab", KeyPress::character(keys::kTab)},
      {"C-BS", KeyPress::character(keys::kCtrlBackspace)},
      {"S-Tab", KeyPress::extended(keys::kShiftTab)},
      {"Up", KeyPress::extended(keys::kUp)},
      {"Down", KeyPress::extended(keys::kDown)},
      {"Left", KeyPress::extended(keys::kLeft)},
      {"Right", KeyPress::extended(keys::kRight)},
      {"Home", KeyPress::extended(keys::kHome)},
      {"End", KeyPress::extended(keys::kEnd)},
      {"PgUp", KeyPress::extended(keys::kPageUp)},
      {"PgDn", KeyPress::extended(keys::kPageDown)},
      {"Ins", KeyPress::extended(keys::kInsert)},
      {"Del", KeyPress::extended(keys::kDelete)},
      {"C-Left", KeyPress::extended(keys::kCtrlLeft)},
      {"C-Right", KeyPress::extended(keys::kCtrlRight)},
      {"F11", KeyPress::extended(keys::kF11)},
      {"F12", KeyPress::extended(keys::kF12)},
      {"{", KeyPress::character('{')},
  };
  if (auto it = simple.find(name); it != simple.end()) return it->second;
  // Gives the scan code for a prefix followed by a number from 1 to 10, or 0 for no match: prefix
  // "S-F" and name "S-F3" give kShiftF1 + 2. This relies on the ten codes of each group being
  // consecutive; F11 and F12 are found in the map above.
  auto functionKey = [&](const std::string& prefix, int first) -> int {
    if (name.rfind(prefix, 0) != 0) return 0;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || !std::isdigit(static_cast<unsigned char>(digits[0])))
      return 0;
    const int n = std::stoi(digits);
    return n >= 1 && n <= 10 ? first + n - 1 : 0;
  };
  for (auto [prefix, first] : {std::pair{"F", keys::kF1}, std::pair{"S-F", keys::kShiftF1},
                               std::pair{"C-F", keys::kCtrlF1}, std::pair{"A-F", keys::kAltF1}}) {
    if (const int scan = functionKey(prefix, first))
      return KeyPress::extended(static_cast<std::uint8_t>(scan));
  }
  if (name.size() == 3 && name.rfind("A-", 0) == 0 &&
      std::isalpha(static_cast<unsigned char>(name[2]))) {
    // {A-c} gives letter 2, which the cast adds to PhysicalKey::A; this relies on the letter keys
    // being numbered in alphabetical order.
    const int letter = std::tolower(static_cast<unsigned char>(name[2])) - 'a';
    return pcKeyPress(static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::A) + letter),
                      Modifiers{false, false, true});
  }
  if (name.size() == 3 && name.rfind("C-", 0) == 0 &&
      std::isalpha(static_cast<unsigned char>(name[2]))) {
    // The character is the letter's place in the alphabet: {C-c} gives 'c' - 'a' + 1 = 3.
    return KeyPress::character(static_cast<std::uint8_t>(std::tolower(name[2]) - 'a' + 1));
  }
  if (name.size() > 1 && name[0] == '#')
    return KeyPress::character(static_cast<std::uint8_t>(std::stoi(name.substr(1))));
  if (name.rfind("0;", 0) == 0)
    return KeyPress::extended(static_cast<std::uint8_t>(std::stoi(name.substr(2))));
  throw std::invalid_argument("unknown key name {" + name + "}");
}

}  // namespace

std::vector<ScriptedKey> parseKeyScript(const std::string& script) {
  std::vector<ScriptedKey> keys;
  bool typedAhead = false;
  for (std::size_t i = 0; i < script.size(); ++i) {
    KeyPress key;
    if (script[i] == '{') {
      // Searching from i + 2 passes over the name's first character, so a name is never empty and
      // {}} would name the closing brace itself.
      const std::size_t close = script.find('}', i + 2);
      if (close == std::string::npos) throw std::invalid_argument("unclosed { in key script");
      const std::string name = script.substr(i + 1, close - i - 1);
      i = close;
      if (name == "!") {
        typedAhead = true;
        continue;
      }
      key = namedKey(name);
    } else {
      key = KeyPress::character(static_cast<std::uint8_t>(script[i]));
    }
    keys.push_back(ScriptedKey{key, typedAhead});
    typedAhead = false;
  }
  return keys;
}

}  // namespace quillow
