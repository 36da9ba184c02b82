// The keypad, Alt and keys without a place of their own in the real window, under a private X
// server: each case typed into a Russian field between two a's, and the list file read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cyrillic/russian_keys.h"
#include "harness.h"
#include "window_program.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;
using xsession::KeyStroke;
using Action = KeyStroke::Action;

KeyStroke alt(const std::string& key) { return KeyStroke{key, false, false, true}; }

// A case: what is typed, with NumLock on or off, and the bytes the Russian field stores for it
// ("" where the PC reports a key that the field ignores, or nothing at all). The PC key press
// behind each is named.
struct KeyCase {
  const char* name;
  std::vector<KeyStroke> strokes;
  bool numLock = false;
  std::string stored;
};

const std::string kTe = "\x98", kTse = "\x9d", kChe = "\x9f", kSha = "\xa1", kE = "\xa9",
                  kYa = "\xad";

const std::vector<KeyCase> kCases = {
    // Alt with the marks: the PC's extended keys, found in the layout by their scan codes.
    {"Alt+, is 0;51, the code of 3: ц", {alt("comma")}, false, kTse},
    {"Alt+. is 0;52, the code of 4: ч", {alt("period")}, false, kChe},
    {"Alt+/ is 0;53, the code of 5: ш", {alt("slash")}, false, kSha},
    {"Alt+' is 0;40, the code of (: b", {alt("apostrophe")}, false, "b"},
    {"Alt+` is 0;41, the code of ): Э", {alt("grave")}, false, kE},
    {"Alt+\\ is 0;43, the code of +: Я", {alt("backslash")}, false, kYa},
    {"Alt+- is 0;130, no letter", {alt("minus")}, false, ""},
    {"Alt+= is 0;131, no letter", {alt("equal")}, false, ""},
    {"Alt+[ is 0;26, no letter", {alt("bracketleft")}, false, ""},
    {"Alt+; is 0;39, no letter", {alt("semicolon")}, false, ""},
    {"Alt+F is 0;33, the code of !: П", {alt("f")}, false, "\x96"},
    {"Alt+keypad * is 0;55, the code of 7: ъ", {alt("KP_Multiply")}, true, "\xa5"},
    {"Alt+keypad 4 9 let go is character 49: п",
     {{"Alt_L", false, false, false, Action::PressOnly},
      {"KP_4"},
      {"KP_9"},
      {"Alt_L", false, false, false, Action::ReleaseOnly}},
     false,
     "\x97"},
    // The keypad with NumLock: the characters of the main keys.
    {"keypad 1 with NumLock: п", {{"KP_1"}}, true, "\x97"},
    {"keypad 0 with NumLock: э", {{"KP_0"}}, true, "\xaa"},
    {"keypad 9 with NumLock: ь", {{"KP_9"}}, true, "\xa8"},
    {"keypad - with NumLock: ю", {{"KP_Subtract"}}, true, "\xac"},
    {"keypad + with NumLock: Я", {{"KP_Add"}}, true, kYa},
    {"keypad * with NumLock: Ы", {{"KP_Multiply"}}, true, "\xa6"},
    {"keypad . with NumLock: .", {{"KP_Decimal"}}, true, "."},
    {"keypad / with NumLock: /, which the field refuses", {{"KP_Divide"}}, true, ""},
    {"Shift+keypad 8 with NumLock is Up, no letter", {{"KP_8", true}}, true, ""},
    // The keypad without NumLock: the cursor keys.
    {"keypad 8 is Up, no letter", {{"KP_8"}}, false, ""},
    {"keypad 1 is End, no letter", {{"KP_1"}}, false, ""},
    {"Ctrl+keypad 6 is Ctrl+Right, 0;116, the code of t: т", {{"KP_6", false, true}}, false, kTe},
    {"Shift+keypad 3 is 3: ц", {{"KP_3", true}}, false, kTse},
    {"keypad - is -: ю", {{"KP_Subtract"}}, false, "\xac"},
};

