// Puts the commands' synopsis lines and entries, from their definitions, into the manual's
// source. Usage: quillow_manual_commands SOURCE.scd PAGE.scd
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_manual.h"

// Reads the whole source and builds the page in memory before opening the output, so a source that
// fails leaves an existing page untouched.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quillow_manual_commands SOURCE.scd PAGE.scd\n";
    return 64;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream source;
  source << in.rdbuf();
  if (!in) {
    std::cerr << "quillow_manual_commands: cannot read " << argv[1] << "\n";
    return 74;
  }
  std::string failure;
  const std::string page =
      quillow::manualWithCommands(source.str(), quillow::commandDefinitions(), failure);
  // An empty page is the sign of failure; the reason is then printed from the string passed in.
  if (page.empty()) {
    std::cerr << "quillow_manual_commands: " << argv[1] << ": " << failure << ".\n";
    return 65;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page;
  // Closing flushes the buffered bytes, so a late write error such as a full disk shows in the
  // test below.
  out.close();
  if (!out) {
    std::cerr << "quillow_manual_commands: cannot write " << argv[2] << "\n";
    return 74;
  }
  return 0;
}
