// Fuzzes the terminal key parser: any bytes a terminal can send, split at any point between
// reads, against the key tables of four kinds of terminal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal_keys.h"
#include "fuzz_check.h"

using namespace quillow;

namespace {

constexpr char kEscape = '\x1b';
constexpr Modifiers kPlain{};
constexpr Modifiers kShift{true, false, false};

PhysicalKey functionKey(int n) {
  return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::F1) + n - 1);
}

// The described keys of an xterm: SS3 for F1-F4 and the cursor keys, CSI with a modifier
// parameter for the rest.
std::vector<TerminalKeySequence> xtermKeys() {
  std::vector<TerminalKeySequence> keys;
  const char* ss3 = "PQRS";
  const int tilde[] = {15, 17, 18, 19, 20, 21, 23, 24};
  for (int n = 1; n <= 4; ++n) {
    keys.push_back({std::string("\x1bO") + ss3[n - 1], functionKey(n), kPlain});
    keys.push_back({std::string("\x1b[1;2") + ss3[n - 1], functionKey(n), kShift});
  }
  for (int n = 5; n <= 12; ++n) {
    keys.push_back({"\x1b[" + std::to_string(tilde[n - 5]) + "~", functionKey(n), kPlain});
    keys.push_back({"\x1b[" + std::to_string(tilde[n - 5]) + ";2~", functionKey(n), kShift});
  }
  const struct {
    char final;
    PhysicalKey key;
  } cursor[] = {{'A', PhysicalKey::Up},   {'B', PhysicalKey::Down}, {'C', PhysicalKey::Right},
                {'D', PhysicalKey::Left}, {'H', PhysicalKey::Home}, {'F', PhysicalKey::End}};
  for (const auto& c : cursor) {
    keys.push_back({std::string("\x1bO") + c.final, c.key, kPlain});
    for (int m = 2; m <= 8; ++m) {
      const int bits = m - 1;
      keys.push_back({"\x1b[1;" + std::to_string(m) + c.final, c.key,
                      Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0}});
    }
  }
  keys.push_back({"\x1b[2~", PhysicalKey::Insert, kPlain});
  keys.push_back({"\x1b[3~", PhysicalKey::Delete, kPlain});
  keys.push_back({"\x1b[5~", PhysicalKey::PageUp, kPlain});
  keys.push_back({"\x1b[6~", PhysicalKey::PageDown, kPlain});
  keys.push_back({"\x1b[Z", PhysicalKey::Tab, kShift});
  keys.push_back({"\x1bOM", PhysicalKey::KeypadEnter, kPlain});
  return keys;
}

// The Linux console: F1-F5 as "CSI [ A" to "CSI [ E", Shift+F1-F10 as its F11-F20.
std::vector<TerminalKeySequence> linuxKeys() {
  std::vector<TerminalKeySequence> keys;
  for (int n = 1; n <= 5; ++n) {
    keys.push_back(
        {std::string("\x1b[[") + static_cast<char>('A' + n - 1), functionKey(n), kPlain});
  }
  const int tilde[] = {17, 18, 19, 20, 21, 23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 15; ++i) {
    const int n = i + 6;
    keys.push_back({"\x1b[" + std::to_string(tilde[i]) + "~", functionKey(n <= 10 ? n : n - 10),
                    n <= 10 ? kPlain : kShift});
  }
  keys.push_back({"\x1b[1~", PhysicalKey::Home, kPlain});
  keys.push_back({"\x1b[4~", PhysicalKey::End, kPlain});
  keys.push_back({"\x1b[A", PhysicalKey::Up, kPlain});
  keys.push_back({"\x1b[D", PhysicalKey::Left, kPlain});
  return keys;
}

// An rxvt: lower-case finals for shifted cursor keys, and Alt+cursor as Esc before the
// cursor key's own sequence (a described sequence with a second Esc inside).
std::vector<TerminalKeySequence> rxvtKeys() {
  std::vector<TerminalKeySequence> keys;
  for (int n = 1; n <= 5; ++n) {
    keys.push_back({"\x1b[" + std::to_string(10 + n) + "~", functionKey(n), kPlain});
  }
  keys.push_back({"\x1b[23~", functionKey(1), kShift});
  keys.push_back({"\x1b[a", PhysicalKey::Up, kShift});
  keys.push_back({"\x1b[d", PhysicalKey::Left, kShift});
  keys.push_back({"\x1b[7~", PhysicalKey::Home, kPlain});
  keys.push_back({"\x1b[8~", PhysicalKey::End, kPlain});
  keys.push_back({"\x1b\x1b[A", PhysicalKey::Up, Modifiers{false, false, true}});
  keys.push_back({"\x1bOa", PhysicalKey::Up, Modifiers{false, true, false}});
  return keys;
}

