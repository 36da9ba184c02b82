// The terminal display: cells through ncursesw, keys from the raw input, signals through a pipe.
#include "frontends/terminal_display.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <vector>

#include "console/colours.h"
#include "console/errors.h"
#include "console/utf8_codec.h"
#include "frontends/cell_classifier.h"
#include "frontends/terminal_keys.h"
#include "frontends/terminal_type.h"

namespace quillow {

namespace {

constexpr int kSequenceWaitMs = 30;  // how long the rest of a begun escape sequence may take
constexpr int kHandledSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH};

// The write end of the signal pipe. A signal handler can reach nothing else; there is only
// ever one terminal display.
volatile sig_atomic_t signalPipeWrite = -1;

extern "C" void onSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  if (signalPipeWrite >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(signalPipeWrite, &byte, 1);
  }
  errno = saved;
}

// The curses colour of a text-screen colour: the PC orders blue, green, red; curses red, green,
// blue.
short cursesColour(int colour) {
  return static_cast<short>((colour & 8) | ((colour & 1) << 2) | (colour & 2) |
                            ((colour & 4) >> 2));
}

double luminance(int colour) {
  const std::uint32_t rgb = textColour(colour);
  return 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
}

enum class ColourDepth { None, Eight, Sixteen };

// The key sequences of the terminal's description.
std::vector<TerminalKeySequence> describedKeys() {
  std::vector<TerminalKeySequence> known;
  auto add = [&known](const std::string& capability, PhysicalKey key, Modifiers modifiers) {
    const char* bytes = tigetstr(capability.c_str());
    if (bytes == nullptr || bytes == reinterpret_cast<char*>(-1) || std::strlen(bytes) < 2) return;
    known.push_back(TerminalKeySequence{bytes, key, modifiers});
  };
  // The Linux console and rxvt send Shift+F1-F10 as their F11-F20 (rxvt's F11 and F12 are
  // the same bytes as Shift+F1 and Shift+F2).
  const bool shiftedAsF11 =
      std::strncmp(termname(), "linux", 5) == 0 || std::strncmp(termname(), "rxvt", 4) == 0;
  for (int n = 1; n <= 63; ++n) {
    const std::string name = "kf" + std::to_string(n);
    if (shiftedAsF11) {
      if (n <= 10)
        add(name, static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::F1) + n - 1), {});
      if (n >= 11 && n <= 20) {
        add(name, static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::F1) + n - 11),
            {true, false, false});
      }
      continue;
    }
    // F13-F24 are Shift, F25-F36 Ctrl, F37-F48 Ctrl+Shift, F49-F60 Alt, F61-F63 Alt+Shift.
    const int group = (n - 1) / 12;
    const int key = (n - 1) % 12;
    const Modifiers modifiers{group == 1 || group == 3 || group == 5, group == 2 || group == 3,
                              group >= 4};
    add(name, static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::F1) + key), modifiers);
  }
  const struct {
    const char* plain;
    const char* shifted;  // also the stem of the modified forms (kLFT5 is Ctrl+Left)
    PhysicalKey key;
  } cursorKeys[] = {
      {"kcuu1", "kUP", PhysicalKey::Up},     {"kcud1", "kDN", PhysicalKey::Down},
      {"kcub1", "kLFT", PhysicalKey::Left},  {"kcuf1", "kRIT", PhysicalKey::Right},
      {"khome", "kHOM", PhysicalKey::Home},  {"kend", "kEND", PhysicalKey::End},
      {"kpp", "kPRV", PhysicalKey::PageUp},  {"knp", "kNXT", PhysicalKey::PageDown},
      {"kich1", "kIC", PhysicalKey::Insert}, {"kdch1", "kDC", PhysicalKey::Delete},
  };
  for (const auto& cursorKey : cursorKeys) {
    add(cursorKey.plain, cursorKey.key, {});
    add(cursorKey.shifted, cursorKey.key, {true, false, false});
    for (int m = 2; m <= 8; ++m) {
      const int bits = m - 1;
      add(std::string(cursorKey.shifted) + std::to_string(m), cursorKey.key,
          Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0});
    }
  }
  add("kcbt", PhysicalKey::Tab, {true, false, false});
  add("kent", PhysicalKey::KeypadEnter, {});
  return known;
}

