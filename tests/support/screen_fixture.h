// A session for screen tests: one place (or a run of places) on a headless console with the
// real letter pictures, files in a temporary folder, and readers for what the screen shows.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/program_state.h"
#include "console/console.h"
#include "console/fault_injecting_files.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"
#include "harness.h"
#include "kit/place.h"
#include "kit/session.h"
#include "wordlists/word_pair.h"

namespace quillow {
// Readable failure messages for pairs.
inline void PrintTo(const WordPair& pair, std::ostream* out) {
  *out << "{\"" << pair.english << "\", \"";
  for (unsigned char c : pair.russian) {
    if (c >= 32 && c < 127)
      *out << c;
    else
      *out << "\\x" << std::hex << int(c) << std::dec;
  }
  *out << "\"}";
}
}  // namespace quillow

namespace quillow::testing {

class ScreenSession {
 public:
  // Glyphs are built from the source tree's blank picture file; the screen starts as the
  // program leaves it at start-up (text screen, white on cyan).
  ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  // Runs one place with these keys. Returns the place it names next, or nothing when it was
  // still waiting for a key as the script ran out.
  std::optional<Place> step(Place::Run place, const std::string& keys = "");
  // Runs places from `first` until the script runs out (the place loop, error trap included).
  void run(Place::Run first, const std::string& keys);

  // Makes the screen the blank graphics screen in white on blue that the entry screens expect.
  void clearGraphics();

  Console& console() { return *console_; }
  ProgramState& state() { return *state_; }
  Session& session() { return session_; }
  HeadlessDisplay& display() { return display_; }
  const TempFolder& folder() const { return folder_; }
  // The folder's files; every file operation of the console passes through faults() first,
  // which can make any one of them fail.
  PosixHostFiles& files() { return files_; }
  FaultInjectingFiles& faults() { return faults_; }
  const GraphicsScreen& graphics() const { return console_->graphicsScreen(); }
  const TextScreen& text() const { return console_->textScreen(); }

 private:
  TempFolder folder_;
  PosixHostFiles files_;
  FaultInjectingFiles faults_{files_};
  HeadlessDisplay display_;
  FixedClock clock_{12 * 3600};
  std::unique_ptr<Console> console_;
  std::unique_ptr<ProgramState> state_;
  Session session_;
};

// True when the 8 x 10 pixels with their top-left at (x, y) are exactly the letter's picture
// (ink in attribute 15 on attribute 0).
bool letterPictureAt(const GraphicsScreen& screen, int x, int y, int code);
// True when the whole cell holds only the letter's picture, one pixel line below its top.
bool letterInCell(const GraphicsScreen& screen, int row, int column, int code);
// The bytes a row shows: characters read from pixels, letter codes for letter pictures,
// '\x01' for a cell that is neither.
std::string mixedTextAt(const GraphicsScreen& screen, int row, int column, int length);
// The ink colour of every non-blank cell in the range, or -1 when they differ.
int inkOf(const GraphicsScreen& screen, int row, int column, int length);

// Code-page-437 characters written as a string, for expected rows of box characters.
std::string boxChars(std::initializer_list<int> codes);

}  // namespace quillow::testing
