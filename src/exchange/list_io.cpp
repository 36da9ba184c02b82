// Whole lists and files read and written through the console's channels.
#include "exchange/list_io.h"

#include "console/errors.h"
#include "wordlists/records.h"

namespace quillow {

ReadList readWholeList(Console& console, const std::string& name) {
  ReadList list;
  try {
    console.OpenFile(name, FileMode::Input, kListChannel);
    list.cutShort = !tailRepairText(console.files().InputBytes(kListChannel)).empty();
    while (auto pair = readRecord(console, kListChannel)) list.pairs.push_back(std::move(*pair));
    console.CloseAll();
  } catch (const ErrorRaised&) {
    console.CloseAll();
    throw;
  }
  return list;
}

std::string errorText(int number) {
  const char* what = "a file error";
  switch (number) {
    case error::kFileNotFound:
      what = "no such file";
      break;
    case error::kFileAlreadyExists:
      what = "the name is taken";
      break;
    case error::kDiskFull:
      what = "the disk is full";
      break;
    case error::kPermissionDenied:
      what = "permission denied (write-protected)";
      break;
    case error::kDiskNotReady:
      what = "the drive is not ready";
      break;
    case error::kDeviceIoError:
      what = "an input/output error";
      break;
    case error::kDeviceUnavailable:
      what = "the device is unavailable";
      break;
    case error::kNotPlainFile:
      what = "not a plain file";
      break;
    case error::kFolderInUse:
      what = "another Quillow is using the lists folder";
      break;
    case error::kOutOfMemory:
      what = "not enough memory";
      break;
    case error::kStoppedBySignal:
      what = "stopped by a signal";
      break;
    case error::kTwoFilesForOneName:
      what = "two files whose names differ only in letter case stand for it";
      break;
    default:
      break;
  }
  return std::string(what) + " (error " + std::to_string(number) + ")";
}

}  // namespace quillow
