// A whole file read or written through the console.
#pragma once

#include <string>

#include "console/console.h"

namespace quillow {

// The bytes of the file `name`, closed after (the files of other channels stay open); raises its
// error number.
std::string readWholeFile(Console& console, const std::string& name);

// Writes `bytes` to the file `name` (made or emptied) and pushes them to the disk; raises the
// error number of a failure, with the file closed. The files of other channels stay open.
void writeWholeFile(Console& console, const std::string& name, const std::string& bytes);

}  // namespace quillow