TEST(WindowKeys, KeypadAltAndKeysWithoutAPlaceGiveWhatAPcGives) {
  if (xsession::findXvfb().empty())
    GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tried";
  TempFolder folder;
  WindowProgram program(folder.path());
  std::string why;
  ASSERT_TRUE(program.start(why)) << why;
  auto type = [&](const std::vector<KeyStroke>& strokes) {
    ASSERT_TRUE(program.client().typeStrokes(program.window(), strokes, why)) << why;
  };

  // The number prompt: keypad 8 without NumLock is Up, an extended key, which leaves the
  // prompt; with NumLock, keypad 4 and 2 make the list number 42.
  type({{"Return"},
        {"2"},
        {"1"},
        {"KP_8"},
        {"1"},
        {"Num_Lock"},
        {"KP_4"},
        {"KP_2"},
        {"Return"},
        {"Return"}});
  bool numLock = true;
  std::string expected;
  for (std::size_t i = 0; i < kCases.size(); ++i) {
    const KeyCase& c = kCases[i];
    const std::string english =
        std::string("case") + static_cast<char>('a' + i % 26) + static_cast<char>('a' + i / 26);
    std::vector<KeyStroke> strokes;
    for (char ch : english) strokes.push_back(KeyStroke{std::string(1, ch)});
    strokes.push_back({"Return"});
    if (c.numLock != numLock) strokes.push_back({"Num_Lock"});
    numLock = c.numLock;
    strokes.push_back({"a"});
    strokes.insert(strokes.end(), c.strokes.begin(), c.strokes.end());
    strokes.push_back({"a"});
    strokes.push_back({"Return"});
    strokes.push_back({"Return"});
    type(strokes);
    expected += english + ",a" + c.stored + "a,";
  }
  // Keys on key codes of no physical key, bound to a character for the moment: taken by it, in
  // the English field and in the Russian one (t gives т, ! gives П).
  type({{"x"}});
  ASSERT_TRUE(program.client().typeOnSpareKeyCode(program.window(), "q"));
  ASSERT_TRUE(program.client().typeOnSpareKeyCode(program.window(), "question"));
  type({{"Return"}, {"a"}});
  ASSERT_TRUE(program.client().typeOnSpareKeyCode(program.window(), "t"));
  ASSERT_TRUE(program.client().typeOnSpareKeyCode(program.window(), "exclam"));
  type({{"a"}, {"Return"}, {"Return"}, {"Escape"}, {"Escape"}, {"Escape"}});
  expected +=
      "xq?,a\x98\x96"
      "a,";
  ASSERT_EQ(program.waitForExit(60s), 0) << program.output();

  ASSERT_EQ(folder.names(), std::vector<std::string>{"RUSS42.DAT"});
  const std::string stored = folder.read("RUSS42.DAT");
  // Record by record, so that a wrong one names its case.
  std::size_t at = 0, expectedAt = 0;
  for (std::size_t i = 0; i <= kCases.size(); ++i) {
    auto record = [](const std::string& bytes, std::size_t& from) {
      const std::size_t first = bytes.find(',', from);
      const std::size_t second = first == std::string::npos ? first : bytes.find(',', first + 1);
      const std::string out =
          bytes.substr(from, second == std::string::npos ? std::string::npos : second + 1 - from);
      from = second == std::string::npos ? bytes.size() : second + 1;
      return out;
    };
    EXPECT_EQ(record(stored, at), record(expected, expectedAt))
        << (i < kCases.size() ? kCases[i].name : "spare key codes");
  }
  EXPECT_EQ(stored, expected);
}

// The English field and the menus take the character the keyboard's layout gives (German: z
// where the US layout has y); the Russian field types by the US places its template shows,
// and takes a Cyrillic letter a Russian layout gives as that letter. Where the layout gives a
// letter the English field cannot hold, the key's US place is taken.
TEST(WindowKeys, TheLayoutTypesTheEnglishAndTheUsPlacesTheRussian) {
  if (xsession::findXvfb().empty())
    GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tried";
  if (std::system("command -v setxkbmap >/dev/null") != 0)
    GTEST_SKIP() << "setxkbmap is not installed";
  // What the key at the US place of c stores in the Russian field: nothing for a key it ignores.
  const auto usPlace = [](char c) {
    const RussianKeyResult typed = classifyRussianKey(KeyPress::character(c));
    return typed.kind == RussianKeyResult::Kind::Ignored
               ? std::string()
               : std::string(1, static_cast<char>(typed.byte));
  };
  const auto letter = [](const char* utf8) {
    return static_cast<char>(russianKeyResultOf(utf8).byte);
  };
  const struct {
    const char* layout;
    std::vector<KeyStroke> english;
    std::vector<KeyStroke> russian;
    std::string stored;  // the list's bytes
  } cases[] = {
      {"de",
       {{"z"}, {"o"}, {"o"}},
       {{"y"}, {"z"}, {"a"}},  // the keys at the US places of z, y and a
       "zoo," + usPlace('z') + usPlace('y') + usPlace('a') + ","},
      {"ru",
       {{"Cyrillic_ve"}, {"Cyrillic_shorti"}},  // the keys at the US places of d and q
       {{"Cyrillic_shorti"}, {"Cyrillic_ya"}, {"Cyrillic_zhe"}},
       std::string("dq,") + letter("й") + letter("я") + letter("ж") + ","},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    TempFolder folder;
    XSetup setup;
    setup.keyboardLayout = c.layout;
    WindowProgram program(folder.path(), setup);
    std::string why;
    ASSERT_TRUE(program.start(why)) << why;
    std::vector<KeyStroke> strokes = {{"Return"}, {"2"}, {"1"}, {"1"}, {"Return"}, {"Return"}};
    strokes.insert(strokes.end(), c.english.begin(), c.english.end());
    strokes.push_back({"Return"});
    strokes.insert(strokes.end(), c.russian.begin(), c.russian.end());
    for (const char* key : {"Return", "Return", "Escape", "Escape", "Escape"})
      strokes.push_back({key});
    ASSERT_TRUE(program.client().typeStrokes(program.window(), strokes, why)) << why;
    ASSERT_EQ(program.waitForExit(60s), 0) << program.output();
    EXPECT_EQ(folder.read("RUSS1.DAT"), c.stored);
  }
}

}  // namespace
}  // namespace quillow::testing
