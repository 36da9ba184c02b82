// Making a list and adding to one, run from the main menu to the bytes in the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/fault_injecting_files.h"
#include "harness.h"
#include "screen_fixture.h"
#include "typed_pairs.h"

namespace quillow::testing {
namespace {

// Title, main menu "2", file menu "1" or "3".
const std::string kMakeList = "{Enter}21";
const std::string kAddTo = "{Enter}23";

bool showsFileMenu(ProgramRun& program) {
  return program.console().screenMode() == ScreenMode::TextScreen &&
         textAt(program.console().textScreen(), 9, 30, 25) == "<1> make a new word list?";
}

// Copies of the graphics screen as it stood before each key was handed out in graphics mode.
struct GraphicsSnapshots {
  explicit GraphicsSnapshots(ProgramRun& program) {
    program.display().beforeKey = [this](const ScreenView& view) {
      if (view.mode == ScreenMode::GraphicsScreen) screens.push_back(*view.graphics);
    };
  }
  std::vector<GraphicsScreen> screens;
};

TEST(WordListBuilding, TheRoadOfOneWordPair) {
  TempFolder folder;
  ProgramRun program(folder);
  GraphicsSnapshots seen(program);
  program.run(kMakeList + "1{Enter}{Enter}yes{Enter}{F3}a{Enter}{Enter}{Esc}");
  EXPECT_EQ(folder.read("RUSS1.DAT"), std::string("\x79\x65\x73\x2C\x86\x61\x2C", 7));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS1.DAT"});
  EXPECT_TRUE(showsFileMenu(program));
  // The keys y e s Enter F3 a Enter on the entry, Enter on the confirmation, Esc on the next entry.
  ASSERT_EQ(seen.screens.size(), 9u);
  const GraphicsScreen& entry = seen.screens.front();
  EXPECT_EQ(graphicsTextAt(entry, 2, 20, 38), "This file will be called:    Russ1.DAT");
  EXPECT_EQ(graphicsTextAt(entry, 8, 7, 35), "Type English word or expression: _ ");
  const GraphicsScreen& russian = seen.screens[5];
  EXPECT_EQ(mixedTextAt(russian, 14, 40, 2), "\x86_");
  EXPECT_TRUE(letterPictureAt(russian, 139 + 80, 281, 134));  // д on the F3 key
  const GraphicsScreen& confirmation = seen.screens[7];
  EXPECT_EQ(graphicsTextAt(confirmation, 8, 31, 11),
            boxChars({186, ' ', ' ', ' ', 'y', 'e', 's', ' ', ' ', ' ', 186}));
  EXPECT_EQ(mixedTextAt(confirmation, 10, 35, 2),
            "\x86"
            "a");
  EXPECT_EQ(graphicsTextAt(confirmation, 14, 33, 13), "O.K. to save?");
  EXPECT_EQ(graphicsTextAt(seen.screens[8], 8, 40, 2), "_ ");
}

TEST(WordListBuilding, AListOfEveryKindOfRussianKeyHoldsExactlyTheRecordsTyped) {
  TempFolder folder;
  ProgramRun program(folder);
  std::string keys = kMakeList + "12{Enter}{Enter}";
  std::string expected;
  for (const TypedPair& pair : kEveryKind) {
    keys += typed(pair) + "{Enter}";
    expected += pair.record;
  }
  program.run(keys + "{Esc}");
  EXPECT_TRUE(showsFileMenu(program));
  EXPECT_EQ(folder.read("RUSS12.DAT"), expected);
}

TEST(WordListBuilding, EscWithAFourthPairOnScreenLeavesThreeRecordsAndNDropsAPair) {
  TempFolder folder;
  ProgramRun program(folder);
  program.run(kMakeList + "3{Enter}{Enter}" + "one{Enter}o{Enter}{Enter}" +
              "gone{Enter}{F3}{Enter}N" + "two{Enter}{F3}{Enter}{Enter}" +
              "three{Enter}{S-F10}{Enter}{Enter}" + "four{Enter}{F4}{Enter}{Esc}");
  EXPECT_TRUE(showsFileMenu(program));
  EXPECT_EQ(folder.read("RUSS3.DAT"), "one,o,two,\x86,three,H,");
}

TEST(WordListBuilding, AddingAppendsToTheList) {
  TempFolder folder;
  folder.write("RUSS4.DAT",
               "no,\x95"
               "e"
               "\x98,");
  ProgramRun program(folder);
  GraphicsSnapshots seen(program);
  program.run(kAddTo + "4{Enter}" + typed(kEveryKind[0]) + "{Enter}" + typed(kEveryKind[4]) +
              "{Enter}{Esc}");
  EXPECT_TRUE(showsFileMenu(program));
  EXPECT_EQ(folder.read("RUSS4.DAT"),
            "no,\x95"
            "e"
            "\x98," +
                kEveryKind[0].record + kEveryKind[4].record);
  ASSERT_FALSE(seen.screens.empty());
  EXPECT_EQ(graphicsTextAt(seen.screens.front(), 2, 22, 32), "  You are adding to:   RUSS4.DAT");
}

TEST(WordListBuilding, AFullDiskAtTheSecondPairShowsItsMessageAndKeepsTheFirstRecord) {
  TempFolder folder;
  PosixHostFiles real(folder.path().string());
  FaultInjectingFiles disk(real);
  disk.failOperation(FileOperation::Write, 4, ENOSPC);  // the second record (after its note)
  disk.setBytesBeforeWriteFailure(5);
  ProgramRun program(disk);
  GraphicsSnapshots seen(program);
  program.run(kMakeList + "5{Enter}{Enter}" + "one{Enter}o{Enter}{Enter}" +
              "two{Enter}{F3}{Enter}{Enter}" + "{Enter}{Esc}");
  EXPECT_TRUE(disk.faultStruck()) << disk.logText();
  EXPECT_EQ(folder.read("RUSS5.DAT"), "one,o,");
  ASSERT_FALSE(seen.screens.empty());
  // The message stands on the graphics screen of the confirmation; Enter there is ignored.
  const GraphicsScreen& message = seen.screens.back();
  EXPECT_EQ(graphicsTextAt(message, 9, 31, 18), "Your disk is full.");
  EXPECT_TRUE(showsFileMenu(program));
  EXPECT_EQ(program.display().keysLeft(), 0u);
}

}  // namespace
}  // namespace quillow::testing
