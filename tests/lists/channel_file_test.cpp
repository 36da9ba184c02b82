// Files that own their channel: a handle closes its own file alone, and the whole-file and
// rewrite helpers leave open every list their callers hold.
#include "console/channel_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "console_fixture.h"
#include "exchange/list_io.h"
#include "wordlists/list_rewrite.h"
#include "wordlists/whole_file.h"

namespace quillow::testing {
namespace {

constexpr int kChannels[] = {1, 2, 3};

// A list open for appending on `channel` while each helper runs on other files; afterwards a
// write to it must still land, and the helper must have left none of its own files open.
TEST(ChannelFile, HelpersLeaveTheListsTheirCallersHoldOpen) {
  struct Case {
    const char* name;
    int heldChannel;
    std::function<void(Console&)> helper;
    int raised;  // the error number the helper raises, 0 for none
  };
  const Case cases[] = {
      {"reading a whole file", 1, [](Console& c) { readWholeFile(c, "OTHER.TXT"); }, 0},
      {"reading a file that is missing", 1, [](Console& c) { readWholeFile(c, "GONE.TXT"); },
       error::kFileNotFound},
      {"writing a whole file", 1, [](Console& c) { writeWholeFile(c, "OTHER.TXT", "new"); }, 0},
      {"writing a whole file into a folder", 1,
       [](Console& c) { writeWholeFile(c, "FOLDER", "new"); }, error::kNotPlainFile},
      {"reading a whole list", 2, [](Console& c) { readWholeList(c, "RUSS2.DAT"); }, 0},
      {"reading a list that is missing", 2, [](Console& c) { readWholeList(c, "RUSS9.DAT"); },
       error::kFileNotFound},
      {"rewriting another list", 2, [](Console& c) { rewriteListBytes(c, "RUSS2.DAT", "a,b,"); },
       0},
      {"making a new list", 2, [](Console& c) { writeNewFile(c, "RUSS3.DAT", "a,b,"); }, 0},
      {"making a list whose name is taken", 3,
       [](Console& c) { writeNewFile(c, "RUSS2.DAT", "a,b,"); }, error::kFileAlreadyExists},
      {"keeping a complete copy", 2, [](Console& c) { keepCompleteCopy(c, "a,b,"); }, 0},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.folder.write("HELD.DAT",
                   "yes,\x86"
                   "a,");
    f.folder.write("OTHER.TXT", "other");
    f.folder.write("RUSS2.DAT",
                   "no,\x95"
                   "e\x98,");
    std::filesystem::create_directory(f.folder.path() / "FOLDER");
    f.console.OpenFile("HELD.DAT", FileMode::Append, c.heldChannel);

    EXPECT_EQ(raisedBy([&] { c.helper(f.console); }), c.raised) << c.name;
    for (const int channel : kChannels) {
      EXPECT_EQ(f.console.files().IsOpen(channel), channel == c.heldChannel)
          << c.name << ": channel " << channel;
    }
    EXPECT_EQ(raisedBy([&] { f.console.WriteText(c.heldChannel, "cat,Ko\x98,"); }), 0) << c.name;
    EXPECT_EQ(raisedBy([&] { f.console.CloseFile(c.heldChannel); }), 0) << c.name;
    EXPECT_EQ(f.folder.read("HELD.DAT"),
              "yes,\x86"
              "a,cat,Ko\x98,")
        << c.name;
  }
}

// What becomes of the handle's channel, and of another channel's file, in each way a handle
// can end.
TEST(ChannelFile, ClosesItsOwnFileAloneWhenItsScopeEnds) {
  struct Case {
    const char* name;
    std::function<void(Console&)> use;  // channel 2 is held by another file throughout
    int raised;
    bool channel1OpenAfter;
  };
  const Case cases[] = {
      {"the scope ends", [](Console& c) { const ChannelFile file(c, "A.DAT", FileMode::Input, 1); },
       0, false},
      {"an error is raised through it",
       [](Console& c) {
         const ChannelFile file(c, "A.DAT", FileMode::Input, 1);
         c.ReadField(file.channel());
         c.ReadField(file.channel());  // past the end: 62
       },
       error::kInputPastEnd, false},
      {"its channel is taken",
       [](Console& c) { const ChannelFile file(c, "A.DAT", FileMode::Input, 2); },
       error::kFileAlreadyOpen, false},
      {"its file is missing",
       [](Console& c) { const ChannelFile file(c, "GONE.DAT", FileMode::Input, 1); },
       error::kFileNotFound, false},
      {"closed early, with a new file on its channel before the scope ends",
       [](Console& c) {
         ChannelFile file(c, "A.DAT", FileMode::Input, 1);
         file.close();
         c.OpenFile("A.DAT", FileMode::Input, 1);
       },
       0, true},
      {"every file closed under it, and its channel opened again",
       [](Console& c) {
         const ChannelFile file(c, "A.DAT", FileMode::Input, 1);
         c.CloseFile(1);
         c.OpenFile("A.DAT", FileMode::Input, 1);
       },
       0, true},
      {"moved to another handle that ends first",
       [](Console& c) {
         ChannelFile first(c, "A.DAT", FileMode::Input, 1);
         { const ChannelFile second(std::move(first)); }
         c.OpenFile("A.DAT", FileMode::Input, 1);  // the first no longer owns channel 1
       },
       0, true},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.folder.write("A.DAT", "one,");
    f.folder.write("B.DAT", "two,");
    f.console.OpenFile("B.DAT", FileMode::Input, 2);

    EXPECT_EQ(raisedBy([&] { c.use(f.console); }), c.raised) << c.name;
    EXPECT_EQ(f.console.files().IsOpen(1), c.channel1OpenAfter) << c.name;
    ASSERT_TRUE(f.console.files().IsOpen(2)) << c.name;
    EXPECT_EQ(f.console.ReadField(2), "two") << c.name;
  }
}

}  // namespace
}  // namespace quillow::testing
