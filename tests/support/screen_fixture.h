// A session for screen tests: one place (or a run of places) on a headless console with the
// real letter pictures, files in a temporary folder, and readers for what the screen shows.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "kit/place.h"
#include "session_fixture.h"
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

  Console& console() { return fixture_.console; }
  ProgramState& state() { return fixture_.state; }
  Session& session() { return fixture_.session; }
  HeadlessDisplay& display() { return fixture_.display; }
  const TempFolder& folder() const { return fixture_.folder; }
  // The folder's files; every file operation of the console passes through faults() first,
  // which can make any one of them fail.
  PosixHostFiles& files() { return fixture_.host; }
  FaultInjectingFiles& faults() { return fixture_.files; }
  const GraphicsScreen& graphics() const { return fixture_.console.graphicsScreen(); }
  const TextScreen& text() const { return fixture_.console.textScreen(); }

 private:
  SessionFixture fixture_;
};

// Code-page-437 characters written as a string, for expected rows of box characters.
std::string boxChars(std::initializer_list<int> codes);

}  // namespace quillow::testing
