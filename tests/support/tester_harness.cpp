// The driven display, the simulated test user and the screen readers.
#include "tester_harness.h"

#include <stdexcept>

#include "console/errors.h"
#include "console/utf8_codec.h"
#include "console_fixture.h"
#include "cyrillic/letter_codes.h"

namespace quillow::testing {

void DrivenDisplay::addKeys(const std::string& script) {
  for (const ScriptedKey& key : parseKeyScript(script)) keys_.push_back(key);
}

// The user is asked only once the queue is empty and a screen has been shown. An answer without
// keys ends the run through ProgramExit, which is how a test user stops the program.
KeyPress DrivenDisplay::waitKey() {
  if (keys_.empty() && user && last_.text != nullptr) addKeys(user(last_));
  if (keys_.empty()) throw ProgramExit(ExitReason::ScriptEnded);
  KeyPress key = keys_.front().key;
  keys_.pop_front();
  return key;
}

// Only a key marked as typed ahead is handed to a poll. Any other key at the front stays for
// waitKey and holds back those behind it; the empty KeyPress means that no key is waiting.
KeyPress DrivenDisplay::pollKey() {
  if (keys_.empty() || !keys_.front().typedAhead) return KeyPress{};
  KeyPress key = keys_.front().key;
  keys_.pop_front();
  return key;
}

namespace {

// The table's keys are Cyrillic letters although they look Latin; the values are the Latin bytes
// that stand for them in a list.
const std::map<std::string, char>& lookAlikes() {
  static const std::map<std::string, char> table = {
      {"А", 'A'}, {"В", 'B'}, {"Е", 'E'}, {"К", 'K'}, {"М", 'M'}, {"Н", 'H'}, {"О", 'O'},
      {"Р", 'P'}, {"С", 'C'}, {"Т", 'T'}, {"Х", 'X'}, {"Ь", 'b'}, {"а", 'a'}, {"е", 'e'},
      {"о", 'o'}, {"р", 'p'}, {"с", 'c'}, {"х", 'x'}, {"у", 'y'}};
  return table;
}

// The keys of the letter codes 128-174, in code order.
const char* const kLetterKeys[kLetterCount] = {
    "{S-F1}", "{F1}",   "b",    "{S-F2}", "{F2}", "{S-F3}", "{F3}", "{S-F4}", "{F4}",   "{S-F5}",
    "{F5}",   "{S-F6}", "{F6}", "{S-F7}", "{F7}", "{S-F8}", "{F8}", "k",      "{S-F9}", "{F9}",
    "m",      "{F10}",  "!",    "1",      "t",    "Y",      "@",    "2",      "#",      "3",
    "$",      "4",      "%",    "5",      "^",    "6",      "&",    "7",      "*",      "8",
    "9",      ")",      "0",    "_",      "-",    "+",      "="};

}  // namespace

// ASCII passes through unchanged, a look-alike becomes its Latin byte, and other letters take
// their code from kLetterShapes. A character found nowhere throws, so a typing slip in a test does
// not pass unnoticed.
std::string russian(const std::string& utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    if (nextCodePoint(utf8, at) < 0x80) {
      bytes += utf8[start];
      continue;
    }
    // nextCodePoint has moved `at` past the character, so this cuts out its whole UTF-8 sequence.
    const std::string letter = utf8.substr(start, at - start);
    if (auto it = lookAlikes().find(letter); it != lookAlikes().end()) {
      bytes += it->second;
      continue;
    }
    bool found = false;
    for (const LetterShape& shape : kLetterShapes) {
      if (letter == shape.utf8) {
        bytes += static_cast<char>(shape.code);
        found = true;
        break;
      }
    }
    if (!found) throw std::invalid_argument("not a Russian letter: " + letter);
  }
  return bytes;
}

// The reverse step, from list bytes to the keys that type them: the bytes 0x81, o, 0x86 give
// {F1}o{F3}.
std::string russianKeys(const std::string& bytes) {
  std::string keys;
  for (char c : bytes) {
    const int byte = static_cast<unsigned char>(c);
    if (isLetterCode(byte)) {
      keys += kLetterKeys[byte - kFirstLetterCode];
    } else if (c == 'H') {
      keys += "{S-F10}";
    } else if (c == 'b') {
      // The b key already types letter code 130, so the byte b needs a key of its own.
      keys += "(";
    } else {
      keys += c;
    }
  }
  return keys;
}

// The comma follows both fields, the last one too, so records join without a separator. No pairs
// give an empty file.
std::string listFile(const std::vector<WordPair>& pairs) {
  std::string bytes;
  for (const WordPair& pair : pairs) bytes += pair.english + "," + pair.russian + ",";
  return bytes;
}

