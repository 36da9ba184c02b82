// A failed start told where someone sees it: with standard error going nowhere a person reads
// and a display there, the same line shows in SDL's message box (the real box, under a private
// X server, its text noted by a preloaded stand-in), whichever failure it is; with standard
// error on a terminal, no box. And the choice itself as a table.
#include "frontends/startup_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "case_names.h"
#include "console/version.h"
#include "harness.h"
#include "window_program.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct BoxChoiceCase {
  const char* name;
  bool terminal;
  const char* x11;
  const char* wayland;
  bool box;
};

class FailureNeedsMessageBox : public ::testing::TestWithParam<BoxChoiceCase> {};

TEST_P(FailureNeedsMessageBox, OnlyWhenStandardErrorIsNoTerminalAndADisplayIsThere) {
  const BoxChoiceCase& c = GetParam();
  EXPECT_EQ(failureNeedsMessageBox(c.terminal, c.x11, c.wayland), c.box);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FailureNeedsMessageBox,
    ::testing::Values(BoxChoiceCase{"FromTheMenuOnX", false, ":0", nullptr, true},
                      BoxChoiceCase{"FromTheMenuOnWayland", false, nullptr, "wayland-0", true},
                      BoxChoiceCase{"FromAShellOnX", true, ":0", nullptr, false},
                      BoxChoiceCase{"FromAShellOnWayland", true, "", "wayland-0", false},
                      BoxChoiceCase{"NoDisplay", false, nullptr, nullptr, false},
                      BoxChoiceCase{"EmptyDisplays", false, "", "", false}),
    caseName<BoxChoiceCase>);

// The program started with its standard error on the given descriptor and the message box
// stand-in preloaded, noting in `note`.
pid_t startWithNote(const std::string& binary, const fs::path& folder, const std::string& display,
                    const std::vector<std::string>& arguments, int errors, const fs::path& note) {
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions =
      std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("LD_PRELOAD", QUILLOW_MESSAGE_BOX_SHIM, 1);
    ::setenv("QUILLOW_MESSAGE_BOX_NOTE", note.c_str(), 1);
    // The sanitizers' run-time must otherwise be the first library of the process.
    ::setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    const int quiet = ::open("/dev/null", O_RDWR);
    ::dup2(quiet, 0);
    ::dup2(quiet, 1);
    ::dup2(errors, 2);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

// How a start fails: the program (the built one, or a copy of it with no blank1.rus beside it,
// which fails when Enter on the title screen asks for the Russian letters: a screen names the
// folders looked in and Esc ends it) and its arguments, in an empty lists folder.
struct FailureCase {
  const char* name;
  bool withoutLetterPictures;
  std::vector<std::string> arguments;  // "@" stands for the lists folder
  const char* lineStart;
};

class StartupFailureBox : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailureBox, ShowsTheLineOfStandardErrorInSdlsMessageBox) {
  const FailureCase& c = GetParam();
  const std::string xvfb = xsession::findXvfb();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  if (c.withoutLetterPictures && fs::exists(fs::path(QUILLOW_INSTALLED_DATA_DIR) / "blank1.rus")) {
    GTEST_SKIP() << "an installed blank1.rus in " << QUILLOW_INSTALLED_DATA_DIR
                 << " would be found";
  }
  xsession::XvfbServer server;
  std::string why;
  ASSERT_TRUE(server.start(xvfb, 1280, 1024, why)) << why;
  xsession::XClient client;
  ASSERT_TRUE(client.open(server.displayName()));
  client.passOverErrors();

  TempFolder folder;
  TempFolder logs;
  std::string binary = QUILLOW_BINARY;
  if (c.withoutLetterPictures) {
    fs::copy_file(binary, logs.path() / "quillow");
    binary = (logs.path() / "quillow").string();
  }
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) {
    arguments.push_back(argument == "@" ? (folder.path() / "gone").string() : argument);
  }
  const int errors = ::open((logs.path() / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(errors, 0);
  const pid_t pid = startWithNote(binary, folder.path(), server.displayName(), arguments, errors,
                                  logs.path() / "note");
  ::close(errors);
  ASSERT_GT(pid, 0);

  if (c.withoutLetterPictures) {
    const unsigned long window = client.waitForWindow(kProgramTitle, 15s);
    ASSERT_NE(window, 0u) << "no window; standard error: " << logs.read("errors");
    ASSERT_TRUE(client.typeKey(window, "Return"));
    ASSERT_TRUE(client.typeKey(window, "Escape"));
  }
  // The box is up and the program waits for it; Enter dismisses it and the program ends.
  const unsigned long box = client.waitForWindow("Quillow", 15s);
  if (box == 0) {
    waitForExit(pid, 0ms);
    FAIL() << "no message box came; standard error: " << logs.read("errors");
  }
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the program did not wait for the box";
  ASSERT_TRUE(client.typeKey(box, "Return"));
  EXPECT_EQ(waitForExit(pid, 10s), 1);

  const std::string line = logs.read("errors");
  EXPECT_EQ(line.rfind(c.lineStart, 0), 0u) << line;
  ASSERT_TRUE(line.ends_with("\n")) << line;
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
  EXPECT_EQ(logs.read("note"), "Quillow\n" + line);
  EXPECT_TRUE(folder.names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailureBox,
    ::testing::Values(FailureCase{"NoLetterPictureFile", true, {}, "Quillow cannot start: "},
                      FailureCase{"ListsFolderUnusable",
                                  false,
                                  {"--lists", "@"},
                                  "Quillow cannot use the lists folder: "},
                      FailureCase{"TerminalAskedForWithNone",
                                  false,
                                  {"--terminal"},
                                  "Quillow cannot use the terminal ("}),
    caseName<FailureCase>);

// Started from a shell, standard error is the terminal: the line goes there and no box comes.
TEST(StartupFailureBox, NoBoxWhenStandardErrorIsATerminal) {
  const std::string xvfb = xsession::findXvfb();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  xsession::XvfbServer server;
  std::string why;
  ASSERT_TRUE(server.start(xvfb, 1280, 1024, why)) << why;
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const int side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
  ASSERT_GE(side, 0);

  TempFolder folder;
  TempFolder logs;
  const pid_t pid =
      startWithNote(QUILLOW_BINARY, folder.path(), server.displayName(),
                    {"--lists", (folder.path() / "gone").string()}, side, logs.path() / "note");
  ::close(side);
  EXPECT_EQ(waitForExit(pid, 10s), 1);
  char shown[512] = {};
  const ssize_t length = ::read(terminal, shown, sizeof shown - 1);
  ::close(terminal);
  EXPECT_GT(length, 0);
  EXPECT_EQ(std::string(shown).rfind("Quillow cannot use the lists folder: ", 0), 0u) << shown;
  EXPECT_FALSE(logs.exists("note")) << logs.read("note");
}

}  // namespace
}  // namespace quillow::testing
