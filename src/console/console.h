// The facade through which every screen output, key read and file access of the program goes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/colours.h"
#include "console/display.h"
#include "console/file_services.h"
#include "console/graphics_screen.h"
#include "console/key_press.h"
#include "console/screen_mode.h"
#include "console/speaker.h"
#include "console/text_screen.h"

namespace quillow {

// The operations with capitalised names are the console's own, the whole set the program's
// screens are designed over; they are kept on purpose even where no screen calls one today
// (ListFiles, CursorColumn: the tests hold them to their contract), so that a screen written
// to the design finds every one. The lower-case members are the program's own additions.
class Console {
 public:
  Console(Display& display, HostFiles& files, Clock& clock);

  // Screen.
  void SetScreenMode(ScreenMode mode);
  ScreenMode screenMode() const { return mode_; }
  void SetColours(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                  std::optional<int> border = std::nullopt);
  void ClearScreen();
  void MoveCursor(std::optional<int> row, std::optional<int> column = std::nullopt,
                  std::optional<bool> visible = std::nullopt);
  void PrintText(std::string_view text, bool endLine = false);
  void PrintBlanks(int count);
  void PrintNumber(int value, bool endLine = false);
  int CursorRow() const { return row_; }
  int CursorColumn() const {
    return column_ > TextScreen::kColumns ? TextScreen::kColumns : column_;
  }
  void DrawLine(int x1, int y1, int x2, int y2, int attribute);
  void DrawRect(int x1, int y1, int x2, int y2, int attribute);
  void FillRect(int x1, int y1, int x2, int y2, int attribute);
  void SetPaletteEntry(int attribute, int colour);
  // Raises error 5 when the image does not lie wholly on the screen.
  void BlitXor(int x, int y, std::span<const std::uint8_t> image);

  // Keyboard. PollKey never blocks; WaitKey presents the screen and blocks on the display.
  // WaitKey takes F12 itself: it speaks the screen's Russian and waits on, so that no screen
  // sees the key.
  KeyPress PollKey();
  KeyPress WaitKey();

  // Speech. The Russian (stored bytes) that F12 speaks on the screen now; ClearScreen forgets
  // it, so a new screen speaks nothing until it names its own.
  void SetSpokenRussian(std::string_view stored) { spoken_.assign(stored); }
  // An answer screen's Russian: F12 speaks it, and the speaker may speak it at once.
  void ShowAnswerRussian(std::string_view stored);
  const std::string& spokenRussian() const { return spoken_; }
  void setSpeaker(Speaker* speaker) { speaker_ = speaker; }

  // Files.
  void OpenFile(const std::string& name, FileMode mode, int channel) {
    files_.OpenFile(name, mode, channel);
  }
  void WriteText(int channel, std::string_view text) { files_.WriteText(channel, text); }
  void WriteTextDurably(int channel, std::string_view text) {
    files_.WriteTextDurably(channel, text);
  }
  void FlushFile(int channel) { files_.FlushFile(channel); }
  std::string ReadField(int channel) { return files_.ReadField(channel); }
  bool AtEndOfFile(int channel) const { return files_.AtEndOfFile(channel); }
  void CloseAll() { files_.CloseAll(); }
  void CloseFile(int channel) { files_.CloseFile(channel); }
  void RenameFile(const std::string& oldName, const std::string& newName) {
    files_.RenameFile(oldName, newName);
  }
  // Gives `source` the name `target` in one atomic step, replacing the file `target`.
  void ReplaceFile(const std::string& source, const std::string& target) {
    files_.ReplaceFile(source, target);
  }
  void RemoveFile(const std::string& name) { files_.RemoveFile(name); }
  // Prints the folder, the matching names and the free space at the cursor; error 53 when
  // nothing matches.
  void ListFiles(const std::string& pattern);
  std::size_t LoadImageFile(const std::string& name, std::span<std::uint8_t> buffer) {
    return files_.LoadImageFile(name, buffer);
  }
  FileServices& files() { return files_; }

  // Clock.
  int SecondsOfDay() { return clock_->secondsOfDay(); }

  // What is on the screens now.
  const TextScreen& textScreen() const { return text_; }
  const GraphicsScreen& graphicsScreen() const { return graphics_; }
  ScreenView view() const { return ScreenView{mode_, &text_, &graphics_}; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // Shows the screen now if it changed since it was last shown.
  void PresentIfChanged();
  std::uint64_t framesPresented() const { return framesPresented_; }
  Display& display() { return *display_; }

 private:
  void putCharacter(std::uint8_t character);
  void newLine();
  void changed() { dirty_ = true; }

  Display* display_;
  FileServices files_;
  Clock* clock_;
  Speaker* speaker_ = nullptr;
  std::string spoken_;
  ScreenMode mode_ = ScreenMode::TextScreen;
  TextScreen text_;
  GraphicsScreen graphics_;
  int foreground_ = 7;
  int background_ = 0;
  int row_ = 1;
  int column_ = 1;  // 81 after the last column has been written: the next byte wraps
  bool dirty_ = true;
  std::int64_t lastPresent_ = -1000;
  std::uint64_t framesPresented_ = 0;
};

}  // namespace quillow
