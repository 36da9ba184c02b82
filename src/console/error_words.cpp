// The words the commands write for each error number, one row a number.
#include "console/errors.h"

namespace quillow {

// Looks an error number up in a fixed table by a walk from the top, and hands back its words as a
// new string. The table is built at compile time and stays inside the function, so a new number
// needs its constant in the header and a row here.
std::string errorText(int number) {
  struct ErrorWords {
    int number;
    const char* words;
  };
  static constexpr ErrorWords kErrorWords[] = {
      {error::kFileNotFound, "no such file"},
      {error::kFileAlreadyExists, "the name is taken"},
      {error::kDiskFull, "the disk is full"},
      {error::kPermissionDenied, "permission denied (write-protected)"},
      {error::kDiskNotReady, "the drive is not ready"},
      {error::kDeviceIoError, "an input/output error"},
      {error::kDeviceUnavailable, "the device is unavailable"},
      {error::kNotPlainFile,
       "not a plain file (a folder, a device, a pipe or a link where none may be)"},
      {error::kFolderInUse, "another Quillow is using the lists folder"},
      {error::kOutOfMemory, "not enough memory"},
      {error::kStoppedBySignal, "stopped by a signal"},
      {error::kTwoFilesForOneName, "two files whose names differ only in letter case stand for it"},
      {error::kDeviceFault, "the device failed"},
      {error::kBadFileFormat, "the file is not in the form expected"}};
  for (const ErrorWords& known : kErrorWords) {
    if (known.number == number) return known.words;
  }
  // Numbers without a row, such as kBadFileNumber or kInputPastEnd, end here, so the caller has
  // words to write for them too.
  return "the file could not be used";
}

}  // namespace quillow
