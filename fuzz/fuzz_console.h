// One console over in-memory files, built once and reused by every input of a fuzz target.
#pragma once

#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/console.h"
#include "frontends/headless_display.h"
#include "memory_host_files.h"

namespace quillow::fuzzing {

struct FuzzConsole {
  HeadlessDisplay display;
  FixedClock clock;
  MemoryHostFiles files;
  Console console{display, files, clock};

  // Closes every channel and leaves exactly one file, `name`, holding `bytes`.
  void holdOnly(const std::string& name, std::string_view bytes) {
    console.CloseAll();
    files.reset();
    files.files[name] = std::string(bytes);
  }
};

inline FuzzConsole& fuzzConsole() {
  static FuzzConsole* shared = new FuzzConsole();  // lives for the whole run
  return *shared;
}

}  // namespace quillow::fuzzing
