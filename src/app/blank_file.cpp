// The blank picture file: where it is looked for, what makes it good, and the message when not.
#include "app/blank_file.h"

#include <array>
#include <cstdint>

#include "console/errors.h"
#include "cyrillic/glyph_table.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"

namespace quillow {

namespace {

// Builds the table from the file at `path`: "" when it served, else why not.
std::string loadProblem(Console& console, const std::string& path, GlyphTable& table,
                        bool& missing) {
  // Cleared on each call, because the caller reuses the meaning for every candidate: only a file
  // that is not there counts as missing, and every other refusal is worth reporting.
  missing = false;
  try {
    buildGlyphTable(console, path, table);
  } catch (const ErrorRaised& raised) {
    if (raised.number() == error::kFileNotFound) {
      missing = true;
      return "is missing";
    }
    if (raised.number() == error::kBadFileFormat) return "is not a saved picture";
    return "cannot be read (error " + std::to_string(raised.number()) + ")";
  }
  // Byte 0, the width's low byte, is the one the letters take from the blank file unchecked.
  for (const GlyphImage& image : table.images) {
    if (image[0] != 16) return "is not a 16-pixel-wide picture";
  }
  return "";
}

}  // namespace

BlankFileSearch loadLetterPictures(Console& console, const std::vector<std::string>& folders,
                                   GlyphTable& table) {
  BlankFileSearch search;
  std::vector<std::string> candidates;
  // The working folder is listed by its name for the message, but its candidate is the bare file
  // name.
  search.looked.push_back(console.files().host().folderName());
  candidates.push_back(kBlankFileName);
  for (const std::string& folder : folders) {
    search.looked.push_back(folder);
    candidates.push_back(folder + "/" + kBlankFileName);
  }
  std::string firstProblem;
  for (const std::string& candidate : candidates) {
    bool missing = false;
    const std::string problem = loadProblem(console, candidate, table, missing);
    if (problem.empty()) {
      search.path = candidate;
      return search;
    }
    // The first file that exists but does not serve is the one reported: missing, then unreadable,
    // then missing again gives the unreadable one's words. Only when every place lacks the file
    // does the general message below appear.
    if (!missing && firstProblem.empty()) {
      firstProblem = "The file " + std::string(kBlankFileName) + " " + problem + ".";
    }
  }
  // A file refused for its width has already filled the table, so its pictures are cleared out
  // here.
  table = GlyphTable{};
  search.problem = firstProblem.empty() ? "The file " + std::string(kBlankFileName) +
                                              " with the letter pictures is missing."
                                        : firstProblem;
  return search;
}

Place showBlankFileProblem(Session& session, const BlankFileSearch& search) {
  Console& console = session.console;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 6, 18, 6, 74);
  printAt(console, 8, 9, "Quillow cannot load the Russian letters.");
  // Cut to 64 characters for the box; the message thrown at the end carries the whole text.
  printAt(console, 10, 9, search.problem.substr(0, 64));
  printAt(console, 12, 9, "It was looked for in:");
  int row = 13;
  for (const std::string& folder : search.looked) {
    // Rows 13 to 16 hold four folders; any further ones appear only in the thrown message.
    if (row > 16) break;
    // Three dots and the last 59 characters make 62, so a long path keeps its end.
    const std::string shown =
        folder.size() > 62 ? "..." + folder.substr(folder.size() - 59) : folder;
    printAt(console, row++, 11, shown);
  }
  console.SetColours(colour::kBlack, colour::kCyan);
  printAt(console, 24, 28, "Press <Esc> to end.");
  console.MoveCursor(std::nullopt, std::nullopt, false);
  std::string message = search.problem + " Looked for in:";
  for (const std::string& folder : search.looked) message += " " + folder;
  // A ProgramExit raised during the wait is swallowed, so leaving that way still ends in the
  // StartupFailure below, as Esc does.
  try {
    while (!console.WaitKey().isCharacter(keys::kEsc)) {
    }
  } catch (const ProgramExit&) {
  }
  // The one way out of this function: no Place is ever returned.
  throw StartupFailure{message};
}

}  // namespace quillow
