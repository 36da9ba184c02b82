// Runs of the self-test driven by a simulated user who reads the screen, and screen readers
// that know the Russian letter pictures.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "wordlists/word_pair.h"

namespace quillow::testing {

// The keys from start-up to a typed test of list 1's pairs: the title, the main menu, the
// tester's menus and the list.
inline constexpr const char* kLoadList1 = "{Enter}111{Enter}1{Enter}";

// Keys come from a script and, once it has run dry, from `user`, who sees the screen as last
// shown and answers with more script ("" ends the run).
class DrivenDisplay : public Display {
 public:
  std::function<std::string(const ScreenView&)> user;

  void addKeys(const std::string& script);
  void present(const ScreenView& screen) override { last_ = screen; }
  KeyPress waitKey() override;
  KeyPress pollKey() override;
  void restore() override { ++restores_; }
  int restores() const { return restores_; }
  std::size_t keysLeft() const { return keys_.size(); }

 private:
  std::deque<ScriptedKey> keys_;
  ScreenView last_;
  int restores_ = 0;
};

// One headless run of the whole program with a driven display and a clock that stands still.
class TesterRun : public ProgramRunOn<DrivenDisplay> {
 public:
  explicit TesterRun(const TempFolder& folder, int secondsOfDay = kNoon + 7)
      : ProgramRunOn(folder, secondsOfDay) {}
  TesterRun(HostFiles& files, int secondsOfDay = kNoon + 7) : ProgramRunOn(files, secondsOfDay) {}
};

// Stored bytes of a Russian text written in Cyrillic: look-alike letters as Latin bytes, the
// others as their letter codes.
std::string russian(const std::string& utf8);
// The key script that types stored Russian bytes through the key layout.
std::string russianKeys(const std::string& bytes);
// The bytes of a list file holding these pairs.
std::string listFile(const std::vector<WordPair>& pairs);

// The cells of a row: text characters, or on the graphics screen characters and letter
// pictures (read back as their codes); '\x01' for a cell that is neither.
std::string cellsAt(const ScreenView& screen, int row, int column, int length);
std::string cellsAt(const Console& console, int row, int column, int length);
std::string trimRight(std::string text);

// A copy of both screens at one moment.
struct Snapshot {
  ScreenMode mode = ScreenMode::TextScreen;
  TextScreen text;
  std::unique_ptr<GraphicsScreen> graphics;
  ScreenView view() const { return ScreenView{mode, &text, graphics.get()}; }
  std::string at(int row, int column, int length) const {
    return cellsAt(view(), row, column, length);
  }
};
Snapshot snapshotOf(const ScreenView& screen);

// A question the simulated user was asked.
struct AskedQuestion {
  std::string prompt;
  bool englishPrompt = false;  // asked from English to Russian
  std::vector<std::string> choices;
  bool answeredRight = false;
};

// A user who takes tests: answers multiple-choice and typed questions, right or wrong as
// `answerRight` says, and presses Enter on the notices. Other screens go to `elsewhere`.
class TestUser {
 public:
  explicit TestUser(std::vector<WordPair> pairs) : pairs_(std::move(pairs)) {}
  std::function<bool(const AskedQuestion&)> answerRight = [](const AskedQuestion&) { return true; };
  // Called on screens the user does not handle; "" ends the run.
  std::function<std::string(const ScreenView&)> elsewhere = [](const ScreenView&) {
    return std::string();
  };
  // Called on every screen before the user decides.
  std::function<void(const ScreenView&)> watch;
  // What to do at the DirectionCompleteNotice.
  std::string afterDirectionComplete = "{Enter}";
  // What to do at the AllCombinationsNotice, the first time ("" ends the run); later times end
  // the run, or take `thenAfterAllCombinations`.
  std::string afterAllCombinations;
  std::string thenAfterAllCombinations;

  std::string operator()(const ScreenView& screen);

  std::vector<AskedQuestion> asked;
  int allCombinationsSeen = 0;
  int directionCompleteSeen = 0;

 private:
  std::string answerQuestion(const ScreenView& screen, bool multipleChoice);
  std::vector<WordPair> pairs_;
};

}  // namespace quillow::testing
