// The real window read back as the program's graphics screen, and a simulated user who takes
// tests in it: the tester's TestUser, answering through XTest from what the window shows.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/graphics_screen.h"
#include "tester_harness.h"
#include "window_program.h"

namespace quillow::testing {

// The window's frame as graphics attributes (the palette's first match for each colour, the
// background first), or nothing when the window has no frame size yet.
std::optional<GraphicsScreen> graphicsOfWindow(const xsession::WindowPicture& window);

// A key script (as the headless runs take) as XTest strokes.
std::vector<xsession::KeyStroke> strokesOf(const std::string& script);

// Types `script` into the program's window, a key at a time with a short pause between; false
// and `why` when a key cannot be typed.
bool typeScript(WindowProgram& program, const std::string& script, std::string& why);

// Lets `user` answer what the window shows, once per new picture ("" from the user: a picture
// to wait past), until `finished` holds, or `timeout` passes (false and `why`).
bool runUserInWindow(WindowProgram& program, TestUser& user, const std::function<bool()>& finished,
                     std::chrono::seconds timeout, std::string& why);

}  // namespace quillow::testing
