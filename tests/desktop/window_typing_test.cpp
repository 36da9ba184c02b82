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

const std::vector<RussianKey> kUnshiftedRussian = {
    {"F1", false, 129}, {"F2", false, 132},  {"F3", false, 134}, {"F4", false, 136},
    {"F5", false, 138}, {"F6", false, 140},  {"F7", false, 142}, {"F8", false, 144},
    {"F9", false, 147}, {"F10", false, 149}, {"1", false, 151},  {"2", false, 155},
    {"3", false, 157},  {"4", false, 159},   {"5", false, 161},  {"6", false, 163},
    {"7", false, 165},  {"8", false, 167},   {"9", false, 168},  {"0", false, 170},
    {"-", false, 172},  {"=", false, 174},   {"b", false, 130},  {"k", false, 145},
    {"m", false, 148},  {"t", false, 152},   same('a'),          same('c'),
    same('e'),          same('o'),           same('p'),          same('x'),
    same('y'),          same('.'),           same(';'),          same('\''),
};
const std::vector<RussianKey> kShiftedRussian = {
    {"F1", true, 128}, {"F2", true, 131}, {"F3", true, 133}, {"F4", true, 135}, {"F5", true, 137},
    {"F6", true, 139}, {"F7", true, 141}, {"F8", true, 143}, {"F9", true, 146}, {"F10", true, 'H'},
    {"!", true, 150},  {"@", true, 154},  {"#", true, 156},  {"$", true, 158},  {"%", true, 160},
    {"^", true, 162},  {"&", true, 164},  {"*", true, 166},  {"(", true, 'b'},  {")", true, 169},
    {"_", true, 171},  {"+", true, 173},  {"Y", true, 153},  same('A'),         same('B'),
    same('C'),         same('E'),         same('K'),         same('M'),         same('O'),
    same('P'),         same('T'),         same('X'),         same('?'),
};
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
