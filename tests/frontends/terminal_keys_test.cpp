// Terminal input turned into PC key presses: bytes, escape sequences, modifiers, Esc at once.
#include "frontends/terminal_keys.h"

#include <gtest/gtest.h>

#include "frontends/key_script.h"

namespace quillow {
namespace {

std::string pressesOf(const std::vector<KeyPress>& keys) {
  std::string shown;
  for (const KeyPress& key : keys) {
    shown += key.isExtended() ? "{0;" + std::to_string(key.code()) + "}"
                              : "{#" + std::to_string(key.code()) + "}";
  }
  return shown;
}

// The key script of an extended key, and of a character, by its code.
std::string scan(int code) { return "{0;" + std::to_string(code) + "}"; }
std::string character(int code) { return "{#" + std::to_string(code) + "}"; }

std::string expected(const std::string& script) {
  std::vector<KeyPress> keys;
  for (const ScriptedKey& scripted : parseKeyScript(script)) keys.push_back(scripted.key);
  return pressesOf(keys);
}

TEST(TerminalKeys, BytesAndSequencesGiveTheKeysOfThePcKeyboard) {
  const struct {
    std::string bytes;
    std::string keys;  // key script
  } cases[] = {
      {"aZ7 ~", "aZ7 ~"},
      {"\r", "{Enter}"},
      {"\n", "{Enter}"},
      {"\x7f", "{BS}"},
      {"\b", "{BS}"},
      {"\t", "{Tab}"},
      {"\x1b", "{Esc}"},
      {"\x1b\x1b", "{Esc}{Esc}"},
      {"\x01\x1a", "{C-a}{C-z}"},
      {"\x1b"
       "a",
       "{A-a}"},
      {"\x1b"
       "Q",
       "{A-q}"},
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "{F1}{F2}{F3}{F4}"},
      {"\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", "{F5}{F6}{F10}{F11}{F12}"},
      {"\x1b[11~\x1b[12~", "{F1}{F2}"},
      {"\x1b[1;2P\x1b[1;2S\x1b[15;2~\x1b[21;2~", "{S-F1}{S-F4}{S-F5}{S-F10}"},
      {"\x1bO2P", "{S-F1}"},
      {"\x1b[1;5P\x1b[21;5~\x1b[1;3Q\x1b[20;3~", "{C-F1}{C-F10}{A-F2}{A-F9}"},
      {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOD", "{Up}{Down}{Right}{Left}{Up}{Left}"},
      {"\x1b[1;5D\x1b[1;5C\x1b[1;2D\x1b[1;3A", "{C-Left}{C-Right}{Left}" + scan(keys::kAltUp)},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
       "{Home}{End}{Home}{End}{PgUp}{PgDn}{Ins}{Del}"},
      {"\x1b[Z", "{S-Tab}"},
      {"\x1bOM", "{Enter}"},
      {"\x1b[97;5u\x1b[27u\x1b[27;3;120~", "{C-a}{Esc}{A-x}"},
      // Alt+, Alt+/ and Ctrl+1 (nothing)
      {"\x1b[44;3u\x1b[27;3;47~\x1b[49;5u", scan(keys::kAltComma) + scan(keys::kAltSlash)},
      // Alt with the marks, the number row, Enter, Backspace and Tab, as the PC reports them.
      {"\x1b,\x1b.\x1b/\x1b'\x1b`\x1b\\", scan(keys::kAltComma) + scan(keys::kAltPeriod) +
                                              scan(keys::kAltSlash) + scan(keys::kAltApostrophe) +
                                              scan(keys::kAltGrave) + scan(keys::kAltBackslash)},
      {"\x1b-\x1b=\x1b[\x1b]\x1b;\x1b<\x1b\"",
       scan(keys::kAltMinus) + scan(keys::kAltEquals) + scan(keys::kAltLeftBracket) +
           scan(keys::kAltRightBracket) + scan(keys::kAltSemicolon) + scan(keys::kAltComma) +
           scan(keys::kAltApostrophe)},
      {"\x1b"
       "1\x1b!\x1b"
       "0\x1b\r\x1b\x7f\x1b\t\x1b ",
       scan(keys::kAlt1) + scan(keys::kAlt1) + scan(keys::kAlt0) + scan(keys::kAltEnter) +
           scan(keys::kAltBackspace) + scan(keys::kAltTab) + " "},
      // The keypad in application mode: digits, point, operators and Enter; the middle key
      // without NumLock reports nothing; Ctrl with a keypad key.
      {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", "0123456789"},
      {"\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo\x1bOM", ".+-*/{Enter}"},
      {"\x1bOE\x1bO5q\x1bO5k\x1bO3k",
       scan(keys::kCtrlEnd) + scan(keys::kCtrlKeypadPlus) + scan(keys::kAltKeypadPlus)},
      // Ctrl with the marks that make control characters.
      {std::string("\x1c\x1d\x1e\x1f\0", 5),
       character(keys::kCtrlBackslash) + character(keys::kCtrlRightBracket) +
           character(keys::kCtrl6) + character(keys::kCtrlMinus) + scan(keys::kCtrl2)},
      // Nothing the PC keyboard gives: other scripts, unknown sequences, Ctrl with symbols.
      {"\xd0\xb4\xc3\xa9", ""},
      // A lead byte whose letter an ASCII byte cuts short: the lead is dropped, the key kept.
      {"\xd0"
       "a\xe2\x95"
       "Z\xb4",
       "aZ"},
      {"\x1b[200~\x1b[?1;2c\x1b[E", ""},
      {"x\x1b[Ay", "x{Up}y"},
      // Numbers longer than any a terminal sends name no key and leave the next key alone.
      {"\x1b[99999999999~a\x1b[27;5;4294967393~b\x1b[4294967393;5u", "ab"},
  };
  for (const auto& c : cases) {
    TerminalKeyParser parser;
    const std::string& bytes = c.bytes;
    std::vector<KeyPress> keys = parser.feed(bytes);
    EXPECT_FALSE(parser.waiting()) << "bytes " << ::testing::PrintToString(bytes);
    EXPECT_EQ(pressesOf(keys), expected(c.keys)) << "bytes " << ::testing::PrintToString(bytes);
  }
}

TEST(TerminalKeys, SequencesSplitAcrossReadsAreJoinedAndUnfinishedOnesEnd) {
  TerminalKeyParser parser;
  EXPECT_TRUE(parser.feed("\x1b[1;").empty());
  EXPECT_TRUE(parser.waiting());
  EXPECT_EQ(pressesOf(parser.feed("2Pa")), expected("{S-F1}a"));
  EXPECT_FALSE(parser.waiting());
  // A lone Esc is taken at once, even when more could follow.
  EXPECT_EQ(pressesOf(parser.feed("\x1b")), expected("{Esc}"));
  EXPECT_FALSE(parser.waiting());
  // Esc O may begin a key sequence or be Alt+Shift+O; without more bytes it is the latter.
  EXPECT_TRUE(parser.feed("\x1bO").empty());
  EXPECT_EQ(pressesOf(parser.finish()), expected("{A-o}"));
  EXPECT_TRUE(parser.feed("\x1b[15").empty());
  EXPECT_EQ(pressesOf(parser.finish()), "");
  EXPECT_FALSE(parser.waiting());
}

TEST(TerminalKeys, TheTerminalsOwnSequencesComeFirst) {
  // The Linux console's F1-F5 and its Shift+F1 (sent as F11), and a made-up long sequence.
  TerminalKeyParser parser({{"\x1b[[A", PhysicalKey::F1, {}},
                            {"\x1b[[E", PhysicalKey::F5, {}},
                            {"\x1b[23~", PhysicalKey::F1, {true, false, false}},
                            {"\x1b[99;9;9q", PhysicalKey::F2, {false, true, false}}});
  EXPECT_EQ(pressesOf(parser.feed("\x1b[[A\x1b[[E\x1b[23~\x1b[24~")),
            expected("{F1}{F5}{S-F1}{F12}"));
  EXPECT_TRUE(parser.feed("\x1b[99;9").empty());
  EXPECT_EQ(pressesOf(parser.feed(";9q")), expected("{C-F2}"));
}

}  // namespace
}  // namespace quillow
