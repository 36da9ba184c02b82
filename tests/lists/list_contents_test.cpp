// Lists whose bytes the program did not write, read and written in the test's process: the tail
// repair that adding makes reads as the reader read the list before, and the edit writer quotes
// only the fields that need it.
#include <gtest/gtest.h>

#include "list_records.h"
#include "wordlists/records.h"

namespace quillow::testing {
namespace {

struct TailCase {
  const char* bytes;
  const char* repair;
};

// The repair, and that the list then reads as the reader read it before, plus the new pair.
TEST(ListContents, TheTailRepairMakesTheListReadAsBeforeThenTheAddedPair) {
  const TailCase cases[] = {
      {"", ""},
      {"yes,da,", ""},
      {"yes,da,no", ",,"},
      {"yes,da,no,", ","},
      {"yes,da,no,He", ","},
      {"yes,da,no,He,\r\n  ", ""},
      {"yes,da\n", ""},
      {"yes,da,no  ", ",,"},
      {"yes,da,\"a,b", "\",,"},
      {"yes,da,\"a,b\"", ",,"},
      {"yes,da,\"a,b\",\"c", "\","},
      {"\"ab\"xy", ","},
  };
  for (const TailCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(tailRepairText(c.bytes), c.repair);
    std::vector<WordPair> expected = recordsReadFrom(c.bytes);
    expected.push_back(WordPair{"c", "o"});
    EXPECT_EQ(recordsReadFrom(std::string(c.bytes) + c.repair + "c,o,"), expected);
  }
}

TEST(ListContents, TheEditWriterQuotesOnlyTheFieldsThatNeedIt) {
  const struct {
    WordPair pair;
    const char* record;
  } cases[] = {
      {{"yes",
        "\x86"
        "a"},
       "yes,\x86"
       "a,"},  // the program's own lists: unchanged
      {{"two words", ""}, "two words,,"},
      {{"a,b", "c"}, "\"a,b\",c,"},
      {{"line\nend", "x"}, "\"line\nend\",x,"},
      {{"\"", "x"}, "\",x,"},  // cannot be quoted: written as it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rewrittenRecordText(c.pair), c.record) << c.pair.english;
    if (c.pair.english.find('"') == std::string::npos) {
      EXPECT_EQ(recordsReadFrom(c.record), std::vector<WordPair>{c.pair}) << c.pair.english;
    }
  }
}

}  // namespace
}  // namespace quillow::testing
