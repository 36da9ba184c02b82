// The folder of the lists that the command line names: checked, and made for --user-lists.
#pragma once

#include <string>

#include "app/command_line.h"

namespace quillow {

// The folder to keep the lists in: ".", the --lists folder, or $XDG_DATA_HOME/quillow
// (~/.local/share/quillow), made with mode 0700 where it is missing. Empty, with `why` set,
// when it is missing, not a folder, or cannot be read and written.
std::string usableListsFolder(const CommandLine& line, std::string& why);

// The path as seen from the current folder, whatever folder the lists are in.
std::string fromCurrentFolder(const std::string& path);

}  // namespace quillow
