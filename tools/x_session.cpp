// Xvfb start-up, window look-up, window pictures and XTest key presses.
#include "x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace quillow::xsession {

namespace {

Display* asDisplay(void* p) { return static_cast<Display*>(p); }

// Xlib ignores what an error handler returns. Coming back at all is what matters, as the default
// handler prints the error and ends the process.
int passOver(Display*, XErrorEvent*) { return 0; }

// While it lives, the X errors of this client's requests are passed over: for requests about
// windows that may go away at any moment. The requests before it and within it are answered
// first, so each error lands on the handler it belongs to.
class ErrorsPassedOver {
 public:
  explicit ErrorsPassedOver(Display* display) : display_(display) {
    XSync(display_, False);
    // Xlib keeps one error handler for the whole process, not one per display, so objects of this
    // class must end in the reverse order of their making.
    previous_ = XSetErrorHandler(passOver);
  }
  ~ErrorsPassedOver() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  // A copy would put the previous handler back a second time, at a moment of its own.
  ErrorsPassedOver(const ErrorsPassedOver&) = delete;
  ErrorsPassedOver& operator=(const ErrorsPassedOver&) = delete;

 private:
  Display* display_ = nullptr;
  XErrorHandler previous_ = nullptr;
};

// The number of zero bits below the lowest set bit: 0xff0000 gives 16, 0xff00 gives 8, 0xff gives
// 0. An empty mask gives 0, where the loop would otherwise never end.
int shiftOf(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

std::string findXvfb() { return findProgram("Xvfb"); }

// Folders are tried in order and the first hit wins. An empty entry stands for the current
// directory: "/a::/b" tries /a, then ".", then /b.
std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // `<=` lets a trailing colon count as a last, empty entry: for "/bin:" the final round starts at
  // 5, the length of the string.
  while (start <= folders.size()) {
    const std::size_t end = folders.find(':', start);
    const std::string folder =
        folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

namespace {

// Ends a child of the session's and waits for it.
void stopChild(pid_t pid) {
  // A pid of -1, as when nothing was started or fork failed, must not reach kill, which would
  // signal every process this user may signal; 0 would mean the whole process group.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // Waiting collects the child, so no zombie stays behind, and it holds up the owner's destructor
  // until the child has really ended.
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// In a forked child: standard input, output and error on /dev/null.
void silenceStandardFiles() {
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
  }
}

}  // namespace

// Clients of this server should be closed before it: Xlib by default ends the process when a
// connection breaks.
XvfbServer::~XvfbServer() { stopChild(pid_); }

// Xvfb picks the display number itself and writes it, with a newline, into the pipe named by
// -displayfd; "99\n" becomes ":99". After a failure past the fork, pid_ still names the child, so
// the destructor stops it. Call it once per object, since a second call would overwrite the pid of
// the first server.
bool XvfbServer::start(const std::string& xvfbPath, int width, int height, std::string& why) {
  int fds[2];
  if (::pipe(fds) != 0) {
    why = "cannot make a pipe";
    return false;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The write end keeps its number across fork and exec, so its number as text means the same pipe
  // to Xvfb.
  const std::string fd = std::to_string(fds[1]);
  pid_ = ::fork();
  if (pid_ < 0) {
    why = "cannot fork";
    return false;
  }
  if (pid_ == 0) {
    ::close(fds[0]);
    silenceStandardFiles();
    ::execl(xvfbPath.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string number;
  pollfd waiting{fds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    // The short wait brings the loop back to its deadline check five times a second; a poll
    // interrupted by a signal is simply tried again.
    if (::poll(&waiting, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
    // The parent has closed its own write end, so a child that dies or cannot be executed shows up
    // here as end of file at once, not after the full 20 seconds.
    if (got <= 0) break;
    // The number may come in pieces, so only the newline says it is whole; "1" followed by "2\n"
    // is display 12.
    number.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    why = "Xvfb did not report a display number";
    return false;
  }
  display_ = ":" + number.substr(0, number.find('\n'));
  return true;
}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(asDisplay(display_));
}

// The methods that talk to the server hand display_ to Xlib unchecked, so call them only after
// this has returned true.
bool XClient::open(const std::string& displayName) {
  display_ = XOpenDisplay(displayName.c_str());
  return display_ != nullptr;
}

namespace {

// The mapped window with this title among `parent` and the windows under it, `depth` levels down.
Window findTitled(Display* display, Window parent, const std::string& title, int depth) {
  Window rootReturn = 0, parentReturn = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &rootReturn, &parentReturn, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    // The name's bytes as they stand, in whichever encoding (STRING or UTF8_STRING) it is kept.
    XTextProperty name{};
    if (XGetWMName(display, children[i], &name) != 0 && name.value != nullptr) {
      // The match is exact, byte for byte. IsViewable also asks that the ancestors are mapped, so
      // a window inside a hidden frame does not count.
      XWindowAttributes attributes;
      if (name.format == 8 &&
          title == std::string(reinterpret_cast<const char*>(name.value), name.nitems) &&
          XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(name.value);
    }
    // Each child is tested before its own children. A depth of 2 from the root covers top-level
    // windows and two levels inside them.
    if (found == 0 && depth > 0) found = findTitled(display, children[i], title, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

unsigned long XClient::findViewableWindow(const std::string& title) {
  Display* display = asDisplay(display_);
  // A window manager puts each window into a frame of its own, one or two levels down. A window
  // that goes away during the walk is an X error that only means it is not the one.
  const ErrorsPassedOver passed(display);
  return findTitled(display, DefaultRootWindow(display), title, 2);
}

// The deadline is checked after the look, so even a timeout of zero looks once.
unsigned long XClient::waitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const unsigned long window = findViewableWindow(title);
    if (window != 0 || std::chrono::steady_clock::now() >= deadline) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// x and y count from the window's own corner, while the picture's x and y are the window's place
// in its parent, which is the frame under a window manager. A caller that gives x or y should give
// sizes too: the defaults are the full width and height, and a rectangle reaching past the window
// makes the grab fail.
std::optional<WindowPicture> XClient::grab(unsigned long window, int x, int y, int width,
                                           int height) {
  Display* display = asDisplay(display_);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
  WindowPicture picture;
  picture.x = attributes.x;
  picture.y = attributes.y;
  picture.width = width > 0 ? width : attributes.width;
  picture.height = height > 0 ? height : attributes.height;
  // A window that changes size or leaves the screen between the two requests makes the grab
  // fail with an X error, which is a missed picture, not the end of the client.
  XImage* image = nullptr;
  {
    const ErrorsPassedOver passed(display);
    image = XGetImage(display, window, x, y, static_cast<unsigned>(picture.width),
                      static_cast<unsigned>(picture.height), AllPlanes, ZPixmap);
  }
  if (image == nullptr) return std::nullopt;
  // The channels are found through the image's own masks, so their order on the server does not
  // matter. With a red mask of 0xff0000, the pixel 0x336699 gives 0x330000 >> 16 = 0x33.
  const int redShift = shiftOf(image->red_mask), greenShift = shiftOf(image->green_mask),
            blueShift = shiftOf(image->blue_mask);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.width; ++column) {
      // XGetPixel allows for the image's byte order and row padding, which direct reads of its
      // data would have to handle.
      const unsigned long p = XGetPixel(image, column, row);
      const std::uint32_t red = (p & image->red_mask) >> redShift;
      const std::uint32_t green = (p & image->green_mask) >> greenShift;
      const std::uint32_t blue = (p & image->blue_mask) >> blueShift;
      picture.pixels[static_cast<std::size_t>(row) * picture.width + column] =
          (red << 16) | (green << 8) | blue;
    }
  }
  XDestroyImage(image);
  return picture;
}

// The typing methods do not check for the extension themselves, so ask here first.
bool XClient::hasXTest() {
  int event = 0, error = 0, major = 0, minor = 0;
  return XTestQueryExtension(asDisplay(display_), &event, &error, &major, &minor) != 0;
}

void XClient::resizeWindow(unsigned long window, int width, int height) {
  XResizeWindow(asDisplay(display_), window, static_cast<unsigned>(width),
                static_cast<unsigned>(height));
  // This waits for the server only. Under a window manager the request is passed on to the
  // manager, so the new size may come later or differ; windowSize tells what it became.
  XSync(asDisplay(display_), False);
}

// A missing property is still a Success, only with no items, so the count decides.
bool XClient::hasWindowManager() {
  Display* display = asDisplay(display_);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool present =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                         &type, &format, &items, &after, &data) == Success &&
      items == 1;
  // Xlib can hand back a buffer even for an empty property, so it is freed whatever the answer.
  if (data != nullptr) XFree(data);
  return present;
}

bool XClient::windowManagerFramesNewWindows(std::chrono::milliseconds timeout) {
  Display* display = asDisplay(display_);
  const Window root = DefaultRootWindow(display);
  const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XMapWindow(display, probe);
  XSync(display, False);
  bool framed = false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!framed && std::chrono::steady_clock::now() < deadline) {
    Window treeRoot = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, probe, &treeRoot, &parent, &children, &count) != 0) {
      // A manager takes a window over by giving it a new parent, so any parent other than the root
      // means it was framed. With no manager the probe stays under the root until the time is up.
      framed = parent != root;
    }
    if (children != nullptr) XFree(children);
    if (!framed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The probe goes in either case, so repeated calls leave no windows behind.
  XDestroyWindow(display, probe);
  XSync(display, False);
  return framed;
}

std::pair<int, int> XClient::windowSize(unsigned long window) {
  XWindowAttributes attributes;
  // A window that is gone also raises an X error, which ends the process under the default
  // handler; after passOverErrors the caller gets the {0, 0}.
  if (XGetWindowAttributes(asDisplay(display_), window, &attributes) == 0) return {0, 0};
  return {attributes.width, attributes.height};
}

std::optional<WindowPicture> XClient::windowIcon(unsigned long window) {
  Display* display = asDisplay(display_);
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, 1048576 of them at most. A 1024 x 1024 icon needs 1048578 with
  // its two sizes, so it comes cut short, fails the count check below and gives no picture.
  if (XGetWindowProperty(display, window, icon, 0, 1L << 20, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) != Success) {
    return std::nullopt;
  }
  // Format 32 comes to the client as longs: width, height, then the pixels, row by row.
  std::optional<WindowPicture> picture;
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  // A 16 x 16 icon needs 2 + 256 = 258 values. More may follow, as the property can hold several
  // icons, and are left unread.
  if (data != nullptr && format == 32 && count >= 2 && count >= 2 + values[0] * values[1]) {
    picture = WindowPicture{0, 0, static_cast<int>(values[0]), static_cast<int>(values[1]), {}};
    for (unsigned long i = 0; i < values[0] * values[1]; ++i) {
      // Where a long has 64 bits, the cast keeps the low 32, which hold the pixel.
      picture->pixels.push_back(static_cast<std::uint32_t>(values[2 + i]));
    }
  }
  if (data != nullptr) XFree(data);
  return picture;
}

WindowManager::~WindowManager() { stopChild(pid_); }

// `client` must be connected to the same display, since its view of the server decides when the
// manager is ready.
bool WindowManager::start(const std::string& displayName, XClient& client, std::string& why) {
  const std::string openbox = findProgram("openbox");
  if (openbox.empty()) {
    why = "openbox is not installed";
    return false;
  }
  pid_ = ::fork();
  if (pid_ < 0) {
    why = "cannot fork";
    return false;
  }
  if (pid_ == 0) {
    silenceStandardFiles();
    ::setenv("DISPLAY", displayName.c_str(), 1);
    ::execl(openbox.c_str(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // A manager still starting can drop a window mapped while it starts, so each probe that is
  // not framed within a second is followed by a new one.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // The property is asked for first because it answers at once, while a probe with no manager to
    // frame it uses up its whole second.
    if (client.hasWindowManager() &&
        client.windowManagerFramesNewWindows(std::chrono::seconds(1))) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  why = "openbox did not come up on " + displayName;
  return false;
}

namespace {

// The key code and Shift level of a key name or a one-character text; code 0 when none.
struct TypedKey {
  // X key codes start at 8, so 0 can never be a real key.
  KeyCode code = 0;
  bool shifted = false;
};

// The main key that types the symbol: the lowest key code with it on its first or its shifted
// level (XKeysymToKeycode may give an extra key, such as a keypad parenthesis, instead).
TypedKey lookUpKey(Display* display, const std::string& name) {
  // A single character is its own key symbol in Latin-1, while XStringToKeysym knows "(" only as
  // "parenleft". The unsigned cast keeps bytes from 0x80 up from turning negative.
  const KeySym symbol = name.size() == 1 ? static_cast<KeySym>(static_cast<unsigned char>(name[0]))
                                         : XStringToKeysym(name.c_str());
  if (symbol == NoSymbol) return {};
  int low = 0, high = 0;
  XDisplayKeycodes(display, &low, &high);
  for (int code = low; code <= high; ++code) {
    for (unsigned level = 0; level < 2; ++level) {
      if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, level) == symbol) {
        // Only a one-character text asks for Shift: on a US keymap "(" gives the 9 key with Shift.
        // A key name found on the second level comes back without it, and the stroke's own flag
        // decides.
        return {static_cast<KeyCode>(code), name.size() == 1 && level == 1};
      }
    }
  }
  return {};
}

}  // namespace

bool XClient::typeStrokes(unsigned long window, const std::vector<KeyStroke>& strokes,
                          std::string& why) {
  // No wait is needed before the keys: the server handles one connection's requests in order, so
  // the focus moves first.
  XSetInputFocus(asDisplay(display_), window, RevertToPointerRoot, CurrentTime);
  return typeStrokesWhereFocused(strokes, why);
}

void XClient::focusAway() {
  // With the focus on None the server discards key events until a focus is set again.
  XSetInputFocus(asDisplay(display_), None, RevertToNone, CurrentTime);
  XSync(asDisplay(display_), False);
}

// This holds for every display of the process and is not undone here. A lost connection goes to a
// separate Xlib handler and is not covered.
void XClient::passOverErrors() { XSetErrorHandler(passOver); }

bool XClient::typeStrokesWhereFocused(const std::vector<KeyStroke>& strokes, std::string& why) {
  Display* display = asDisplay(display_);
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  const KeyCode ctrl = XKeysymToKeycode(display, XK_Control_L);
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  std::vector<TypedKey> keys;
  for (const KeyStroke& stroke : strokes) {
    // All keys are looked up before the first event is sent, so an unknown one fails with nothing
    // typed.
    keys.push_back(lookUpKey(display, stroke.key));
    if (keys.back().code == 0) {
      why = "the keymap has no key for \"" + stroke.key + "\"";
      return false;
    }
  }
  KeyCode held = 0;  // the key still down from the stroke before
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const KeyStroke& stroke = strokes[i];
    if (stroke.action != KeyStroke::Action::Type) {
      // These strokes send one bare event: their modifier flags are not used, and a key pressed
      // this way stays down until a ReleaseOnly stroke.
      XTestFakeKeyEvent(display, keys[i].code, stroke.action == KeyStroke::Action::PressOnly, 0);
      continue;
    }
    const bool shifted = stroke.shift || keys[i].shifted;
    // A key still down cannot be pressed anew, so for "aa" the first a is let go before the second
    // press.
    if (held == keys[i].code) {
      XTestFakeKeyEvent(display, held, False, 0);
      held = 0;
    }
    if (shifted) XTestFakeKeyEvent(display, shift, True, 0);
    if (stroke.ctrl) XTestFakeKeyEvent(display, ctrl, True, 0);
    if (stroke.alt) XTestFakeKeyEvent(display, alt, True, 0);
    XTestFakeKeyEvent(display, keys[i].code, True, 0);
    // The modifiers go up while the key is still down: they count at the press, and must not reach
    // the next stroke.
    if (stroke.alt) XTestFakeKeyEvent(display, alt, False, 0);
    if (stroke.ctrl) XTestFakeKeyEvent(display, ctrl, False, 0);
    if (shifted) XTestFakeKeyEvent(display, shift, False, 0);
    // Letting go of the earlier key only now makes the rollover: "ab" is sent as a down, b down, a
    // up, b up.
    if (held != 0) XTestFakeKeyEvent(display, held, False, 0);
    held = keys[i].code;
  }
  if (held != 0) XTestFakeKeyEvent(display, held, False, 0);
  XSync(display, False);
  return true;
}

bool XClient::typeOnSpareKeyCode(unsigned long window, const std::string& keysymName) {
  Display* display = asDisplay(display_);
  KeySym symbol = XStringToKeysym(keysymName.c_str());
  if (symbol == NoSymbol) return false;
  int low = 0, high = 0, perCode = 0;
  XDisplayKeycodes(display, &low, &high);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
  int spare = 0;
  // Key codes are searched from the top down for one with no symbol on any level. The map holds
  // perCode entries per key code: with low 8 and perCode 7, level 1 of code 10 is entry 2 * 7 + 1
  // = 15.
  for (int code = high; code >= low && spare == 0; --code) {
    bool empty = true;
    for (int level = 0; level < perCode; ++level) {
      if (map[(code - low) * perCode + level] != NoSymbol) empty = false;
    }
    if (empty) spare = code;
  }
  XFree(map);
  if (spare == 0) return false;
  // The symbol goes on both levels, so Shift makes no difference to what is typed.
  KeySym both[2] = {symbol, symbol};
  // The binding stays after the call, so the next call finds this code taken and uses up another.
  XChangeKeyboardMapping(display, spare, 2, both, 1);
  XSync(display, False);
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XTestFakeKeyEvent(display, static_cast<unsigned>(spare), True, 0);
  XTestFakeKeyEvent(display, static_cast<unsigned>(spare), False, 0);
  XSync(display, False);
  return true;
}

// An unknown name or a symbol without a key returns false before the focus moves. Shift is not
// pressed, so the symbol should be on its key's first level.
bool XClient::typeKey(unsigned long window, const std::string& keysymName) {
  Display* display = asDisplay(display_);
  const KeySym symbol = XStringToKeysym(keysymName.c_str());
  if (symbol == NoSymbol) return false;
  const KeyCode code = XKeysymToKeycode(display, symbol);
  if (code == 0) return false;
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  XSync(display, False);
  return true;
}

}  // namespace quillow::xsession
