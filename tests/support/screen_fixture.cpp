// The screen-test session and its readers.
#include "screen_fixture.h"

#include "console/errors.h"

namespace quillow::testing {

// Keys are queued on the headless display before a place runs, and a ProgramExit thrown from it is
// caught here, so a script that runs out does not fail the test. step runs one place and hands
// back the next, while run follows them through runPlaces.
ScreenSession::ScreenSession() {
  Console& screen = fixture_.console;
  buildGlyphTable(screen, dataFolder() + "/blank1.rus", fixture_.state.letters.glyphs);
  fixture_.files.reset();
  screen.SetScreenMode(ScreenMode::TextScreen);
  screen.SetColours(colour::kWhite, colour::kCyan);
  screen.ClearScreen();
}

std::optional<Place> ScreenSession::step(Place::Run place, const std::string& keys) {
  fixture_.display.addKeys(keys);
  try {
    return place(fixture_.session);
  } catch (const ProgramExit&) {
    return std::nullopt;
  }
}

void ScreenSession::run(Place::Run first, const std::string& keys) {
  fixture_.display.addKeys(keys);
  try {
    runPlaces(Place{first}, fixture_.session);
  } catch (const ProgramExit&) {
  }
}

void ScreenSession::clearGraphics() {
  Console& screen = fixture_.console;
  screen.SetScreenMode(ScreenMode::GraphicsScreen);
  screen.SetColours(colour::kWhite, colour::kBlue);
  screen.ClearScreen();
}

std::string boxChars(std::initializer_list<int> codes) {
  std::string text;
  // Codes above 127 become single bytes, 201 being the byte C9.
  for (int code : codes) text += static_cast<char>(code);
  return text;
}

}  // namespace quillow::testing
