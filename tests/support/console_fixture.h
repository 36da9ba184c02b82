// A console on a headless display over a fresh folder, for tests of single services.
#pragma once

#include <memory>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "console/errors.h"
#include "console/fault_injecting_files.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"
#include "harness.h"

namespace quillow::testing {

struct ConsoleFixture {
  TempFolder folder;
  PosixHostFiles host{folder.path().string()};
  FaultInjectingFiles files{host};  // passes everything through until a fault is planned
  HeadlessDisplay display;
  FixedClock clock{12 * 3600};
  Console console{display, files, clock};
};

// Runs `work` and gives the error number it raised, or 0 when it raised none.
template <typename Work>
int raisedBy(Work&& work) {
  try {
    work();
  } catch (const ErrorRaised& raised) {
    return raised.number();
  }
  return 0;
}

}  // namespace quillow::testing
