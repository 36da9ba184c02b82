// Opening the window where there is no display: a clear reason, never an invisible window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "frontends/sdl_display.h"

namespace quillow {
namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvironmentOverride {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentOverride() {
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
  const Case cases[] = {{nullptr, "DISPLAY is not set"}, {":987", ":987"}};
  for (const Case& c : cases) {
    EnvironmentOverride environment;
    environment.set("DISPLAY", c.display);
    environment.set("WAYLAND_DISPLAY", nullptr);
    environment.set("SDL_VIDEODRIVER", nullptr);
    std::string why;
    const std::unique_ptr<Display> display = openSdlDisplay(why);
    EXPECT_EQ(display, nullptr) << (c.display ? c.display : "(unset)");
    EXPECT_NE(why.find(c.reasonContains), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace quillow
