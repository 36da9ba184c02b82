// The folder the running program's file is in, where its plug-ins and data may stand beside it.
#pragma once

#include <string>

namespace quillow {

// The folder of /proc/self/exe; "." when it cannot be read.
std::string programFolder();

}  // namespace quillow
