// The blank picture file: where it is looked for, what makes it good, and the message when not.
#include "shell/blank_file.h"

#include <unistd.h>

#include <array>
#include <cstdint>

#include "console/errors.h"
#include "cyrillic/glyph_table.h"
#include "shell/framed_box.h"
#include "shell/screen_text.h"
#include "shell/session.h"

namespace quillow {

namespace {

// Why the image at `path` cannot serve, or "" when it can.
std::string imageProblem(FileServices& files, const std::string& path) {
  std::array<std::uint8_t, 4096> buffer{};
  try {
    const std::size_t copied = files.LoadImageFile(path, buffer);
    // The size is tested first, so the byte read below comes from the file and not from the zeroes
    // the buffer starts with.
    if (copied < 4 || copied > GlyphImage{}.size()) return "is not a 16 x 13 picture";
    if (buffer[0] != 16) return "is not a 16-pixel-wide picture";
    return "";
  } catch (const ErrorRaised& raised) {
    // A load error becomes a phrase instead of leaving the function, so one bad file does not stop
    // the search through the remaining folders.
    if (raised.number() == error::kFileNotFound) return "missing";
    if (raised.number() == error::kBadFileFormat) return "is not a saved picture";
    return "cannot be read";
  }
}

bool readable(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

}  // namespace

// Fills the list of places shown to the user and the list of paths to try in the same order, then
// returns at the first path that loads well. In that case the problem stays empty, even if an
// earlier file was bad.
BlankFileSearch findBlankFile(FileServices& files, const std::vector<std::string>& folders) {
  BlankFileSearch search;
  std::vector<std::string> candidates;
  search.looked.push_back(files.host().folderName());
  const std::string local = files.hostName(kBlankFileName);
  candidates.push_back(local);
  for (const std::string& folder : folders) {
    search.looked.push_back(folder);
    candidates.push_back(folder + "/" + kBlankFileName);
  }
  std::string firstProblem;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string& candidate = candidates[i];
    // Entry 0 is the working folder's file, asked for by its bare name through the file services;
    // the others are full paths tested directly on the host.
    const bool present = i == 0 ? files.FileExists(kBlankFileName) : readable(candidate);
    if (!present) continue;
    const std::string problem = imageProblem(files, candidate);
    if (problem.empty()) {
      search.path = candidate;
      return search;
    }
    // The first bad file found is the one reported; later ones do not replace it.
    if (firstProblem.empty()) firstProblem = "The file " + std::string(kBlankFileName) + " " + problem + ".";
  }
  search.problem = firstProblem.empty()
                       ? "The file " + std::string(kBlankFileName) + " with the letter pictures is missing."
                       : firstProblem;
  return search;
}

Place showBlankFileProblem(Session& session, const BlankFileSearch& search) {
  Console& console = session.console;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(15, 3);
  console.ClearScreen();
  drawFramedBox(console, 6, 18, 6, 74);
  printAt(console, 8, 9, "Quillow cannot load the Russian letters.");
  // 64 characters from column 9 end at column 72, inside the border at 74.
  printAt(console, 10, 9, search.problem.substr(0, 64));
  printAt(console, 12, 9, "It was looked for in:");
  int row = 13;
  for (const std::string& folder : search.looked) {
    // Rows 13 to 16 hold four folders. The message built below still names them all.
    if (row > 16) break;
    // The end of a long path is kept: of 70 characters the last 59 are shown after three dots, 62
    // in all, which fills columns 11 to 72.
    const std::string shown = folder.size() > 62 ? "..." + folder.substr(folder.size() - 59) : folder;
    printAt(console, row++, 11, shown);
  }
  console.SetColours(0, 3);
  printAt(console, 24, 28, "Press <Esc> to end.");
  console.MoveCursor(std::nullopt, std::nullopt, false);
  std::string message = search.problem + " Looked for in:";
  for (const std::string& folder : search.looked) message += " " + folder;
  // A ProgramExit raised during the wait is swallowed here so that the StartupFailure below is
  // thrown either way, with its message. The function therefore does not return a Place.
  try {
    while (!console.waitKey().isCharacter(keys::kEsc)) {
    }
  } catch (const ProgramExit&) {
  }
  throw StartupFailure{message};
}

}  // namespace quillow
