// The whole road of word pairs in a terminal: a list made with the Russian keys, looked at, and
// tested with typed answers, the real program in tmux without a window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "russian_layout_keys.h"
#include "terminal_tmux.h"

namespace quillow::testing {
namespace {

// The processor time of a key press is a figure of the optimised build; the sanitizers
// multiply it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr bool kTimedBuild = false;
#else
constexpr bool kTimedBuild = true;
#endif

// One key press in a Russian field: the key as tmux names it (one character is sent as it
// stands), the letter the terminal shows for it, and the byte stored in the list.
struct RussianKey {
  std::string key;
  std::string shown;
  unsigned char stored = 0;
};

struct TypedPair {
  std::string english;
  std::vector<RussianKey> russian;

  std::string shown() const {
    std::string out;
    for (const RussianKey& key : russian) out += key.shown;
    return out;
  }
  std::string stored() const {
    std::string out;
    for (const RussianKey& key : russian) out += static_cast<char>(key.stored);
    return out;
  }
};

RussianKey same(char c) {
  return RussianKey{std::string(1, c), std::string(1, c), static_cast<unsigned char>(c)};
}

// The keys that type a Russian word, as tmux names them, with what each shows and stores: a
// letter of the layout by its key, a look-alike letter by its Latin character, any other
// character as it stands.
std::vector<RussianKey> typedAs(std::string_view word) {
  std::vector<RussianKey> keys;
  for (std::size_t at = 0; at < word.size();) {
    if (static_cast<unsigned char>(word[at]) < 0x80) {
      keys.push_back(same(word[at++]));
      continue;
    }
    const std::string letter(word.substr(at, 2));
    at += 2;
    const LayoutLetter* typing = nullptr;
    for (const LayoutLetter& row : kRussianLayout) {
      if (letter == row.letter) typing = &row;
    }
    keys.push_back(typing == nullptr
                       ? same(storedLetter(letter))
                       : RussianKey{keyNameOf(typing->key), shownLetter(typing->letter),
                                    static_cast<unsigned char>(storedLetter(letter))});
  }
  return keys;
}

// Every key of the layout at least once: F1-F10, Shift+F1-F10 as tmux sends them, the number
// row and its shifted marks, b k m t Y, "(" and the look-alike letters.
const std::vector<TypedPair> kPairs = {
    {"house", typedAs("дом")},
    {"Friday", typedAs("пятинца")},
    {"Ukraine", typedAs("Украина")},
    {"Nina and Boris", typedAs("Нина и Борис")},
    {"capitals one", typedAs("ГДЁЖЗИЙЛ")},
    {"capitals two", typedAs("ПФЦЧШЩЪЫЭЮЯЬ")},
    {"small ones", typedAs("бвгёжзйлфчшщъыьэю")},
    {"Moscow", typedAs("МоСква")},  // the capital С typed as the Latin C
};

void press(const TmuxSession& tmux, const RussianKey& key) {
  if (key.key.size() == 1) {
    tmux.sendText(key.key);
  } else {
    tmux.sendKeys(key.key);
  }
}

std::vector<std::string> lines(const std::string& screen) {
  std::vector<std::string> out;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The text inside the question's frame ("Translate:  ║   text   ║").
std::string questionText(const std::string& screen) {
  for (const std::string& line : lines(screen)) {
    if (line.find("Translate:") == std::string::npos) continue;
    const std::size_t open = line.find("║   ");
    const std::size_t close = line.rfind("   ║");
    if (open == std::string::npos || close == std::string::npos || close <= open) return "";
    return line.substr(open + std::string("║   ").size(),
                       close - open - std::string("║   ").size());
  }
  return "";
}

const TypedPair* pairByEnglish(const std::string& english) {
  for (const TypedPair& pair : kPairs) {
    if (pair.english == english) return &pair;
  }
  return nullptr;
}

const TypedPair* pairByRussian(const std::string& shown) {
  for (const TypedPair& pair : kPairs) {
    if (pair.shown() == shown) return &pair;
  }
  return nullptr;
}

bool contains(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

const std::string kFunctionKeyRowText = templateRowText(kFunctionKeyRow);
const std::string kNumberRowText = templateRowText(kNumberKeyRow);
const std::string kRegularKeys =
    "Use the regular letter keys for: A,B,C,E,K,M,O,P,T,X,У,a,в,c,e,к,м,o,p,т,x,y.";

// Makes list 1 pair by pair; checks the template, the typed Russian and the confirmation.
void makeList(const TmuxSession& tmux) {
  tmux.sendKeys("2");
  ASSERT_TRUE(tmux.waitFor("<1> make a new word list?")) << tmux.screen();
  tmux.sendKeys("1");
  ASSERT_TRUE(tmux.waitFor("What number file do you want this file to be?")) << tmux.screen();
  tmux.sendKeys("1 Enter");
  ASSERT_TRUE(tmux.waitFor("The new file will be called   Russ1.DAT")) << tmux.screen();
  tmux.sendKeys("Enter");
  bool firstPair = true;
  for (const TypedPair& pair : kPairs) {
    ASSERT_TRUE(tmux.waitFor("Type English word or expression: _")) << tmux.screen();
    EXPECT_TRUE(contains(tmux.screen(), "This file will be called:    Russ1.DAT")) << tmux.screen();
    tmux.sendText(pair.english);
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: _")) << pair.english << "\n"
                                                                    << tmux.screen();
    ASSERT_TRUE(tmux.waitFor(kRegularKeys)) << tmux.screen();
    const std::string entry = tmux.screen();
    EXPECT_TRUE(contains(entry, "Type English word or expression: " + pair.english)) << entry;
    EXPECT_TRUE(contains(entry, kFunctionKeyRowText)) << entry;
    EXPECT_TRUE(contains(entry, kNumberRowText)) << entry;
    if (firstPair) {
      // A letter picture typed and wiped again with Backspace; and the processor time of a
      // key press on this graphics screen with its letter pictures: 100 presses, F5 and
      // Backspace in turn, each redrawing the field, under 5 ms each.
      tmux.sendKeys("F5");
      ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: ж_")) << tmux.screen();
      tmux.sendKeys("BSpace");
      ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: _")) << tmux.screen();
      const pid_t pid = tmux.programPid();
      ASSERT_GT(pid, 0);
      const long before = cpuTicks(pid);
      std::string presses;
      for (int i = 0; i < 50; ++i) presses += " F5 BSpace";
      tmux.sendKeys(presses + " F1");
      ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: б_")) << tmux.screen();
      if (kTimedBuild) {
        EXPECT_LE(cpuTicks(pid) - before, 101 * 5 * ::sysconf(_SC_CLK_TCK) / 1000);
      }
      tmux.sendKeys("BSpace");
      ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: _")) << tmux.screen();
      firstPair = false;
    }
    for (const RussianKey& key : pair.russian) press(tmux, key);
    ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: " + pair.shown() + "_"))
        << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("O.K. to save?")) << tmux.screen();
    ASSERT_TRUE(tmux.waitFor("Press <Enter> for yes or <N> for no.")) << tmux.screen();
    const std::string confirmation = tmux.screen();
    EXPECT_TRUE(contains(confirmation, "║   " + pair.english + "   ║")) << confirmation;
    EXPECT_TRUE(contains(confirmation, "║   " + pair.shown() + "   ║")) << confirmation;
    tmux.sendKeys("Enter");
  }
  ASSERT_TRUE(tmux.waitFor("Type English word or expression: _")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor("<4> look at a word list?")) << tmux.screen();
}

void lookAtList(const TmuxSession& tmux) {
  tmux.sendKeys("4");
  ASSERT_TRUE(tmux.waitFor("Which file do you want to look at?")) << tmux.screen();
  tmux.sendKeys("1 Enter");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to return to the main menu.")) << tmux.screen();
  const std::string listing = tmux.screen();
  EXPECT_TRUE(contains(listing, "You are looking at Russ1.DAT")) << listing;
  for (const TypedPair& pair : kPairs) {
    const std::string row =
        pair.english + std::string(36 - pair.english.size(), '.') + " " + pair.shown();
    bool found = false;
    for (const std::string& line : lines(listing)) {
      const std::size_t at = line.find(row);
      // The row holds nothing after the Russian but blanks.
      if (at != std::string::npos &&
          line.find_first_not_of(' ', at + row.size()) == std::string::npos)
        found = true;
    }
    EXPECT_TRUE(found) << row << "\n" << listing;
  }
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<4> look at a word list?")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
}

// Answers every question of one direction right, reading each question from the screen.
void answerDirection(const TmuxSession& tmux, bool englishToRussian) {
  std::set<std::string> asked;
  for (std::size_t n = 1; n <= kPairs.size(); ++n) {
    ASSERT_TRUE(tmux.waitFor("Type your answer:   _")) << tmux.screen();
    const std::string question = tmux.screen();
    const std::string text = questionText(question);
    const TypedPair* pair = englishToRussian ? pairByEnglish(text) : pairByRussian(text);
    ASSERT_NE(pair, nullptr) << "question \"" << text << "\"\n" << question;
    EXPECT_TRUE(asked.insert(pair->english).second) << pair->english << " asked twice";
    if (englishToRussian) {
      EXPECT_TRUE(contains(question, kFunctionKeyRowText)) << question;
      EXPECT_TRUE(contains(question, kRegularKeys)) << question;
      for (const RussianKey& key : pair->russian) press(tmux, key);
    } else {
      EXPECT_FALSE(contains(question, kFunctionKeyRowText)) << question;
      tmux.sendText(pair->english);
    }
    const std::string answer = englishToRussian ? pair->shown() : pair->english;
    const std::string correct = englishToRussian ? pair->shown() : pair->english;
    ASSERT_TRUE(tmux.waitFor("Type your answer:   " + answer + "_")) << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("The correct answer is:")) << tmux.screen();
    const int prompt = tmux.waitForAny(
        {"for more vocabulary", englishToRussian
                                    ? "Press <Enter> to change to Russian to English"
                                    : "You have been quizzed on all available combinations."});
    const std::string screen = tmux.screen();
    EXPECT_TRUE(contains(screen, "│right│")) << screen;
    EXPECT_TRUE(contains(screen, "║   " + correct + "   ║")) << screen;
    EXPECT_EQ(questionText(screen), text) << screen;
    ASSERT_EQ(prompt, n < kPairs.size() ? 0 : 1) << "question " << n << "\n" << screen;
    tmux.sendKeys("Enter");
  }
}

TEST(TerminalWordLists, ListMadeLookedAtAndTestedWithRussianKeys) {
  TempFolder folder;
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();

  makeList(tmux);
  if (::testing::Test::HasFatalFailure()) return;
  std::string records;
  for (const TypedPair& pair : kPairs) records += pair.english + "," + pair.stored() + ",";
  EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS1.DAT"});
  EXPECT_EQ(folder.read("RUSS1.DAT"), records);

  lookAtList(tmux);
  if (::testing::Test::HasFatalFailure()) return;

  tmux.sendKeys("1");
  ASSERT_TRUE(tmux.waitFor("<1> test yourself?")) << tmux.screen();
  tmux.sendKeys("1");
  ASSERT_TRUE(tmux.waitFor("Enter beginning file number:")) << tmux.screen();
  tmux.sendKeys("1 Enter");
  ASSERT_TRUE(tmux.waitFor("Enter ending file number:")) << tmux.screen();
  tmux.sendKeys("1 Enter");
  ASSERT_TRUE(tmux.waitFor("<2>  to type in the answers?")) << tmux.screen();
  tmux.sendKeys("2");
  ASSERT_TRUE(tmux.waitFor("<2> translate from English to Russian?")) << tmux.screen();
  tmux.sendKeys("2");
  answerDirection(tmux, true);
  if (::testing::Test::HasFatalFailure()) return;
  answerDirection(tmux, false);
  if (::testing::Test::HasFatalFailure()) return;

  ASSERT_TRUE(tmux.waitFor("<3> go over missed vocabulary?")) << tmux.screen();
  // Every answer was right, so the results have nothing missed to show.
  tmux.sendKeys("2");
  ASSERT_TRUE(tmux.waitFor("You have made no mistakes.")) << tmux.screen();
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<3> go over missed vocabulary?")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
  EXPECT_EQ(folder.read("RUSS1.DAT"), records);
}

// The bytes of a key in a terminal's description, as hexadecimal numbers for send-keys -H.
std::string describedKeyBytes(const std::string& term, int functionKey) {
  return runCommand("tput -T " + term + " kf" + std::to_string(functionKey) +
                    " | od -An -tx1 | tr -s ' \\n' ' '");
}

// F1-F10 and Shift+F1-F10 in terminals of several types, each sending the bytes its
// description gives: tmux itself (as send-keys sends them in its default "screen"), the
// xterm family (F13-F22 of the description are Shift+F1-F10), and the Linux console and
// rxvt (Shift+F1-F10 come as F11-F20).
TEST(TerminalWordLists, FunctionKeysGiveTheirLettersInEveryTerminalType) {
  const struct {
    std::string term;
    int firstShifted;  // the description's number of Shift+F1; 0: tmux's own key names
  } terminals[] = {{"screen", 0},
                   {"tmux-256color", 13},
                   {"xterm-256color", 13},
                   {"linux", 11},
                   {"rxvt-unicode", 11}};
  for (const auto& terminal : terminals) {
    SCOPED_TRACE(terminal.term);
    TempFolder folder;
    TmuxSession tmux(
        withExitMarker("export TERM=" + terminal.term + "; " + terminalProgramCommand(folder)), 100,
        30);
    ASSERT_TRUE(startNewList(tmux, "1", "Russ1.DAT"));
    tmux.sendKeys("x Enter");
    ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: _")) << tmux.screen();
    for (int shift = 0; shift <= 1; ++shift) {
      for (int key = 1; key <= 10; ++key) {
        if (terminal.firstShifted == 0) {
          tmux.sendKeys((shift ? "S-F" : "F") + std::to_string(key));
        } else {
          const std::string bytes =
              describedKeyBytes(terminal.term, shift ? terminal.firstShifted + key - 1 : key);
          ASSERT_GE(bytes.size(), 6u) << "F" << key;
          tmux.sendKeys("-H " + bytes);
        }
      }
    }
    std::string typed;
    std::string stored;
    for (const bool shifted : {false, true}) {
      for (const LayoutKeyCap& key : kFunctionKeyRow) {
        typed += shownLetter(shifted ? key.shifted.letter : key.alone.letter);
        stored += storedLetter(shifted ? key.shifted.letter : key.alone.letter);
      }
    }
    ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: " + typed + "_")) << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("O.K. to save?")) << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("Type English word or expression: _")) << tmux.screen();
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("<4> look at a word list?")) << tmux.screen();
    EXPECT_EQ(folder.read("RUSS1.DAT"), "x," + stored + ",");
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
    tmux.sendKeys("Escape");
    EXPECT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
  }
}

}  // namespace
}  // namespace quillow::testing