class TerminalDisplay : public Display {
 public:
  TerminalDisplay(SCREEN* screen, int pipeRead, int pipeWrite,
                  std::vector<struct sigaction> previous)
      : screen_(screen),
        pipeRead_(pipeRead),
        pipeWrite_(pipeWrite),
        previous_(std::move(previous)),
        parser_(describedKeys()) {
    // NO_COLOR set to anything but nothing asks every program for text without colour: the
    // screens are then drawn as on a terminal that has none, light on dark or reversed.
    const char* noColour = std::getenv("NO_COLOR");
    const bool colourWanted = noColour == nullptr || *noColour == '\0';
    if (colourWanted && has_colors() && start_color() == OK) {
      if (COLORS >= 16 && COLOR_PAIRS > 256) {
        depth_ = ColourDepth::Sixteen;
        for (int fg = 0; fg < 16; ++fg) {
          for (int bg = 0; bg < 16; ++bg)
            init_extended_pair(1 + fg * 16 + bg, cursesColour(fg), cursesColour(bg));
        }
      } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        depth_ = ColourDepth::Eight;
        for (int fg = 0; fg < 8; ++fg) {
          for (int bg = 0; bg < 8; ++bg) {
            if (fg * 8 + bg != 0)
              init_pair(static_cast<short>(fg * 8 + bg), cursesColour(fg), cursesColour(bg));
          }
        }
      }
    }
  }
  ~TerminalDisplay() override { restore(); }

  void present(const ScreenView& screen) override {
    if (screen_ == nullptr) return;
    const CellGrid grid = screen.mode == ScreenMode::TextScreen
                              ? textScreenCells(*screen.text)
                              : graphicsScreenCells(*screen.graphics);
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
      wide_[i] = codePointsOf(grid.cells[i].text);
      foreground_[i] = grid.cells[i].foreground;
      background_[i] = grid.cells[i].background;
    }
    const bool text = screen.mode == ScreenMode::TextScreen;
    cursorShown_ = text && screen.text->cursorVisible;
    cursorRow_ = text ? screen.text->cursorRow : 1;
    cursorColumn_ = text ? screen.text->cursorColumn : 1;
    border_ = text ? screen.text->border & 15 : colour::kBlack;
    presented_ = true;
    draw();
  }

  KeyPress waitKey() override {
    for (;;) {
      if (!pending_.empty()) return take();
      handleSignals();
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {pipeRead_, POLLIN, 0}};
      const int ready = ::poll(fds, 2, parser_.waiting() ? kSequenceWaitMs : -1);
      if (ready < 0) {
        if (errno == EINTR) continue;
        throw ProgramExit(ExitReason::WindowClosed);
      }
      if (ready == 0) {
        queue(parser_.finish());
        continue;
      }
      if (fds[0].revents != 0) readInput();
    }
  }

  KeyPress pollKey() override {
    handleSignals();
    if (pending_.empty()) {
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (::poll(&input, 1, 0) > 0) {
        readInput();
      } else if (parser_.waiting() && millisecondsSince(lastInput_) >= kSequenceWaitMs) {
        queue(parser_.finish());
      }
    }
    return pending_.empty() ? KeyPress{} : take();
  }

  void restore() override {
    if (screen_ == nullptr) return;
    curs_set(1);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    signalPipeWrite = -1;
    for (std::size_t i = 0; i < previous_.size(); ++i)
      sigaction(kHandledSignals[i], &previous_[i], nullptr);
    ::close(pipeRead_);
    ::close(pipeWrite_);
  }

 private:
  static long millisecondsSince(std::chrono::steady_clock::time_point then) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - then)
                                 .count());
  }

  KeyPress take() {
    KeyPress key = pending_.front();
    pending_.pop_front();
    return key;
  }

  // While the notice of a too small terminal hides the screen, keys are not acted on: the
  // user cannot see what they would do.
  void queue(const std::vector<KeyPress>& keys) {
    if (!tooSmall_) pending_.insert(pending_.end(), keys.begin(), keys.end());
  }

  void readInput() {
    char bytes[256];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // End of input or a read error: the terminal has gone away.
    if (count <= 0) throw ProgramExit(ExitReason::WindowClosed);
    lastInput_ = std::chrono::steady_clock::now();
    queue(parser_.feed(std::string_view(bytes, static_cast<std::size_t>(count))));
  }

  // A terminating signal ends the run (files are closed on the way out); a resize redraws.
  void handleSignals() {
    unsigned char numbers[32];
    for (;;) {
      pollfd signals{pipeRead_, POLLIN, 0};
      if (::poll(&signals, 1, 0) <= 0) return;
      const ssize_t count = ::read(pipeRead_, numbers, sizeof numbers);
      if (count <= 0) return;
      bool resized = false;
      for (ssize_t i = 0; i < count; ++i) {
        if (numbers[i] == SIGWINCH) {
          resized = true;
        } else {
          throw ProgramExit(ExitReason::Signal, numbers[i]);
        }
      }
      if (resized) resize();
    }
  }

  void resize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      resize_term(size.ws_row, size.ws_col);
    }
    clearok(curscr, TRUE);
    draw();
  }

  void put(int y, int x, const wchar_t* text, int foreground, int background) {
    attr_t attributes = A_NORMAL;
    int pair = 0;
    switch (depth_) {
      case ColourDepth::Sixteen:
        pair = 1 + foreground * 16 + background;
        break;
      case ColourDepth::Eight:
        pair = (foreground & 7) * 8 + (background & 7);
        if (pair == 0) pair = colour::kLightGrey * 8;  // black on black shows nothing either way
        if (foreground >= 8) attributes |= A_BOLD;
        break;
      case ColourDepth::None:
        if (luminance(background) > luminance(foreground)) attributes |= A_REVERSE;
        break;
    }
    cchar_t cell{};
    setcchar(&cell, text, attributes, static_cast<short>(pair > 32767 ? 0 : pair), &pair);
    mvadd_wch(y, x, &cell);
  }

  void draw() {
    if (screen_ == nullptr || !presented_) return;
    int rows = 0, columns = 0;
    getmaxyx(stdscr, rows, columns);
    const wchar_t blank[] = {L' ', L'\0'};
    tooSmall_ = rows < CellGrid::kRows || columns < CellGrid::kColumns;
    if (tooSmall_) {
      pending_.clear();
      erase();
      const std::string notice =
          "Quillow needs a terminal of at least 80 x 25 characters; this one has " +
          std::to_string(columns) + " x " + std::to_string(rows) + ". Please make it larger.";
      // Word by word, as many to a line as fit.
      std::istringstream words(notice);
      std::string line, word;
      int y = 0;
      while (words >> word && y < rows) {
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
          mvaddnstr(y++, 0, line.c_str(), columns);
          line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
      }
      if (!line.empty() && y < rows) mvaddnstr(y, 0, line.c_str(), columns);
      curs_set(0);
      wnoutrefresh(stdscr);
      doupdate();
      return;
    }
    const int top = (rows - CellGrid::kRows) / 2;
    const int left = (columns - CellGrid::kColumns) / 2;
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) {
        if (y >= top && y < top + CellGrid::kRows && x >= left && x < left + CellGrid::kColumns)
          continue;
        put(y, x, blank, 7, border_);
      }
    }
    for (int row = 0; row < CellGrid::kRows; ++row) {
      for (int column = 0; column < CellGrid::kColumns; ++column) {
        const std::size_t i = static_cast<std::size_t>(row * CellGrid::kColumns + column);
        wchar_t text[4] = {};
        for (std::size_t k = 0; k < wide_[i].size() && k < 3; ++k)
          text[k] = static_cast<wchar_t>(wide_[i][k]);
        put(top + row, left + column, text, foreground_[i], background_[i]);
      }
    }
    if (cursorShown_) {
      curs_set(1);
      move(top + cursorRow_ - 1, left + cursorColumn_ - 1);
    } else {
      curs_set(0);
    }
    wnoutrefresh(stdscr);
    doupdate();
  }

  SCREEN* screen_ = nullptr;
  int pipeRead_ = -1;
  int pipeWrite_ = -1;
  std::vector<struct sigaction> previous_;
  TerminalKeyParser parser_;
  std::deque<KeyPress> pending_;
  std::chrono::steady_clock::time_point lastInput_{};
  ColourDepth depth_ = ColourDepth::None;
  std::array<std::u32string, CellGrid::kRows * CellGrid::kColumns> wide_{};
  std::array<std::uint8_t, CellGrid::kRows * CellGrid::kColumns> foreground_{};
  std::array<std::uint8_t, CellGrid::kRows * CellGrid::kColumns> background_{};
  bool cursorShown_ = false;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int border_ = 0;
  bool presented_ = false;
  bool tooSmall_ = false;
};

