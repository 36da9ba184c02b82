// The libraries the program opens only when their work comes: which a command has mapped by
// its end (read from its /proc/self/maps), and the one line a missing one gives while every
// other command still works.
#include "deferred_libraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "harness.h"
#include "quillow_binary.h"
#include "record/review_record.h"
#include "record_pairs.h"

namespace quillow::testing {
namespace {

// A deck of one pair: each text's translation id points back to the identifier that gives its
// language, so cat is English (0) and кот Russian (1).
constexpr const char* kDeck =
    "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><identifiers>"
    "<identifier id=\"0\"><locale>en</locale></identifier>"
    "<identifier id=\"1\"><locale>ru</locale></identifier></identifiers><entries>"
    "<entry id=\"0\"><translation id=\"0\"><text>cat</text></translation>"
    "<translation id=\"1\"><text>кот</text></translation></entry></entries></kvtml>";

// A folder with list 1, a KVTML and a tab-separated deck, and a record of one answer.
void fillFolder(const TempFolder& folder) {
  // Only list 1 is taken here, so the imports into lists 2 and 3 meet no existing list.
  folder.write("RUSS1.DAT", listFile(fivePairs()));
  folder.write("deck.kvtml", kDeck);
  folder.write("deck.tsv", "dog\tсобака\n");
  // The record is opened in the test's own process and closed when this function returns, before
  // the program starts, so the SQLite used here never shows in the maps of the program's run. The
  // clock stands at the same second as the answer.
  ReviewRecord record(folder.path().string(), RecordClock(std::int64_t{1800000000}));
  const CardKey key{1, "cat", russian("кот"), CardDirection::EnglishToRussian};
  // A failure here returns from this helper only; the calling test is marked failed but runs on.
  ASSERT_TRUE(
      record.recordAnswer(AnswerEntry{1800000000, key, AnswerTest::Typed, true, Rating::Good}))
      << record.problem();
}

// A preloaded shim leaves the program's maps in a file of the folder, and the deferred libraries
// found there must equal the row's set exactly: one too many fails as one too few does.
TEST(DeferredLibraries, ACommandMapsOnlyTheLibrariesOfItsOwnWork) {
  const struct {
    std::vector<std::string> arguments;
    std::set<std::string> mapped;
  } cases[] = {
      {{"lists"}, {}},
      {{"export", "1", "out.tsv"}, {}},
      {{"import", "deck.tsv", "2"}, {}},
      {{"import", "deck.kvtml", "2"}, {"libpugixml.so.1", "quillow-kvtml.so"}},
      {{"export", "1", "out.kvtml"}, {"libpugixml.so.1", "quillow-kvtml.so"}},
      {{"history"}, {"libsqlite3.so.0"}},
      {{"progress", "--plot", "picture.png"}, {"libsqlite3.so.0", "libcairo.so.2"}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    fillFolder(folder);
    const std::string note = (folder.path() / "maps").string();
    // The sanitizers' runtime, in their build, lets a preloaded library come before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept and the new one joined by a colon; a null from getenv must not
    // reach std::string, so it becomes empty text.
    const Ran ran = runQuillowBinary(
        folder, c.arguments,
        {std::string("LD_PRELOAD=") + QUILLOW_MAPS_SHIM, "QUILLOW_MAPS_NOTE=" + note,
         std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
             ":verify_asan_link_order=0"});
    EXPECT_EQ(ran.status, 0) << c.arguments.front() << ": " << ran.err;
    const std::string maps = readFile(note);
    // Three rows expect an empty set, which an empty note would also give; finding SDL2 proves
    // that the maps were really noted.
    ASSERT_NE(maps.find("libSDL2"), std::string::npos) << "no maps noted for " << c.arguments[0];
    EXPECT_EQ(deferredLibrariesIn(maps), c.mapped)
        << c.arguments.front() << " " << c.arguments.back();
  }
}

// Pointing the program's library folder at an empty one makes every deferred library missing at
// once. The plot needs two of them, yet its one line names only SQLite.
TEST(DeferredLibraries, AMissingLibraryIsOneLineNamingItsPackageAndTheRestWorks) {
  const struct {
    std::vector<std::string> arguments;
    std::string line;
    const char* notWritten;
  } cases[] = {
      {{"import", "deck.kvtml", "2"},
       "quillow: deck.kvtml is refused: Quillow needs libpugixml.so.1: install the Debian package "
       "libpugixml1v5; nothing written.\n",
       "RUSS2.DAT"},
      {{"export", "1", "out.kvtml"},
       "quillow: cannot export list 1: Quillow needs libpugixml.so.1: install the Debian package "
       "libpugixml1v5; nothing written.\n",
       "out.kvtml"},
      {{"progress", "--plot", "picture.png"},
       "Quillow cannot read its review record QUILLOW.DB: Quillow needs libsqlite3.so.0: install "
       "the Debian package libsqlite3-0.\n",
       "picture.png"},
      {{"--terminal"},
       "Quillow cannot use the terminal (Quillow needs libtinfo.so.6: install the Debian package "
       "libtinfo6).\n",
       ""},
      {{"history"},
       "Quillow cannot read its review record QUILLOW.DB: Quillow needs libsqlite3.so.0: install "
       "the Debian package libsqlite3-0.\n",
       ""},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    fillFolder(folder);
    TempFolder empty;  // where the program is told its libraries are
    const std::vector<std::string> none = {"QUILLOW_LIBRARY_FOLDER=" + empty.path().string()};
    const Ran ran = runQuillowBinary(folder, c.arguments, none);
    EXPECT_NE(ran.status, 0) << c.arguments.front();
    // The expected text ends in a newline, so with the count of one below it no second line can
    // stand before or after it.
    EXPECT_NE(ran.err.find(c.line), std::string::npos) << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
    // An empty name marks a command that has no output file to look for.
    if (*c.notWritten != '\0') {
      EXPECT_FALSE(folder.exists(c.notWritten)) << c.notWritten;
    }
    // Work that needs none of them is done as ever.
    const Ran other = runQuillowBinary(folder, {"import", "deck.tsv", "3"}, none);
    // This runs in the same folder after the failure, so it also shows that the failed command
    // left the folder usable.
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_TRUE(folder.exists("RUSS3.DAT"));
  }
}

}  // namespace
}  // namespace quillow::testing
