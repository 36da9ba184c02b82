// The console facade: text and graphics screens, cursor, printing and the keyboard.
#include "console/console.h"

#include <algorithm>

#include "console/errors.h"

namespace quillow {

namespace {
constexpr std::int64_t kFrameIntervalMs = 16;  // at most about 60 frames a second during work
}

Console::Console(Display& display, HostFiles& files, Clock& clock)
    : display_(&display), files_(files), clock_(&clock) {
  text_.clear(colour::kLightGrey, colour::kBlack);
}

// Restores the default palette but keeps the foreground and background numbers, so ClearScreen
// fills a text screen with the colours last set.
void Console::SetScreenMode(ScreenMode mode) {
  mode_ = mode;
  graphics_.palette = kDefaultPalette;
  ClearScreen();
}

void Console::SetColours(std::optional<int> foreground, std::optional<int> background,
                         std::optional<int> border) {
  if (foreground) foreground_ = *foreground & 15;
  // The mode decides the range: 0 to 7 on the text screen, an EGA colour of 0 to 63 on the
  // graphics screen, where it goes into the palette instead of into any cell.
  if (background) {
    if (mode_ == ScreenMode::TextScreen) {
      background_ = *background & 7;
    } else {
      background_ = *background & 63;
      graphics_.palette[GraphicsScreen::kBackgroundAttribute] =
          static_cast<std::uint8_t>(background_);
      changed();
    }
  }
  if (border && mode_ == ScreenMode::TextScreen) {
    text_.border = *border & 15;
    changed();
  }
}

void Console::ClearScreen() {
  if (mode_ == ScreenMode::TextScreen) {
    // The mask matters after a graphics screen, whose background may exceed 7: 57 becomes 1 here.
    text_.clear(static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_ & 7));
  } else {
    graphics_.clear();
  }
  row_ = 1;
  column_ = 1;
  text_.cursorRow = 1;
  text_.cursorColumn = 1;
  spoken_.clear();
  changed();
}

void Console::MoveCursor(std::optional<int> row, std::optional<int> column,
                         std::optional<bool> visible) {
  if (row) row_ = std::clamp(*row, 1, TextScreen::kRows);
  if (column) column_ = std::clamp(*column, 1, TextScreen::kColumns);
  if (visible) text_.cursorVisible = *visible;
  text_.cursorRow = row_;
  // With only a row given, column_ may still be 81 from a full line; the cursor is then shown at
  // 80 while the pending wrap stays.
  text_.cursorColumn = std::min(column_, TextScreen::kColumns);
  changed();
}

void Console::newLine() {
  column_ = 1;
  // On the last row the contents move up and row_ stays, so it never passes kRows.
  if (row_ == TextScreen::kRows) {
    if (mode_ == ScreenMode::TextScreen) {
      text_.scrollUp(static_cast<std::uint8_t>(foreground_),
                     static_cast<std::uint8_t>(background_ & 7));
    } else {
      graphics_.scrollUp();
    }
  } else {
    ++row_;
  }
}

void Console::putCharacter(std::uint8_t character) {
  // The wrap waits for the next byte: filling column 80 of the last row leaves column_ at 81 and
  // scrolls nothing until more is printed or the line is ended.
  if (column_ > TextScreen::kColumns) newLine();
  if (mode_ == ScreenMode::TextScreen) {
    text_.cell(row_, column_) = TextCell{character, static_cast<std::uint8_t>(foreground_),
                                         static_cast<std::uint8_t>(background_ & 7)};
  } else {
    graphics_.drawCharacter(row_, column_, character, static_cast<std::uint8_t>(foreground_));
  }
  ++column_;
}

void Console::PrintText(std::string_view text, bool endLine) {
  for (char c : text) putCharacter(static_cast<std::uint8_t>(c));
  if (endLine) newLine();
  text_.cursorRow = row_;
  text_.cursorColumn = std::min(column_, TextScreen::kColumns);
  changed();
}

void Console::PrintBlanks(int count) {
  // A negative count would turn into a huge size_t, so it prints nothing.
  PrintText(std::string(static_cast<std::size_t>(std::max(0, count)), ' '));
}

void Console::PrintNumber(int value, bool endLine) {
  // Widened before negating, since the lowest int has no positive int counterpart where long is
  // wider.
  const std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  // A blank stands in the sign's place and another follows the digits: 7 prints as " 7 " and -7 as
  // "-7 ".
  PrintText((value < 0 ? "-" : " ") + digits + " ", endLine);
}

void Console::DrawLine(int x1, int y1, int x2, int y2, int attribute) {
  graphics_.drawLine(x1, y1, x2, y2, static_cast<std::uint8_t>(attribute));
  changed();
}

void Console::DrawRect(int x1, int y1, int x2, int y2, int attribute) {
  graphics_.drawRect(x1, y1, x2, y2, static_cast<std::uint8_t>(attribute));
  changed();
}

void Console::FillRect(int x1, int y1, int x2, int y2, int attribute) {
  graphics_.fillRect(x1, y1, x2, y2, static_cast<std::uint8_t>(attribute));
  changed();
}

void Console::SetPaletteEntry(int attribute, int colour) {
  graphics_.palette[attribute & 15] = static_cast<std::uint8_t>(colour & 63);
  changed();
}

void Console::BlitXor(int x, int y, std::span<const std::uint8_t> image) {
  if (!graphics_.blitXor(x, y, image)) raiseError(error::kIllegalFunctionCall);
  changed();
}

void Console::PresentIfChanged() {
  if (!dirty_) return;
  dirty_ = false;
  lastPresent_ = clock_->milliseconds();
  ++framesPresented_;
  display_->present(view());
}

KeyPress Console::PollKey() {
  // A change that comes too soon stays marked, so a later poll or WaitKey shows it.
  if (dirty_ && clock_->milliseconds() - lastPresent_ >= kFrameIntervalMs) PresentIfChanged();
  return display_->pollKey();
}

KeyPress Console::WaitKey() {
  // Shown whatever the frame interval, as nothing else would present the last changes while the
  // display blocks.
  PresentIfChanged();
  for (;;) {
    KeyPress key = display_->waitKey();
    if (key.isScanCode(keys::kF12)) {
      if (speaker_ != nullptr && !spoken_.empty()) speaker_->speak(spoken_);
      continue;
    }
    if (!key.empty()) return key;
  }
}

void Console::ShowAnswerRussian(std::string_view stored) {
  // Kept even without a speaker, and as a copy, so F12 can repeat it until the screen is cleared.
  spoken_.assign(stored);
  if (speaker_ != nullptr) speaker_->answerShown(spoken_);
}

void Console::ListFiles(const std::string& pattern) {
  // The whole list is fetched before the first line is printed, so an error raised while fetching
  // leaves the screen as it was.
  for (const std::string& line : files_.ListFileLines(pattern)) PrintText(line, true);
}

}  // namespace quillow
