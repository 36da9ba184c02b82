// Opening the window where there is no display: a clear reason, never an invisible window.
#include "frontends/sdl_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "frontends/no_window.h"

namespace quillow {
namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvironmentOverride {
 public:
  // A null value removes the variable, which is a different state from setting it to an empty
  // string. Each call adds an entry to saved_, even for a name that was set before.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string before setenv runs, since a later change to the
    // environment may invalidate the pointer from getenv. nullopt records that the variable was
    // unset, so the destructor removes it again instead of leaving it empty.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentOverride() {
    // Undoing in reverse order matters when one name is set twice: with A=1 changed to 2 and then
    // to 3, the saved values are 1 and 2, and going backwards ends on 1.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SdlDisplay, NoDisplayGivesAReasonInsteadOfAWindowNobodySees) {
  struct Case {
    const char* display;
    const char* reasonContains;
  };
  const Case cases[] = {{nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"}, {":987", ":987"}};
  for (const Case& c : cases) {
    // Declared inside the loop, so the destructor restores the environment before the next case
    // saves its own values.
    EnvironmentOverride environment;
    environment.set("DISPLAY", c.display);
    environment.set("WAYLAND_DISPLAY", nullptr);
    // SDL reads this variable to pick its video driver. A value inherited from the caller, such as
    // "dummy", could let the open succeed without any display.
    environment.set("SDL_VIDEODRIVER", nullptr);
    std::string why;
    const std::unique_ptr<Display> display = openSdlDisplay(why);
    EXPECT_EQ(display, nullptr) << (c.display ? c.display : "(unset)");
    EXPECT_NE(why.find(c.reasonContains), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  }
}

// The reason names the variables a user can look at, both of them, in every case.
TEST(SdlDisplay, TheReasonNamesBothDisplayVariables) {
  // Empty variables count as unset in the second case, and in the last one the forced text
  // replaces the whole sentence even though DISPLAY is given.
  const struct {
    const char* x11;
    const char* wayland;
    const char* forced;
    const char* reason;
  } cases[] = {
      {nullptr, nullptr, nullptr, "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {"", "", nullptr, "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {":5", nullptr, nullptr,
       "the display :5 (DISPLAY) cannot be opened, and WAYLAND_DISPLAY is not set"},
      {nullptr, "wayland-0", nullptr,
       "the Wayland display wayland-0 (WAYLAND_DISPLAY) cannot be opened, and DISPLAY is not set"},
      {":5", "wayland-1", nullptr,
       "neither the display :5 (DISPLAY) nor the Wayland display wayland-1 (WAYLAND_DISPLAY) can "
       "be opened"},
      {":5", nullptr, "x11 not available", "x11 not available"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(noWindowReason(c.x11, c.wayland, c.forced), c.reason);
  }
}

}  // namespace
}  // namespace quillow
