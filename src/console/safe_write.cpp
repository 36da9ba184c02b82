// The safe write of a whole file through a scratch file, and the scratch files' names.
#include "console/safe_write.h"

#include <algorithm>
#include <utility>

#include "console/errors.h"

namespace quillow {

namespace {

// The folder part of a path, with its slash; empty for a plain name.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Writes `bytes` to the open file, pushes them to the disk and closes it.
void writeAndClose(Console& console, ChannelFile& file, const std::string& bytes) {
  if (!bytes.empty()) console.WriteText(file.channel(), bytes);
  console.FlushFile(file.channel());
  file.close();
}

// Whether the file is there to read; a failure to open counts as not there.
bool canOpen(Console& console, const std::string& name, int channel) {
  try {
    const ChannelFile file(console, name, FileMode::Input, channel);
    return true;
  } catch (const ErrorRaised&) {
    return false;
  }
}

}  // namespace

void removeQuietly(Console& console, const std::string& name) {
  try {
    console.RemoveFile(name);
  } catch (const ErrorRaised&) {
    // The disk refuses: what matters, the file written for, is whole either way.
  }
}

std::string rewriteScratchName(int n) { return "QUILLOW." + std::to_string(n) + ".TMP"; }

bool isScratchName(const std::string& name) {
  const std::string upper = upperCase(name);
  if (upper.size() < 13 || !upper.starts_with("QUILLOW.") || !upper.ends_with(".TMP")) return false;
  const std::string number = upper.substr(8, upper.size() - 12);
  return number.size() <= 9 && number.front() != '0' &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ScratchFile openScratchFile(Console& console, const std::string& folder, int channel,
                            ScratchSearch* search) {
  const int first = search != nullptr ? search->next : 1;
  for (int n = first;; ++n) {
    std::string name = folder + rewriteScratchName(n);
    try {
      ChannelFile file(console, name, FileMode::CreateNew, channel);
      if (search != nullptr) search->next = n + 1;
      return ScratchFile{std::move(name), std::move(file)};
    } catch (const ErrorRaised& raised) {
      if (raised.number() != error::kFileAlreadyExists &&
          raised.number() != error::kTwoFilesForOneName) {
        throw;
      }
      // A taken scratch name is never reported as if the name of a list were taken.
      if (n - first + 1 == kSafeWriteScratchTries) raiseError(error::kDeviceIoError);
    }
  }
}

ScratchRemoval::~ScratchRemoval() {
  if (name_.empty()) return;
  try {
    removeQuietly(*console_, name_);
  } catch (...) {
    // Out of memory while an error leaves: the scratch file goes at the next start.
  }
}

void writeFileSafely(Console& console, const std::string& name, const std::string& bytes,
                     int channel, SafeWriteNaming naming,
                     const std::function<void(int channel)>& prepare, ScratchSearch* search) {
  ScratchRemoval removal(console);
  std::string scratch;
  bool renaming = false;
  try {
    ScratchFile made = openScratchFile(console, folderOf(name), channel, search);
    scratch = made.name;
    removal.arm(scratch);
    prepare(made.file.channel());
    writeAndClose(console, made.file, bytes);
    renaming = true;
    switch (naming) {
      case SafeWriteNaming::NewName:
        console.RenameFile(scratch, name);
        break;
      case SafeWriteNaming::Replace:
        console.ReplaceFile(scratch, name);
        break;
    }
    removal.letGo();
  } catch (const ErrorRaised&) {
    // The rename may have landed before its folder could be pushed to the disk: the new file
    // is then taken back, so that a failure leaves no file, as the caller reports. (Before the
    // scratch file goes, which the removal does as the error leaves.)
    if (naming == SafeWriteNaming::NewName && renaming && !canOpen(console, scratch, channel))
      removeQuietly(console, name);
    throw;
  }
}

std::string writeScratchCopy(Console& console, const std::string& bytes, int channel,
                             const std::string& folder, ScratchSearch* search) {
  ScratchRemoval removal(console);
  ScratchFile made = openScratchFile(console, folder, channel, search);
  removal.arm(made.name);
  writeAndClose(console, made.file, bytes);
  removal.letGo();
  return made.name;
}

}  // namespace quillow