const std::vector<TerminalKeySequence>& table(int choice) {
  static const std::vector<TerminalKeySequence> tables[] = {
      {}, xtermKeys(), linuxKeys(), rxvtKeys()};
  return tables[choice & 3];
}

// Feeds the bytes in reads of the given lengths (the last read takes what is left), then lets
// the wait for more run out.
std::vector<KeyPress> parse(int tableChoice, std::string_view bytes,
                            const std::vector<std::size_t>& reads) {
  TerminalKeyParser parser(table(tableChoice));
  std::vector<KeyPress> keys;
  std::size_t at = 0;
  for (std::size_t length : reads) {
    if (at >= bytes.size()) break;
    const std::vector<KeyPress> got = parser.feed(bytes.substr(at, length));
    at += length;
    keys.insert(keys.end(), got.begin(), got.end());
  }
  if (at < bytes.size()) {
    const std::vector<KeyPress> got = parser.feed(bytes.substr(at));
    keys.insert(keys.end(), got.begin(), got.end());
  }
  const std::vector<KeyPress> rest = parser.finish();
  keys.insert(keys.end(), rest.begin(), rest.end());
  FUZZ_CHECK(!parser.waiting());
  return keys;
}

// The reads that are left when every read boundary not straight after an Esc is taken away.
// A read ending in Esc is the one place where how the bytes are cut may change the keys:
// the Esc that ends a read is the Esc key at once.
std::vector<std::size_t> readsCutAfterEscapes(std::string_view bytes,
                                              const std::vector<std::size_t>& reads) {
  std::vector<std::size_t> kept;
  std::size_t at = 0;
  std::size_t start = 0;
  for (std::size_t length : reads) {
    at += length;
    if (at >= bytes.size()) break;
    if (bytes[at - 1] == kEscape) {
      kept.push_back(at - start);
      start = at;
    }
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // First byte: the terminal (low two bits); second: where the reads are cut; the rest: bytes.
  if (size < 2) return 0;
  const int terminal = data[0];
  std::uint32_t cut = data[1] * 2654435761u + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  std::vector<std::size_t> reads;
  std::vector<std::size_t> singleBytes;
  for (std::size_t total = 0; total < bytes.size();) {
    cut = cut * 1103515245u + 12345u;
    const std::size_t length = 1 + (cut >> 16) % 12;
    reads.push_back(length);
    singleBytes.push_back(1);
    total += length;
  }
  singleBytes.resize(bytes.size(), 1);

  const std::vector<KeyPress> whole = parse(terminal, bytes, {});
  const std::vector<KeyPress> cutUp = parse(terminal, bytes, reads);
  const std::vector<KeyPress> byteByByte = parse(terminal, bytes, singleBytes);

  for (const auto* keys : {&whole, &cutUp, &byteByByte}) {
    // Every key uses at least one byte, and each is a PC key press: one character, or NUL and
    // a scan code.
    FUZZ_CHECK(keys->size() <= bytes.size());
    for (const KeyPress& key : *keys) {
      FUZZ_CHECK(key.bytes.size() == 1 || key.isExtended());
    }
  }
  // Cutting the reads anywhere but after an Esc changes no key.
  FUZZ_CHECK(cutUp == parse(terminal, bytes, readsCutAfterEscapes(bytes, reads)));
  FUZZ_CHECK(byteByByte == parse(terminal, bytes, readsCutAfterEscapes(bytes, singleBytes)));
  // Without an Esc every byte is its own key, or none.
  if (bytes.find(kEscape) == std::string_view::npos) {
    std::vector<KeyPress> expected;
    for (char c : bytes) {
      const KeyPress key = terminalByteKey(static_cast<unsigned char>(c), false);
      if (!key.empty()) expected.push_back(key);
    }
    FUZZ_CHECK(whole == expected);
  }
  return 0;
}
