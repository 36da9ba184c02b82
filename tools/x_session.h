// A private X server (Xvfb) and a client connection to it, for tests and measurements of the
// window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillow::xsession {

// The full path of a program found on PATH, else "".
std::string findProgram(const std::string& name);
// The full path of Xvfb when it is installed, else "".
std::string findXvfb();

// An Xvfb server on a free display number, stopped again on destruction.
class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts the server with one screen of width x height at 24 bits; false and `why` on failure.
  bool start(const std::string& xvfbPath, int width, int height, std::string& why);
  const std::string& displayName() const { return display_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// One key typed through XTest: an X key name ("F3", "KP_1", "Num_Lock") or one printable
// character as it stands (the key that types it, with Shift where the keymap needs it), and
// the modifiers held down with it.
struct KeyStroke {
  enum class Action { Type, PressOnly, ReleaseOnly };
  std::string key;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  Action action = Action::Type;  // a key held across strokes is pressed and let go on its own
};

struct WindowPicture {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// A client connection to an X server.
class XClient {
 public:
  XClient() = default;
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool open(const std::string& displayName);
  // The mapped window with this title, at the top or inside a window manager's frame; or 0.
  unsigned long findViewableWindow(const std::string& title);
  // Waits up to `timeout` for such a window; 0 when none came.
  unsigned long waitForWindow(const std::string& title, std::chrono::milliseconds timeout);
  // The window's contents (a part of it when width and height are given).
  std::optional<WindowPicture> grab(unsigned long window, int x = 0, int y = 0, int width = 0,
                                    int height = 0);
  // Gives the window the keyboard focus and types the key through the XTest extension.
  bool typeKey(unsigned long window, const std::string& keysymName);
  // Types the strokes one after the other with no pause at all, each key pressed before the
  // one before it is let go, as in a fast typist's rollover; false and `why` for a key the
  // keymap does not have.
  bool typeStrokes(unsigned long window, const std::vector<KeyStroke>& strokes, std::string& why);
  // The same, to whatever has the focus now (nothing, after focusAway).
  bool typeStrokesWhereFocused(const std::vector<KeyStroke>& strokes, std::string& why);
  // Takes the keyboard focus from every window, as a click on another program would.
  void focusAway();
  // From now on an X error (a request on a window that has just gone) is passed over instead
  // of ending this process: for drivers of a program that may quit at any moment.
  void passOverErrors();
  // Types the character on a key code that no physical key has, bound to it for the purpose,
  // as on-screen keyboards and remote desktops do; false when no key code is free.
  bool typeOnSpareKeyCode(unsigned long window, const std::string& keysymName);
  bool hasXTest();
  // Asks for a new size, as a user dragging the window's edge would.
  void resizeWindow(unsigned long window, int width, int height);
  // True when a window manager that follows the desktop conventions runs on the server.
  bool hasWindowManager();
  // True when a window of this client's, mapped now, is taken into a frame of the window
  // manager's within the time: proof that the manager has finished starting and handles new
  // windows (one that has just put up its check may still drop a window mapped meanwhile).
  bool windowManagerFramesNewWindows(std::chrono::milliseconds timeout);
  // The window's size now, or 0 x 0 when it cannot be read.
  std::pair<int, int> windowSize(unsigned long window);
  // The first icon the window gives the window manager (_NET_WM_ICON), as a picture at 0, 0 of
  // 0xAARRGGBB pixels; nothing when it has none.
  std::optional<WindowPicture> windowIcon(unsigned long window);

 private:
  void* display_ = nullptr;  // Display*, kept opaque so that users need no X11 headers
};

// A window manager (openbox) on a display: full screen and the size hints of windows work as on
// a desktop. Stopped on destruction.
class WindowManager {
 public:
  WindowManager() = default;
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Starts it and waits until it manages the display; false and `why` on failure.
  bool start(const std::string& displayName, XClient& client, std::string& why);

 private:
  pid_t pid_ = -1;
};

}  // namespace quillow::xsession
