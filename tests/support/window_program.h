// The real program in a window of a private X server, for the tests of the window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "x_session.h"

namespace quillow::testing {

// Starts the real program in `folder` on the given X display, with these variables added to
// its environment and these arguments; its output goes to `log`.
pid_t startQuillow(const std::filesystem::path& folder, const std::string& display,
                   const std::filesystem::path& log,
                   const std::vector<std::pair<std::string, std::string>>& environment = {},
                   const std::vector<std::string>& arguments = {});

// The exit status, or -1 when the program had not ended within the time (it is then killed).
int waitForExit(pid_t pid, std::chrono::milliseconds timeout);

// The screen of the private X server, and whether a window manager runs on it.
struct XSetup {
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool windowManager = false;
  const char* keyboardLayout = "";  // set with setxkbmap before the program starts ("de"); "": US
};

// An Xvfb server, a client of it and the program's window on it, in a folder of the caller's.
class WindowProgram {
 public:
  explicit WindowProgram(std::filesystem::path folder, XSetup setup = {});
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  // Starts it all and waits for the window, the program with these variables added to its
  // environment; false and `why` when something did not come up. The window manager, when
  // there is one, is stopped before the server.
  bool start(std::string& why,
             const std::vector<std::pair<std::string, std::string>>& environment = {},
             const std::vector<std::string>& arguments = {});
  xsession::XClient& client() { return client_; }
  const std::string& displayName() const { return server_.displayName(); }
  unsigned long window() const { return window_; }
  pid_t pid() const { return pid_; }
  int waitForExit(std::chrono::milliseconds timeout);
  std::string output() const;

 private:
  std::filesystem::path folder_;
  XSetup setup_;
  std::filesystem::path log_;
  xsession::XvfbServer server_;
  xsession::XClient client_;
  xsession::WindowManager windowManager_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

}  // namespace quillow::testing
