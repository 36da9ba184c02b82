// Fast typing in the real window: thousands of keys through XTest with no pause at all,
// shifted and unshifted in turn, and every byte of the lists on disk as it was typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "russian_layout_keys.h"
#include "window_program.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;
using xsession::KeyStroke;

// One key of the Russian layout, the byte it stores, and whether Shift is held for it.
struct RussianKey {
  std::string key;  // an X key name, or one character as it stands
  bool shift = false;
  unsigned char stored = 0;
};

RussianKey same(char c) {
  return {std::string(1, c), std::isupper(static_cast<unsigned char>(c)) != 0,
          static_cast<unsigned char>(c)};
}

// The keys of the layout typed alone or with Shift: the template's two rows (a function key
// by its own name, with Shift held or not), then the letter keys of that case; then the
// look-alike characters typed as they are.
std::vector<RussianKey> russianKeys(bool shifted, const std::string& lookAlikes) {
  std::vector<RussianKey> keys;
  auto add = [&keys, shifted](const std::string& name, const char* letter) {
    keys.push_back({name, shifted, static_cast<unsigned char>(russianKeyResultOf(letter).byte)});
  };
  for (const LayoutKeyCap& key : kFunctionKeyRow) {
    add(keyNameOf(key.alone.key), shifted ? key.shifted.letter : key.alone.letter);
  }
  for (const LayoutKeyCap& key : kNumberKeyRow) {
    const LayoutLetter& typed = shifted ? key.shifted : key.alone;
    add(keyNameOf(typed.key), typed.letter);
  }
  for (const LayoutLetter& key : kLetterKeys) {
    if ((std::isupper(key.key.code) != 0) == shifted) add(keyNameOf(key.key), key.letter);
  }
  for (char c : lookAlikes) keys.push_back(same(c));
  return keys;
}

const std::vector<RussianKey> kUnshiftedRussian = russianKeys(false, "aceopxy.;'");
const std::vector<RussianKey> kShiftedRussian = russianKeys(true, "ABCEKMOPTX?");
const std::string kUnshiftedEnglish = "abcdefghijklmnopqrstuvwxyz.;'-";
const std::string kShiftedEnglish = "ABCDEFGHIJKLMNOPQRSTUVWXYZ()?";
// The list numbers: a digit, a shifted mark and an unshifted character; each reads as the
// number of its first digit, and a Shift taken wrongly would change the name or refuse it.
const std::string kShiftedMarks = "!#$%&()@^_{}~";
const std::string kUnshiftedNameCharacters = "0123456789abcdefghijklmnopqrstuvwxyz'-`";

constexpr int kLists = 6;
constexpr int kPairsPerList = 13;
constexpr int kExpressionLength = 32;  // the longest an expression may be

struct TypedRun {
  std::vector<KeyStroke> strokes;
  std::vector<std::pair<std::string, std::string>> files;  // name on disk, bytes
};

void type(TypedRun& run, const std::string& text) {
  for (char c : text) run.strokes.push_back(KeyStroke{std::string(1, c)});
}
void press(TypedRun& run, const std::string& key) { run.strokes.push_back(KeyStroke{key}); }

TypedRun makeRun(unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&random](const auto& from) { return from[random() % from.size()]; };
  TypedRun run;
  press(run, "Return");  // the title screen
  type(run, "2");
  std::set<std::string> names;
  while (static_cast<int>(run.files.size()) < kLists) {
    const std::string number = {static_cast<char>('1' + random() % 9), pick(kShiftedMarks),
                                pick(kUnshiftedNameCharacters)};
    std::string name = "RUSS" + number + ".DAT";
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (!names.insert(name).second) continue;
    type(run, "1");
    type(run, number);
    press(run, "Return");
    press(run, "Return");  // the name is confirmed
    std::string bytes;
    for (int pair = 0; pair < kPairsPerList; ++pair) {
      std::string english;
      for (int i = 0; i < kExpressionLength; ++i)
        english += i % 2 == 0 ? pick(kShiftedEnglish) : pick(kUnshiftedEnglish);
      type(run, english);
      press(run, "Return");
      std::string russian;
      for (int i = 0; i < kExpressionLength; ++i) {
        const RussianKey& key = i % 2 == 0 ? pick(kShiftedRussian) : pick(kUnshiftedRussian);
        run.strokes.push_back(KeyStroke{key.key, key.shift && key.key.size() > 1});
        russian += static_cast<char>(key.stored);
      }
      press(run, "Return");
      press(run, "Return");  // the pair is confirmed and written
      bytes += english + "," + russian + ",";
    }
    press(run, "Escape");  // the English field: back to the file menu
    run.files.emplace_back(name, bytes);
  }
  press(run, "Escape");
  press(run, "Escape");
  std::sort(run.files.begin(), run.files.end());
  return run;
}

TEST(WindowTyping, ThousandsOfKeysWithoutPauseAreStoredExactlyAsTyped) {
  TempFolder folder;
  WindowProgram program(folder.path());
  std::string why;
  if (xsession::findXvfb().empty())
    GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tried";
  ASSERT_TRUE(program.start(why)) << why;

  const TypedRun run = makeRun(20240610);
  ASSERT_GE(run.strokes.size(), 5000u);
  ASSERT_TRUE(program.client().typeStrokes(program.window(), run.strokes, why)) << why;
  ASSERT_EQ(program.waitForExit(300s), 0) << program.output();

  std::vector<std::string> expectedNames;
  for (const auto& [name, bytes] : run.files) expectedNames.push_back(name);
  ASSERT_EQ(folder.names(), expectedNames);
  for (const auto& [name, bytes] : run.files) {
    const std::string stored = folder.read(name);
    EXPECT_EQ(stored, bytes)
        << name << ": first difference at byte "
        << (std::mismatch(stored.begin(), stored.end(), bytes.begin(), bytes.end()).first -
            stored.begin());
  }
}

}  // namespace
}  // namespace quillow::testing
