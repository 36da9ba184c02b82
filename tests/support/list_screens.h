// Helpers for the listing and editing tests: list files, runs that keep every screen, and
// Russian text read back from the letter pictures' pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cyrillic/letter_codes.h"
#include "harness.h"
#include "wordlists/word_pair.h"

namespace quillow::testing {

// The keys from start-up to the editing of list 1, and the three pairs the editing tests use.
inline const std::string kEditList1 = "{Enter}221{Enter}";  // title, main menu, file menu, list 1
inline const WordPair kOne{"one", "o\x83\x89H"};
inline const WordPair kTwo{"two words",
                           "\x86\x95"
                           "a"};
inline const WordPair kThree{"three", "Te"};

// The bytes of a list file: each pair as English, ",", Russian, ",".
inline std::string listBytes(const std::vector<WordPair>& pairs) {
  std::string bytes;
  for (const WordPair& pair : pairs) bytes += pair.english + "," + pair.russian + ",";
  return bytes;
}

// A pair that differs from every other of a long list: "word" and three letters, and a Russian
// text of a letter picture, a look-alike letter and a second picture.
inline WordPair numberedPair(int k) {
  std::string english = "word";
  english += static_cast<char>('a' + k / 676 % 26);
  english += static_cast<char>('a' + k / 26 % 26);
  english += static_cast<char>('a' + k % 26);
  std::string russian;
  russian += static_cast<char>(kFirstLetterCode + k % kLetterCount);
  russian += 'o';
  russian += static_cast<char>(kFirstLetterCode + (k / kLetterCount) % kLetterCount);
  return WordPair{english, russian};
}

inline std::vector<WordPair> numberedPairs(int count) {
  std::vector<WordPair> pairs;
  for (int k = 1; k <= count; ++k) pairs.push_back(numberedPair(k));
  return pairs;
}

// One screen as it stood before a key was handed out.
struct ShownScreen {
  ScreenMode mode = ScreenMode::TextScreen;
  std::shared_ptr<TextScreen> text;
  std::shared_ptr<GraphicsScreen> graphics;
};

// A whole program run that keeps the screen before every key and the screen at the end.
struct RecordedRun {
  std::vector<ShownScreen> screens;
  ShownScreen last;

  RecordedRun(ProgramRun& program, const std::string& keys) {
    program.display().beforeKey = [this](const ScreenView& view) {
      screens.push_back(ShownScreen{view.mode, std::make_shared<TextScreen>(*view.text),
                                    std::make_shared<GraphicsScreen>(*view.graphics)});
    };
    program.run(keys);
    const Console& console = program.console();
    last = ShownScreen{console.screenMode(), std::make_shared<TextScreen>(console.textScreen()),
                       std::make_shared<GraphicsScreen>(console.graphicsScreen())};
  }

  std::vector<ShownScreen> graphicsScreens() const {
    std::vector<ShownScreen> shown;
    for (const ShownScreen& s : screens) {
      if (s.mode == ScreenMode::GraphicsScreen) shown.push_back(s);
    }
    return shown;
  }
};

// The file menu, known by its second entry.
inline bool isFileMenu(const TextScreen& screen) {
  return textAt(screen, 11, 30, 31) == "<2> edit an existing word list?";
}

}  // namespace quillow::testing
