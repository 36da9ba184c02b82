// Reading the real window back into a graphics screen, and driving a TestUser through it.
#include "window_screen.h"

#include <map>
#include <thread>

#include "console/colours.h"
#include "frontends/key_script.h"
#include "window_picture.h"

namespace quillow::testing {

using namespace std::chrono_literals;

// Turns the window's pixels back into a graphics screen, so that the TestUser of the headless runs
// can read the real window, and turns its key scripts into XTest strokes. runUserInWindow is the
// loop that joins them: grab, read back, ask the user, type the answer, and wait for the picture
// to change. It ends when `finished` holds, a key cannot be typed or the time runs out.
std::optional<GraphicsScreen> graphicsOfWindow(const xsession::WindowPicture& window) {
  const FramePlacement place = centredPlacement(window.width, window.height);
  // Below one frame's size the pixel reads further down would leave the window's picture.
  if (window.width < GraphicsScreen::kWidth || window.height < GraphicsScreen::kHeight)
    return std::nullopt;
  // In the graphics screen attribute 0 shows the background, blue in the tester's screens.
  std::map<std::uint32_t, std::uint8_t> attributeOf;
  attributeOf[textColour(colour::kBlue)] = GraphicsScreen::kBackgroundAttribute;
  // emplace leaves an existing colour alone, so blue stays the background attribute, and of
  // attributes sharing a colour the lowest wins.
  for (int a = 0; a < 16; ++a) attributeOf.emplace(textColour(a), static_cast<std::uint8_t>(a));
  GraphicsScreen screen;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      // One pixel stands for its whole scaled block, the top-left one: with left 10 and scale 2, x
      // = 3 is read at 16.
      const int wx = place.left + x * place.scale;
      const int wy = place.top + y * place.scale;
      const std::uint32_t rgb =
          window.pixels[static_cast<std::size_t>(wy * window.width + wx)] & 0xFFFFFF;
      const auto found = attributeOf.find(rgb);
      // A colour outside the palette reads as attribute 0.
      screen.setPixel(x, y, found == attributeOf.end() ? 0 : found->second);
    }
  }
  return screen;
}

std::vector<xsession::KeyStroke> strokesOf(const std::string& script) {
  static const std::map<std::string, std::string> keysymNames = {
      {"\r", "Return"}, {"\x1b", "Escape"}, {"\b", "BackSpace"}};
  std::vector<xsession::KeyStroke> strokes;
  for (const ScriptedKey& scripted : parseKeyScript(script)) {
    const KeyPress& key = scripted.key;
    // A single byte that is not NUL is a plain key; extended keys fall through to their scan code.
    if (key.bytes.size() == 1 && key.bytes[0] != 0) {
      const auto named = keysymNames.find(key.bytes);
      strokes.push_back(
          xsession::KeyStroke{named != keysymNames.end() ? named->second : key.bytes});
      continue;
    }
    // An extended key: F1-F10 (scan codes 59-68), Shift+F1-F10 (84-93), F11 and F12.
    const int scan = key.bytes.size() == 2 ? static_cast<unsigned char>(key.bytes[1]) : 0;
    if (scan >= 59 && scan <= 68) {
      strokes.push_back(xsession::KeyStroke{"F" + std::to_string(scan - 58)});
    } else if (scan >= 84 && scan <= 93) {
      // Scan code 85 gives F2 with Shift, while 60 above gives F2 without.
      strokes.push_back(xsession::KeyStroke{"F" + std::to_string(scan - 83), true});
    } else if (scan == keys::kF11 || scan == keys::kF12) {
      strokes.push_back(xsession::KeyStroke{scan == keys::kF11 ? "F11" : "F12"});
    } else {
      throw std::invalid_argument("no window stroke for this key of " + script);
    }
  }
  return strokes;
}

bool typeScript(WindowProgram& program, const std::string& script, std::string& why) {
  // One key at a time, as a person types: a loader polls for Esc and takes a key typed ahead.
  for (const xsession::KeyStroke& stroke : strokesOf(script)) {
    if (!program.client().typeStrokes(program.window(), {stroke}, why)) return false;
    std::this_thread::sleep_for(80ms);
  }
  return true;
}

bool runUserInWindow(WindowProgram& program, TestUser& user, const std::function<bool()>& finished,
                     std::chrono::seconds timeout, std::string& why) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::uint32_t> answered;
  while (std::chrono::steady_clock::now() < deadline) {
    if (finished()) return true;
    const auto picture = program.client().grab(program.window());
    // A picture already answered is waited out, so one question does not get its keys twice.
    if (!picture || picture->pixels == answered) {
      std::this_thread::sleep_for(20ms);
      continue;
    }
    const auto graphics = graphicsOfWindow(*picture);
    if (!graphics) continue;
    const TextScreen text;
    const ScreenView view{ScreenMode::GraphicsScreen, &text, &*graphics};
    const std::string keys = user(view);
    // `answered` is left as it was, so the same picture goes to the user again after the pause.
    // `finished` is asked once more because the user's call may have changed what it looks at.
    if (keys.empty()) {
      if (finished()) return true;
      std::this_thread::sleep_for(20ms);
      continue;
    }
    // Taken from the picture grabbed before typing, so whatever the keys change on screen counts
    // as new.
    answered = picture->pixels;
    if (!typeScript(program, keys, why)) return false;
  }
  why = "the window's user was still answering when the time ran out; it last saw:";
  // A fresh grab, so the report shows the window as it stands at the timeout.
  if (const auto picture = program.client().grab(program.window())) {
    if (const auto graphics = graphicsOfWindow(*picture)) {
      const TextScreen text;
      const ScreenView view{ScreenMode::GraphicsScreen, &text, &*graphics};
      for (int row = 1; row <= 25; ++row) why += "\n" + cellsAt(view, row, 1, 80);
    }
    why += "\nwindow " + std::to_string(picture->width) + " x " + std::to_string(picture->height);
  }
  return false;
}

}  // namespace quillow::testing
