// The numeric reading of typed text and the rules of the file-number prompt's text.
#include "wordlists/number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "wordlists/file_number_prompt.h"
#include "wordlists/list_file_name.h"

namespace quillow::testing {
namespace {

TEST(NumberText, ReadsNumbersAsTheUsualNumericReading) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},      {"abc", 0},   {"0", 0},      {"7", 7},          {"7x", 7},
      {"07", 7},    {"1.5", 1.5}, {"1.", 1},     {".5", 0.5},       {"1.2.3", 1.2},
      {"-5", -5},   {"+3", 3},    {" 1 2", 12},  {"1 0 0 0", 1000}, {"1000", 1000},
      {"1e2", 100}, {"1D2", 100}, {"2E-1", 0.2}, {"2E", 2},         {"2Ex", 2},
      {"&H1F", 31}, {"&h10", 16}, {"&O17", 15},  {"&O9", 0},        {"&HFFFF", -1},
      {"x7", 0},    {"-", 0},     {"--5", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, RangeIsOneToNineHundredNinetyNineAsReals) {
  for (const char* in : {"1", "999", "1.5", "7x", "999.0", "&H3E7"})
    EXPECT_TRUE(isListNumberInRange(in)) << in;
  for (const char* out : {"0", "0.5", "1000", "999.5", "-5", "abc", ""})
    EXPECT_FALSE(isListNumberInRange(out)) << out;
}

TEST(NumberText, HalvesRoundToTheEvenNeighbour) {
  const struct {
    double value;
    int rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.4, 1}, {1.6, 2}, {-1.6, -2}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfToEven(c.value), c.rounded) << c.value;
}

// A text in range is taken only when it can stand in a short file name of this folder.
TEST(NumberText, PromptTakesOnlyTextsThatFormAPlainShortName) {
  for (const char* taken : {"1", "999", "7", "07", "007", "7x", "&H1", "1e2", "5-"}) {
    EXPECT_TRUE(isAcceptedNumberText(taken)) << taken;
  }
  for (const char* refused :
       {"0",  "1000", "-5",  "abc", "",   "1.5", "1.", "1 2", " 1", "+5",   "1/",    "1\\",  "1*",
        "1?", "1:",   "1\"", "1,",  "1;", "1=",  "1[", "1|",  "1<", "1234", "1\x80", "1\x7f"}) {
    EXPECT_FALSE(isAcceptedNumberText(refused)) << '"' << refused << '"';
  }
  EXPECT_EQ(listFileName("7", ListNameCase::Shown), "Russ7.DAT");
  EXPECT_EQ(listFileName("07", ListNameCase::AddingTo), "RUSS07.DAT");
}

// A list's file name read back: the number text between the stem and the extension, in any
// letter case, as it stands; any other name has none.
TEST(NumberText, TheNumberTextOfAListsFileName) {
  const struct {
    const char* name;
    std::optional<std::string> numberText;
  } cases[] = {
      {"RUSS12.DAT", "12"}, {"russ7x.dat", "7x"}, {"Russ3.DAT", "3"},
      {"RUSS.DAT", ""},     {"RUS1.DAT", {}},     {"RUSS1.TXT", {}},
      {"1RUSS.DAT", {}},    {"RUSS", {}},         {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(listNumberTextOf(c.name), c.numberText) << c.name;
  EXPECT_EQ(listNumberTextOf(listFileName("42", ListNameCase::Stored)), "42");
}

}  // namespace
}  // namespace quillow::testing
