// The exit status every command of the command line ends with.
#pragma once

namespace quillow {

// The exit status of a command: done, a usage error, nothing written (the input refused), a file
// that could not be read or written (or no memory for it), speech that cannot be had (no
// library, Russian voice or sound device), the folder kept by another program
// for longer than the command waits; Stopped: a signal stopped it, and what it had written is
// undone (the program's status is then 128 + the signal's number).
enum class CommandStatus : int {
  Done = 0,
  Usage = 64,
  NothingWritten = 65,
  Unavailable = 69,
  FileError = 74,
  FolderInUse = 75,
  Stopped = 128
};

}  // namespace quillow
