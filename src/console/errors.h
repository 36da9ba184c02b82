// The program's error numbers, the commands' words for them, and the two ways a run is cut short.
#pragma once

#include <exception>
#include <string>

namespace quillow {

namespace error {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kDeviceFault = 25;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileFormat = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
// The name belongs to a folder, a pipe, a device, a socket, or a link where none may be.
inline constexpr int kNotPlainFile = 75;
// Another program holds the lists folder's lock, and did not let it go in the time waited.
inline constexpr int kFolderInUse = 76;
// The host could not give the memory the work needs.
inline constexpr int kOutOfMemory = 7;
// A signal (Ctrl+C, a hang-up, a request to end) stopped the work; what it did is undone.
inline constexpr int kStoppedBySignal = 77;
// Two files of the folder stand for one name (russ5.dat and Russ5.Dat): neither is chosen.
inline constexpr int kTwoFilesForOneName = 78;
}  // namespace error

// A few words for an error number, with no number in them, as the commands write it: "the disk
// is full". The traps show screens of their own for the numbers they know (app/, selftest/);
// these are the words of every number, for the lines of the commands.
std::string errorText(int number);

// A failing console or file operation raises its error number; the place loop hands it to
// the active trap.
class ErrorRaised : public std::exception {
 public:
  explicit ErrorRaised(int number) : number_(number), text_("error " + std::to_string(number)) {}
  int number() const { return number_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int number_ = 0;
  std::string text_;
};

[[noreturn]] inline void raiseError(int number) { throw ErrorRaised(number); }

// A failure passed over (what it left, the next time settles), but for a stop by a signal,
// which ends the work in hand: that one is thrown on.
inline void passOver(const ErrorRaised& raised) {
  if (raised.number() == error::kStoppedBySignal) throw raised;
}

// Why a run ends before the user quits through a menu.
enum class ExitReason { WindowClosed, ScriptEnded, Signal };

// Thrown by a display when no more keys can come; unwinds to the top of the program.
class ProgramExit : public std::exception {
 public:
  explicit ProgramExit(ExitReason reason, int signalNumber = 0)
      : reason_(reason), signal_(signalNumber) {}
  ExitReason reason() const { return reason_; }
  int signalNumber() const { return signal_; }
  const char* what() const noexcept override { return "program exit"; }

 private:
  ExitReason reason_ = ExitReason::ScriptEnded;
  int signal_ = 0;
};

}  // namespace quillow
