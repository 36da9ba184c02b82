// The keypad and Alt in the real program in tmux: each case typed into a Russian field between
// two a's, and the list file read back; the keypad's digits at the number prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal_tmux.h"

namespace quillow::testing {
namespace {

// A case: the keys as tmux names them (or, with `raw`, bytes as a terminal sends them), and
// the bytes the Russian field stores ("" where the PC key press has no letter there).
struct KeyCase {
  const char* name;
  std::string keys;
  bool raw = false;
  std::string stored;
};

const std::vector<KeyCase> kCases = {
    // Alt with the marks: Esc and the mark, taken as the PC's extended key, and that by its
    // scan code in the layout.
    {"Alt+, is 0;51, the code of 3: ц", "M-,", false, "\x9d"},
    {"Alt+. is 0;52, the code of 4: ч", "M-.", false, "\x9f"},
    {"Alt+/ is 0;53, the code of 5: ш", "M-/", false, "\xa1"},
    {"Alt+' is 0;40, the code of (: b", "\x1b'", true, "b"},
    {"Alt+` is 0;41, the code of ): Э", "M-`", false, "\xa9"},
    {"Alt+\\ is 0;43, the code of +: Я", "\x1b\\", true, "\xad"},
    {"Alt+- is 0;130, no letter", "M--", false, ""},
    {"Alt+= is 0;131, no letter", "M-=", false, ""},
    {"Alt+; is 0;39, no letter", "M-\\;", false, ""},
    {"Alt+] is 0;27, no letter", "M-]", false, ""},
    {"Alt+F is 0;33, the code of !: П", "M-f", false, "\x96"},
    {"Alt+Enter is 0;28, not Enter", "M-Enter", false, ""},
    // The keypad in application mode (ESC O q and so on), as tmux sends it.
    {"keypad 1: п", "KP1", false, "\x97"},
    {"keypad 0: э", "KP0", false, "\xaa"},
    {"keypad 9: ь", "KP9", false, "\xa8"},
    {"keypad -: ю", "KP-", false, "\xac"},
    {"keypad +: Я", "KP+", false, "\xad"},
    {"keypad *: Ы", "KP*", false, "\xa6"},
    {"keypad .: .", "KP.", false, "."},
    {"keypad /: /, which the field refuses", "KP/", false, ""},
    {"keypad 3 as a terminal sends it in application mode: ц", "\x1bOs", true, "\x9d"},
    // The keypad without NumLock: a terminal sends the cursor keys, and SS3 E for the middle.
    {"keypad 5 without NumLock, SS3 E: nothing", "\x1bOE", true, ""},
    {"keypad 6 with Ctrl, sent as Ctrl+Right: 0;116, т", "C-Right", false, "\x98"},
};

TEST(TerminalKeypadAlt, KeypadAndAltGiveWhatAPcGives) {
  TempFolder folder;
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  // The keypad's digits at the number prompt.
  ASSERT_TRUE(startNewList(tmux, "KP4 KP2", "Russ42.DAT"));
  std::string expected;
  for (std::size_t i = 0; i < kCases.size(); ++i) {
    const KeyCase& c = kCases[i];
    const std::string english = std::string("case") + static_cast<char>('a' + i);
    ASSERT_TRUE(tmux.waitFor("Type English word or expression: _")) << c.name << "\n"
                                                                    << tmux.screen();
    tmux.sendText(english);
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: _")) << c.name << "\n"
                                                                    << tmux.screen();
    tmux.sendText("a");
    ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: a_")) << c.name << "\n"
                                                                     << tmux.screen();
    if (c.raw) {
      tmux.sendText(c.keys);
    } else {
      tmux.sendKeys(shellQuoted(c.keys));
    }
    tmux.sendText("a");
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("Press <Enter> for yes or <N> for no.")) << c.name << "\n"
                                                                      << tmux.screen();
    tmux.sendKeys("Enter");
    expected += english + ",a" + c.stored + "a,";
  }
  ASSERT_TRUE(tmux.waitFor("Type English word or expression: _")) << tmux.screen();
  ASSERT_TRUE(quitFromEnglishField(tmux));

  ASSERT_EQ(folder.names(), std::vector<std::string>{"RUSS42.DAT"});
  const std::string stored = folder.read("RUSS42.DAT");
  // Record by record, so that a wrong one names its case.
  std::size_t at = 0;
  for (std::size_t i = 0; i < kCases.size(); ++i) {
    const std::string english = std::string("case") + static_cast<char>('a' + i);
    const std::string want = english + ",a" + kCases[i].stored + "a,";
    EXPECT_EQ(stored.substr(at, want.size()), want) << kCases[i].name;
    at += want.size();
  }
  EXPECT_EQ(stored, expected);
}

}  // namespace
}  // namespace quillow::testing
