// quillow_soak: runs the random-key soak from the command line and prints its figures.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "soak.h"

namespace {

// Fills the soak's options from the command line, runs it once and prints the summary. The status
// is 0 for a pass, 1 for a fault and 64 for bad usage; a stall ends the process with 124 before
// any summary is printed.
int usage() {
  std::cerr
      << "usage: quillow_soak [--seed N] [--keys N] [--watchdog-ms N] [--data FOLDER] [--keep]\n";
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  quillow::soak::SoakOptions options;
  options.keys = 1000000;
  options.blankFileFolders = {QUILLOW_DATA_FOLDER};
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    try {
      // An option without its value fails the hasValue test and falls through to the usage text.
      // Numbers that cannot be parsed or do not fit throw, and end there too.
      if (argument == "--seed" && hasValue) {
        options.seed = std::stoull(argv[++i]);
      } else if (argument == "--keys" && hasValue) {
        options.keys = std::stoull(argv[++i]);
      } else if (argument == "--watchdog-ms" && hasValue) {
        options.watchdog = std::chrono::milliseconds(std::stoll(argv[++i]));
      } else if (argument == "--data" && hasValue) {
        options.blankFileFolders = {argv[++i]};
      } else if (argument == "--keep") {
        options.keepFolder = true;
      } else {
        return usage();
      }
    } catch (const std::exception&) {
      return usage();
    }
  }
  const quillow::soak::SoakReport report = quillow::soak::runSoak(options);
  std::cout << report.summary() << std::endl;
  return report.passed() ? 0 : 1;
}
