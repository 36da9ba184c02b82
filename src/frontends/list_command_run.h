// A run of the lists, export or import command over the lists folder's host files.
#pragma once

#include "app/command_line.h"
#include "console/host_files.h"

namespace quillow {

// Runs the command of `line` on a console over `host` (the lists folder; the program passes
// the real files, a test may put its own between) and returns the exit status. SIGINT,
// SIGTERM, SIGHUP and SIGQUIT stop the command at its next file operation, which fails, so
// that an import undoes what it wrote as after any failure, says so in one line, and the
// status is 128 + the signal's number; a signal after the command's last file operation stops
// nothing, and the command's own status stands.
int runListCommand(const CommandLine& line, HostFiles& host);

}  // namespace quillow
