// The terminal display's plug-in: the one entry the program opens it by.
#include "frontends/plugins.h"
#include "frontends/terminal_display.h"

extern "C" quillow::Display* quillowOpenTerminalDisplay(std::string& why) {
  try {
    return quillow::openTerminalDisplay(why).release();
  } catch (const std::exception& failure) {
    why = failure.what();
    return nullptr;
  }
}