std::string cellsAt(const ScreenView& screen, int row, int column, int length) {
  if (screen.mode == ScreenMode::TextScreen) return textAt(*screen.text, row, column, length);
  std::string cells;
  for (int c = column; c < column + length; ++c) {
    const GraphicsCell cell = graphicsCellAt(*screen.graphics, row, c);
    if (cell.matched) {
      cells += cell.character;
    } else {
      const int code = letterCodeAt(*screen.graphics, row, c);
      // A cell that cannot be read still adds one byte, so positions in the result keep matching
      // screen columns.
      cells += code < 0 ? '\x01' : static_cast<char>(code);
    }
  }
  return cells;
}

std::string cellsAt(const Console& console, int row, int column, int length) {
  return cellsAt(console.view(), row, column, length);
}

std::string trimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Both screens are copied whatever the mode, so both pointers must be set. The copy stays as it
// was while the program draws on.
Snapshot snapshotOf(const ScreenView& screen) {
  Snapshot copy;
  copy.mode = screen.mode;
  copy.text = *screen.text;
  copy.graphics = std::make_unique<GraphicsScreen>(*screen.graphics);
  return copy;
}

std::string TestUser::answerQuestion(const ScreenView& screen, bool multipleChoice) {
  AskedQuestion question;
  int right = 26;
  while (right < 80 && static_cast<unsigned char>(cellsAt(screen, 7, right, 1)[0]) != 186) ++right;
  // The prompt's width follows from the column where byte 186 was found: at column 33 the length
  // is 33 - 3 - 25 = 5, which fits "house".
  question.prompt = cellsAt(screen, 7, 25, right - 3 - 25);
  const WordPair* pair = nullptr;
  for (const WordPair& candidate : pairs_) {
    // The English side is tried first, and the first pair that matches wins, so a word found in
    // several pairs is answered from the earliest.
    if (candidate.english == question.prompt) {
      pair = &candidate;
      question.englishPrompt = true;
    } else if (candidate.russian == question.prompt) {
      pair = &candidate;
    }
    if (pair != nullptr) break;
  }
  if (pair == nullptr) throw std::runtime_error("prompt not in the test: " + question.prompt);
  const std::string& correct = question.englishPrompt ? pair->russian : pair->english;
  // The choices are not read yet at this point, so answerRight can decide only by the prompt and
  // its direction.
  question.answeredRight = answerRight(question);
  std::string keys;
  if (multipleChoice) {
    int chosen = 0;
    for (int i = 1; i <= 4; ++i) {
      // The choices stand on rows 10, 12, 14 and 16. The padding is trimmed because the pair's
      // words are compared without it.
      question.choices.push_back(trimRight(cellsAt(screen, 8 + 2 * i, 39, 36)));
      const bool isRight = question.choices.back() == correct;
      // Picks the first choice that is as right or wrong as wanted: if a wrong answer is due and
      // choice 1 is correct, choice 2 is taken. The loop still runs on, so that all four choices
      // are recorded.
      if (chosen == 0 && isRight == question.answeredRight) chosen = i;
    }
    if (chosen == 0) throw std::runtime_error("no choice to pick for " + question.prompt);
    keys = std::to_string(chosen);
  } else {
    // A wrong typed answer is an empty one, just Enter. A Russian answer has to be turned into
    // keys, while an English one is typed as it stands.
    keys = question.answeredRight
               ? (question.englishPrompt ? russianKeys(correct) : correct) + "{Enter}"
               : "{Enter}";
  }
  asked.push_back(question);
  return keys;
}

// Recognises the screen by fixed texts at fixed cells and returns the keys for it. A question also
// needs its input cell in the expected state, blank or an underscore, before it is answered. Text
// screens and unknown graphics screens go to `elsewhere`.
std::string TestUser::operator()(const ScreenView& screen) {
  if (watch) watch(screen);
  if (screen.mode == ScreenMode::GraphicsScreen) {
    if (cellsAt(screen, 22, 29, 24) == "Which one do you choose?" &&
        cellsAt(screen, 22, 55, 1) == " ") {
      return answerQuestion(screen, true);
    }
    if (cellsAt(screen, 13, 16, 17) == "Type your answer:" && cellsAt(screen, 13, 36, 1) == "_") {
      return answerQuestion(screen, false);
    }
    if (cellsAt(screen, 24, 10, 14) == "Press  <Enter>") return "{Enter}";
    if (cellsAt(screen, 23, 8, 26) == "You have completed all the") {
      ++directionCompleteSeen;
      return afterDirectionComplete;
    }
    if (cellsAt(screen, 23, 14, 21) == "You have been quizzed") {
      ++allCombinationsSeen;
      if (allCombinationsSeen == 1) return afterAllCombinations;
      // From the third time on no keys are returned, so waitKey ends the run.
      return allCombinationsSeen == 2 ? thenAfterAllCombinations : "";
    }
  }
  return elsewhere(screen);
}

}  // namespace quillow::testing
