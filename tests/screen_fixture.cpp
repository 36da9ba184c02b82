// The screen-test session and its readers.
#include "screen_fixture.h"

#include "console/errors.h"
#include "cyrillic/letter_codes.h"

namespace quillow::testing {

// Members are initialised in the order the class declares them, so the console and the state must
// be declared before the session, which is built from references to both.
ScreenSession::ScreenSession()
    : files_(folder_.path().string()),
      console_(std::make_unique<Console>(display_, faults_, clock_)),
      state_(std::make_unique<ProgramState>()),
      session_(sessionOf(*console_, *state_)) {
  // The glyphs load through the same files the tests use, so faults_ is reset only after this
  // step.
  buildGlyphTable(*console_, dataFolder() + "/blank1.rus", state_->letters.glyphs);
  faults_.reset();
  console_->SetScreenMode(ScreenMode::TextScreen);
  console_->SetColours(colour::kWhite, colour::kCyan);
  console_->ClearScreen();
}

// The keys are queued before the place runs, since it may read them at once. An empty result means
// the program exited; other exceptions reach the test.
std::optional<Place> ScreenSession::step(Place::Run place, const std::string& keys) {
  display_.addKeys(keys);
  try {
    return place(session_);
  } catch (const ProgramExit&) {
    return std::nullopt;
  }
}

void ScreenSession::run(Place::Run first, const std::string& keys) {
  display_.addKeys(keys);
  try {
    runPlaces(Place{first}, session_);
  } catch (const ProgramExit&) {
  }
}

void ScreenSession::clearGraphics() {
  console_->SetScreenMode(ScreenMode::GraphicsScreen);
  console_->SetColours(colour::kWhite, colour::kBlue);
  console_->ClearScreen();
}

bool letterPictureAt(const GraphicsScreen& screen, int x, int y, int code) {
  // The code is not checked: it must lie between kFirstLetterCode and kLastLetterCode, or the
  // index leaves the table.
  const LetterShape& shape = kLetterShapes[code - kFirstLetterCode];
  for (int line = 0; line < 10; ++line) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool ink = (shape.rows[line] & (0x80 >> dx)) != 0;
      if (screen.pixel(x + dx, y + line) !=
          (ink ? colour::kWhite : GraphicsScreen::kBackgroundAttribute))
        return false;
    }
  }
  return true;
}

bool letterInCell(const GraphicsScreen& screen, int row, int column, int code) {
  const int x = 8 * (column - 1);
  // Rows and columns count from 1: row 2, column 3 starts at pixel (16, 14).
  const int top = 14 * (row - 1);
  for (int dx = 0; dx < 8; ++dx) {
    for (int line : {0, 11, 12, 13}) {
      if (screen.pixel(x + dx, top + line) != 0) return false;
    }
  }
  return letterPictureAt(screen, x, top + 1, code);
}

std::string mixedTextAt(const GraphicsScreen& screen, int row, int column, int length) {
  std::string bytes;
  for (int c = column; c < column + length; ++c) {
    char byte = '\x01';
    // Letter pictures are tried before the font, so a cell that matches both gives the letter
    // code.
    for (int code = kFirstLetterCode; code <= kLastLetterCode; ++code) {
      if (letterInCell(screen, row, c, code)) byte = static_cast<char>(code);
    }
    if (byte == '\x01') {
      const GraphicsCell cell = graphicsCellAt(screen, row, c);
      if (cell.matched) byte = cell.character;
    }
    bytes += byte;
  }
  return bytes;
}

int inkOf(const GraphicsScreen& screen, int row, int column, int length) {
  int ink = 0;
  for (int c = column; c < column + length; ++c) {
    const GraphicsCell cell = graphicsCellAt(screen, row, c);
    if (cell.foreground == 0) continue;
    // Inks 15, blank, 15 give 15; inks 15, blank, 14 give -1; blanks alone give 0.
    if (ink != 0 && cell.foreground != ink) return -1;
    ink = cell.foreground;
  }
  return ink;
}

std::string boxChars(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += static_cast<char>(code);
  return text;
}

}  // namespace quillow::testing