bool utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::unique_ptr<Display> openTerminalDisplay(std::string& why) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    why = "standard input and output are not a terminal";
    return nullptr;
  }
  // Settled before anything is drawn or read: a terminal that cannot place the cursor would
  // show scattered pieces of the screens while the keys still act.
  if (!terminalTypeCanShowScreens(why)) return nullptr;
  std::setlocale(LC_ALL, "");
  // The Cyrillic letters and the box characters need UTF-8; a terminal that runs under the
  // plain C locale is taken to understand it.
  if (!utf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
  int pipeEnds[2] = {-1, -1};
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    why = std::string("no signal pipe: ") + std::strerror(errno);
    return nullptr;
  }
  // Installed before curses starts, so that curses keeps its hands off these signals (it still
  // handles Ctrl+Z: it puts the terminal back, stops, and redraws on fg).
  signalPipeWrite = pipeEnds[1];
  std::vector<struct sigaction> previous(std::size(kHandledSignals));
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (std::size_t i = 0; i < previous.size(); ++i)
    sigaction(kHandledSignals[i], &action, &previous[i]);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    why = unknownTerminalReason();
    signalPipeWrite = -1;
    for (std::size_t i = 0; i < previous.size(); ++i)
      sigaction(kHandledSignals[i], &previous[i], nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return nullptr;
  }
  set_term(screen);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);  // the cursor keys in application mode, as the terminal describes them
  set_escdelay(0);
  typeahead(-1);  // one update is written whole, without looking for input in between
  // Ctrl+S and Ctrl+Q are keys, not flow control.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= static_cast<tcflag_t>(~IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  return std::make_unique<TerminalDisplay>(screen, pipeEnds[0], pipeEnds[1], std::move(previous));
}

}  // namespace quillow
