// The vocabulary directory listing: the files, four to a row, a page of 80 at a time.
#include "wordlists/directory_listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/screen_text.h"

namespace quillow {

namespace {

constexpr int kNameLinesPerPage = kListingNamesPerPage / 4;

// Draws one page: the folder line, the page's name lines and the free-space line are printed
// from row 3, then the folder and free-space lines are wiped and the title and prompt drawn.
void drawPage(Console& console, const std::vector<std::string>& lines, std::size_t firstName,
              std::size_t endName, bool lastPage) {
  console.SetColours(colour::kBlack, colour::kCyan);
  console.ClearScreen();
  console.MoveCursor(3, 1);
  console.PrintText(lines.front(), true);
  for (std::size_t i = firstName; i < endName; ++i) console.PrintText(lines[i], true);
  console.PrintText(lines.back(), true);
  console.MoveCursor(console.CursorRow() - 1, 1);
  console.PrintText(std::string(50, ' '), true);
  if (lastPage) {
    printAt(console, 24, 28, "Press <Esc> to continue.");
  } else {
    printAt(console, 24, 19, "Press <Enter> for more or <Esc> to continue.");
  }
  console.MoveCursor(2, 1);
  console.PrintText(std::string(80, ' '), true);
  console.MoveCursor(3, 1);
  console.PrintText(std::string(80, ' '), true);
  console.MoveCursor(2, 3, false);
  console.PrintText("Russian vocabulary files in this directory are:");
}

}  // namespace

void DirectoryHint(Console& console) {
  console.SetColours(colour::kBlack, colour::kCyan);
  printAt(console, 24, 24, "Press <F1> to see the directory.");
  console.SetColours(colour::kWhite, colour::kCyan);
}

bool isDirectoryKey(const KeyPress& key) { return key.first() == 0 && key.code() == keys::kF1; }

void DirectoryListing(Console& console) {
  // The folder line, the name lines (four names each) and the free-space line.
  const std::vector<std::string> lines = console.files().ListFileLines(kVocabularyPattern);
  const std::size_t endNames = lines.size() - 1;
  std::size_t first = 1;
  for (;;) {
    const std::size_t end = std::min(endNames, first + kNameLinesPerPage);
    const bool lastPage = end == endNames;
    drawPage(console, lines, first, end, lastPage);
    for (;;) {
      const KeyPress key = console.WaitKey();
      if (key.isCharacter(keys::kEsc)) return;
      if (!lastPage && key.isCharacter(keys::kEnter)) break;
    }
    first = end;
  }
}

}  // namespace quillow
