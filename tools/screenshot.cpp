// Runs Quillow headless in a folder with a key script and writes the last screen as PNG.
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>

#include "app/startup.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"
#include "screen_png.h"

// Queues the key script, runs the program once on a headless display and saves whatever screen is
// left when it returns. Bad arguments or a bad script give status 2, and a PNG that cannot be
// written gives 1.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quillow_screenshot FOLDER KEYS OUTPUT.png\n"
                 "  KEYS is a key script, for example '{Enter}2' (see key_script.h)\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::string blankFolder = ".";
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length. If the
  // link cannot be read, the blank file is looked for in the current folder.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) {
    std::string full(path, static_cast<std::size_t>(length));
    blankFolder = full.substr(0, full.rfind('/'));
  }
  quillow::HeadlessDisplay display;
  try {
    display.addKeys(argv[2]);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  quillow::PosixHostFiles files(folder);
  quillow::FixedClock clock(12 * 3600);
  quillow::Console console(display, files, clock);
  std::string message;
  quillow::runQuillow(console, {blankFolder}, message);
  // A message does not stop the picture from being written.
  if (!message.empty()) std::cerr << message << "\n";
  if (!quillow::writeScreenPng(console.view(), argv[3])) {
    std::cerr << "cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
