// The letter pictures as start-up builds them from the blank picture file, and what happens when
// that file is missing or broken.
#include "cyrillic/glyph_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/blank_file.h"
#include "app/menus.h"
#include "app/program_state.h"
#include "app/startup.h"
#include "console/errors.h"
#include "console_fixture.h"
#include "cyrillic/letter_codes.h"
#include "kit/session.h"
#include "screen_model.h"
#include "session_fixture.h"

namespace quillow::testing {
namespace {

// A saved memory image: 0xFD, segment, offset, length, then the data bytes.
std::string savedImage(const std::string& data, int length = -1) {
  // By default the header states the data's real size; a length of zero or more is written as
  // given, whatever the data holds.
  const int n = length < 0 ? static_cast<int>(data.size()) : length;
  std::string bytes = "\xFD";
  // The count of 4 is needed: built from the bare literal, the string would end at the first zero
  // byte and add nothing.
  bytes += std::string("\x00\x00\x00\x00", 4);
  // The length goes low byte first: 108 data bytes give 0x6C 0x00, and 120 give 0x78 0x00.
  bytes += static_cast<char>(n & 0xFF);
  bytes += static_cast<char>(n >> 8);
  return bytes + data;
}

// The blank picture as supplied: 16, 0, 13, 0 and 104 zero bytes.
std::string standardBlank() {
  // Width 16 and height 13, low byte first, then 13 rows of 8 bytes (2 bytes for each of 4 planes)
  // make 104. With the 7 header bytes the file is 115 bytes long.
  return savedImage(std::string("\x10\x00\x0D\x00", 4) + std::string(104, '\0'));
}

// Start-up from the title screen to the main menu, with the state records kept for the test.
struct StartedProgram : SessionFixture {
  // Write blank1.rus before calling this. It returns normally even when the main menu was not
  // reached, so callers check the menu text on the screen before they look at the letters.
  void startUp(std::vector<std::string> folders = {}) {
    state.letters.blankFileFolders = std::move(folders);
    display.addKeys("{Enter}");
    try {
      runPlaces(Place{titleScreen}, session);
    } catch (const ProgramExit&) {
      // the keys ran out in the main menu
    }
  }
};

TEST(GlyphTable, EveryPictureDrawsExactlyItsLetterOneLineLowInTheCell) {
  StartedProgram p;
  p.folder.write("blank1.rus", standardBlank());
  p.startUp();
  // A fatal check, because the pictures compared below mean nothing unless start-up got as far as
  // the menu.
  ASSERT_EQ(textAt(p.console.textScreen(), 10, 30, 18), "<1> test yourself?")
      << "start-up did not finish";

  Console& console = p.console;
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  // Letter i at row 2 + 2 (i / 16), column 1 + 3 (i % 16): a blank cell on each side of every
  // picture, so ink beyond the letter's 8 x 10 pixels shows.
  auto cellOf = [](int i) { return std::pair{2 + 2 * (i / 16), 1 + 3 * (i % 16)}; };
  // Letter 17, for example, lands at row 4, column 4, so its picture is drawn from pixel 24,43.
  // Neighbours start 24 pixels apart and a picture is 16 wide, so no two overlap and XOR cannot
  // erase ink.
  for (int i = 0; i < kLetterCount; ++i) {
    const GlyphImage& image = p.state.letters.glyphs.image(kFirstLetterCode + i);
    EXPECT_EQ(image[0] | (image[1] << 8), 16) << "code " << kFirstLetterCode + i;
    EXPECT_EQ(image[2] | (image[3] << 8), 13) << "code " << kFirstLetterCode + i;
    const auto [row, column] = cellOf(i);
    console.BlitXor(8 * (column - 1), 14 * (row - 1) + 1, image);
  }
  // One entry for each screen pixel, row after row. Everything outside the letters stays 0, so
  // stray ink anywhere on the screen counts as an error.
  std::vector<std::uint8_t> expected(640 * 350, 0);
  // The expected ink comes straight from the letter shapes, not from the built pictures, so a
  // mistake in the build cannot hide itself.
  for (const LetterShape& shape : kLetterShapes) {
    const auto [row, column] = cellOf(shape.code - kFirstLetterCode);
    for (int r = 0; r < 10; ++r) {
      for (int bit = 0; bit < 8; ++bit) {
        // The highest bit is the leftmost pixel: a row byte of 0xA0 inks pixels 0 and 2. Ink is
        // colour 15 because the same byte goes into all four planes.
        if (shape.rows[r] & (0x80 >> bit))
          expected[(14 * (row - 1) + 1 + r) * 640 + 8 * (column - 1) + bit] = 15;
      }
    }
  }
  const auto& pixels = console.graphicsScreen().pixels();
  int wrong = 0;
  for (std::size_t at = 0; at < expected.size(); ++at) {
    // The counter rises only for pixels that differ. The first five are reported one by one, and
    // the rest only add to the total checked below.
    if (pixels[at] != expected[at] && ++wrong <= 5) {
      ADD_FAILURE() << "pixel " << at % 640 << "," << at / 640 << " is " << int(pixels[at])
                    << ", expected " << int(expected[at]);
    }
  }
  EXPECT_EQ(wrong, 0);

  // Only code 135 has ink on the cell's pixel line 1 (the picture's first row).
  for (int i = 0; i < kLetterCount; ++i) {
    const auto [row, column] = cellOf(i);
    bool ink = false;
    for (int x = 0; x < 8; ++x)
      ink |= console.graphicsScreen().pixel(8 * (column - 1) + x, 14 * (row - 1) + 1) != 0;
    EXPECT_EQ(ink, kFirstLetterCode + i == 135) << "code " << kFirstLetterCode + i;
  }
}

TEST(GlyphTable, BlankFileBytesOutsideTheLetterRowsAreKeptAndItIsRead47Times) {
  // A blank picture whose header bytes 1-3 are wrong (the build writes them) and whose bytes from
  // 83 on are not zero (the build keeps them), 120 data bytes long.
  std::string data(120, '\0');
  // The width byte has to stay 16, since a picture of another width is refused before any letter
  // is built.
  data[0] = 16;
  data[1] = 0x55;
  data[2] = 0x66;
  data[3] = 0x77;
  // Filler that must vanish. The letter rows cover bytes 4 to 82: the even ones receive the shape
  // and the odd ones between them must become zero.
  for (int at = 4; at < 83; ++at) data[at] = static_cast<char>(0xAA);
  // Byte 83 is the second byte of the last plane in letter row 9, just past the last byte the
  // build writes.
  data[83] = 0x5A;
  // Picture rows 10 to 12, below the letter: 3 rows of 8 bytes.
  for (int at = 84; at < 108; ++at) data[at] = 0x3C;
  // These 12 bytes lie beyond the 108 that a 16 by 13 picture needs, and are still expected in
  // every letter.
  for (int at = 108; at < 120; ++at) data[at] = 0x11;
  StartedProgram p;
  p.folder.write("blank1.rus", savedImage(data));
  p.startUp();
  ASSERT_EQ(textAt(p.console.textScreen(), 10, 30, 18), "<1> test yourself?")
      << "start-up did not finish";

  for (const LetterShape& shape : kLetterShapes) {
    // Starts as all zeros, which covers header bytes 1 and 3 and the odd bytes from 5 to 81.
    GlyphImage expected{};
    expected[0] = 16;
    expected[2] = 13;
    for (int r = 0; r < 10; ++r) {
      // Row 9 in plane 3 gives 4 + 72 + 6 = 82, the highest byte written here.
      for (int plane = 0; plane < 4; ++plane) expected[4 + 8 * r + 2 * plane] = shape.rows[r];
    }
    expected[83] = 0x5A;
    for (int at = 84; at < 108; ++at) expected[at] = 0x3C;
    for (int at = 108; at < 120; ++at) expected[at] = 0x11;
    EXPECT_EQ(p.state.letters.glyphs.image(shape.code), expected) << "code " << int(shape.code);
  }
  // The three counts agree, so each open is matched by one read and one close.
  EXPECT_EQ(p.files.operationCount(FileOperation::Open, "blank1.rus"), 47u) << p.files.logText();
  EXPECT_EQ(p.files.operationCount(FileOperation::ReadAll, "blank1.rus"), 47u);
  EXPECT_EQ(p.files.operationCount(FileOperation::Close, "blank1.rus"), 47u);
}

TEST(GlyphTable, TheLoadingNoticeShowsWhileTheLettersAreBuilt) {
  StartedProgram p;
  p.folder.write("blank1.rus", standardBlank());
  p.console.SetScreenMode(ScreenMode::TextScreen);
  p.console.SetColours(colour::kWhite, colour::kCyan);
  // Called directly rather than through startUp, so that the main menu is only returned as the
  // next place and never drawn over the notice.
  EXPECT_EQ(loadLetters(p.session), Place{mainMenu});
  TextScreen expected = framedBoxScreen(8, 12, 8, 72);
  putText(expected, 10, 15, "I'm loading the Russian letters. Please be patient.");
  EXPECT_EQ(screenDifferences(p.console.textScreen(), expected), "");
  EXPECT_EQ(p.console.foreground(), colour::kWhite);
  EXPECT_EQ(p.console.background(), colour::kCyan);
}

TEST(GlyphTable, AMissingOrBrokenBlankFileStopsStartUpWithAClearMessage) {
  struct Case {
    const char* name;
    std::optional<std::string> local;  // the working folder's blank1.rus, if any
    std::optional<std::string> other;  // the second folder's, if any
    ExitStatus status;
    const char* problem;  // what the message says is wrong, "" when start-up goes on
  };
  const std::string data = std::string("\x10\x00\x0D\x00", 4) + std::string(104, '\0');
  std::string narrow = data;
  // Changes the low byte of the width, so the picture claims 8 pixels instead of 16 while the file
  // header stays valid.
  narrow[0] = 8;
  std::string badFirstByte = standardBlank();
  badFirstByte[0] = static_cast<char>(0xFC);
  // An empty {} means the file is not written at all, while "" writes a file of no bytes. The
  // image saved from "" has a valid 7-byte header but no data to take a width from. When both
  // files are broken, the problem expected is that of the working folder's file.
  const std::vector<Case> cases = {
      {"missing everywhere",
       {},
       {},
       ExitStatus::CannotStart,
       "with the letter pictures is missing"},
      {"first byte not 0xFD", badFirstByte, {}, ExitStatus::CannotStart, "is not a saved picture"},
      {"empty file", "", {}, ExitStatus::CannotStart, "is not a saved picture"},
      {"wrong width",
       savedImage(narrow),
       {},
       ExitStatus::CannotStart,
       "is not a 16-pixel-wide picture"},
      {"too short for a width",
       savedImage(""),
       {},
       ExitStatus::CannotStart,
       "is not a 16-pixel-wide picture"},
      {"broken in the other folder too", savedImage(narrow), badFirstByte, ExitStatus::CannotStart,
       "is not a 16-pixel-wide picture"},
      {"broken here, good in the other folder", savedImage(narrow), standardBlank(),
       ExitStatus::Normal, ""},
      {"only in the other folder", {}, standardBlank(), ExitStatus::Normal, ""},
  };
  // Fresh folders and a fresh console for each case, so no file or screen text carries over from
  // the one before.
  for (const Case& c : cases) {
    ConsoleFixture f;
    TempFolder other;
    if (c.local) f.folder.write("blank1.rus", *c.local);
    if (c.other) other.write("blank1.rus", *c.other);
    // The same keys serve both outcomes: Enter leaves the title screen, then Esc ends either the
    // main menu or the error screen.
    f.display.addKeys("{Enter}{Esc}");
    std::string message;
    const ExitStatus status = runQuillow(f.console, {other.path().string()}, message);
    EXPECT_EQ(status, c.status) << c.name;
    const std::vector<std::string> lines = textLines(f.console.textScreen());
    std::string screen;
    // The line breaks keep text from matching across two screen lines, so each phrase looked for
    // must fit on one line.
    for (const std::string& line : lines) screen += line + "\n";
    EXPECT_EQ(screen.find("There is no file with that number."), std::string::npos) << c.name;
    if (c.status == ExitStatus::Normal) {
      EXPECT_EQ(f.display.keysLeft(), 0u) << c.name;  // Esc in the main menu ended it
      EXPECT_EQ(message, "") << c.name;
      continue;
    }
    EXPECT_NE(screen.find("Quillow cannot load the Russian letters."), std::string::npos)
        << c.name << "\n"
        << screen;
    EXPECT_NE(screen.find(std::string("The file blank1.rus ") + c.problem), std::string::npos)
        << c.name << "\n"
        << screen;
    // Both folders that were searched must be named, even when only one of them held a file.
    EXPECT_NE(screen.find(f.files.folderName()), std::string::npos) << c.name << "\n" << screen;
    EXPECT_NE(screen.find(other.path().string()), std::string::npos) << c.name << "\n" << screen;
    EXPECT_NE(screen.find("Press <Esc> to end."), std::string::npos) << c.name;
    // The error screen must have waited for Esc and taken it, instead of ending by itself.
    EXPECT_EQ(f.display.keysLeft(), 0u) << c.name;
    EXPECT_NE(message.find("Quillow cannot start: The file blank1.rus " + std::string(c.problem)),
              std::string::npos)
        << c.name << ": " << message;
    EXPECT_NE(message.find(other.path().string()), std::string::npos) << c.name << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

}  // namespace
}  // namespace quillow::testing
