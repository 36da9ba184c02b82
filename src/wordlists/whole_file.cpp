// Whole files through the console (see whole_file.h).
#include "wordlists/whole_file.h"

#include "console/errors.h"

namespace quillow {

namespace {

constexpr int kWholeFileChannel = 2;

}  // namespace

std::string readWholeFile(Console& console, const std::string& name) {
  try {
    console.OpenFile(name, FileMode::Input, kWholeFileChannel);
    std::string bytes(console.files().InputBytes(kWholeFileChannel));
    console.CloseAll();
    return bytes;
  } catch (const ErrorRaised&) {
    console.CloseAll();
    throw;
  }
}

void writeWholeFile(Console& console, const std::string& name, const std::string& bytes) {
  try {
    console.OpenFile(name, FileMode::Output, kWholeFileChannel);
    if (!bytes.empty()) console.WriteText(kWholeFileChannel, bytes);
    console.FlushFile(kWholeFileChannel);
    console.CloseFile(kWholeFileChannel);
  } catch (const ErrorRaised&) {
    console.CloseAll();
    throw;
  }
}

}  // namespace quillow
