// A picture file written whole: to a scratch file made exclusively beside it, then renamed.
#include "plot/picture_file.h"

#include <cstring>

namespace quillow {

namespace {

constexpr int kScratchTries = 100;

std::string hostText(int hostError) {
  if (hostError == kHostNotPlainFile) return "not a plain file";
  return std::strerror(hostError);
}

std::string kindText(HostFileKind kind) {
  switch (kind) {
    case HostFileKind::Folder:
      return "a folder";
    case HostFileKind::Link:
      return "a symbolic link";
    case HostFileKind::Pipe:
      return "a pipe";
    case HostFileKind::Device:
      return "a device";
    case HostFileKind::Socket:
      return "a socket";
    default:
      return "not a plain file";
  }
}

}  // namespace

std::string folderOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameInPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string writePictureFile(HostFiles& files, const std::string& path, std::string_view bytes,
                             std::uint32_t modeOfNewFile, bool replace) {
  const std::string name = nameInPath(path);
  if (name.empty() || name == "." || name == "..") return path + ": names no file";
  HostFileFacts facts;
  if (const int looked = files.lookUp(name, facts); looked != 0)
    return path + ": cannot be looked at (" + hostText(looked) + ")";
  if (facts.kind != HostFileKind::Missing && facts.kind != HostFileKind::Regular)
    return path + ": is " + kindText(facts.kind) + ", not replaced by a picture";
  if (!replace && facts.kind != HostFileKind::Missing) return path + ": exists";

  std::string scratch;
  int handle = -1;
  int made = EEXIST;
  for (int n = 1; n <= kScratchTries && made == EEXIST; ++n) {
    scratch = name + ".QUILLOW." + std::to_string(n) + ".TMP";
    made = files.open(scratch, HostOpenMode::CreateNew, handle);
  }
  if (made != 0)
    return path + ": no file can be made in " + folderOfPath(path) + " (" + hostText(made) + ")";

  const std::uint32_t mode = facts.kind == HostFileKind::Regular ? facts.mode : modeOfNewFile;
  int failed = files.write(handle, bytes);
  if (failed == 0) failed = files.setMode(handle, mode);
  if (failed == 0) failed = files.flush(handle);
  const int closed = files.close(handle);
  if (failed == 0) failed = closed;
  if (failed == 0)
    failed = replace ? files.renameReplace(scratch, name) : files.renameNoReplace(scratch, name);
  if (failed != 0) {
    files.remove(scratch);
    files.flushFolder(scratch);
    return path + ": the picture could not be written (" + hostText(failed) + ")";
  }
  if (const int flushed = files.flushFolder(name); flushed != 0)
    return path + ": written, but its folder could not be pushed to the disk (" +
           hostText(flushed) + ")";
  return "";
}

}  // namespace quillow
