// The window's own key: Alt+Enter asks for full screen and gives the screens no key press;
// every other Enter still does.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "frontends/sdl_keys.h"

namespace quillow {
namespace {

// The event starts zeroed and gets a scancode but no keysym.sym, so the cases below describe a key
// by its scancode, modifiers and repeat flag alone.
SDL_Event keyDown(SDL_Scancode code, Uint16 modifiers, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = code;
  event.key.keysym.mod = modifiers;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

TEST(WindowKeyReader, AltEnterIsTheWindowsAndOtherEntersAreTheScreens) {
  struct Case {
    const char* name;
    SDL_Event event;
    WindowCommand command;
    std::string keyBytes;  // what the screens get, "" for nothing
  };
  // A repeat of Alt+Enter yields neither a command nor a key, so holding the keys toggles once.
  // Adding Ctrl turns the press back into a key for the screens. Extended keys are a zero byte
  // followed by a code, and their strings need the explicit length 2 because a plain literal would
  // end at that zero.
  const Case cases[] = {
      {"Alt+Enter", keyDown(SDL_SCANCODE_RETURN, KMOD_LALT), WindowCommand::ToggleFullScreen, ""},
      {"right Alt+keypad Enter", keyDown(SDL_SCANCODE_KP_ENTER, KMOD_RALT),
       WindowCommand::ToggleFullScreen, ""},
      {"Shift+Alt+Enter", keyDown(SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LSHIFT),
       WindowCommand::ToggleFullScreen, ""},
      {"Alt+Enter held: its repeats", keyDown(SDL_SCANCODE_RETURN, KMOD_LALT, true),
       WindowCommand::None, ""},
      {"Enter", keyDown(SDL_SCANCODE_RETURN, KMOD_NONE), WindowCommand::None, "\r"},
      {"keypad Enter", keyDown(SDL_SCANCODE_KP_ENTER, KMOD_NONE), WindowCommand::None, "\r"},
      {"Ctrl+Alt+Enter", keyDown(SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LCTRL), WindowCommand::None,
       std::string("\0\x1c", 2)},
      {"Alt+E", keyDown(SDL_SCANCODE_E, KMOD_LALT), WindowCommand::None, std::string("\0\x12", 2)},
  };
  for (const Case& c : cases) {
    // A fresh reader for each case keeps one press from influencing the next.
    WindowKeyReader reader;
    std::deque<KeyPress> out;
    EXPECT_EQ(reader.handle(c.event, out), c.command) << c.name;
    const std::string got = out.empty() ? "" : out.front().bytes;
    EXPECT_EQ(got, c.keyBytes) << c.name;
    // The comparison above looks at the front key alone; this makes sure that no second key is
    // queued behind it.
    EXPECT_LE(out.size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace quillow
