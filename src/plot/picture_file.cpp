// A picture file written whole: to a scratch file made exclusively beside it, then renamed.
#include "plot/picture_file.h"

#include <cstring>
#include <vector>

#include "console/file_services.h"

namespace quillow {

namespace {

std::string hostText(int hostError) {
  if (hostError == kHostNotPlainFile) return "not a plain file";
  return std::strerror(hostError);
}

// "<name>.QUILLOW.<n>.TMP": a scratch file of the picture `name`, from a run that made it.
std::string scratchName(const std::string& name, int n) {
  return name + ".QUILLOW." + std::to_string(n) + ".TMP";
}

bool isScratchOf(const std::string& entry, const std::string& name) {
  const std::string head = name + ".QUILLOW.";
  const std::string tail = ".TMP";
  if (entry.size() <= head.size() + tail.size() || !entry.starts_with(head) ||
      !entry.ends_with(tail))
    return false;
  const std::string number = entry.substr(head.size(), entry.size() - head.size() - tail.size());
  return number.size() <= 9 && number.front() != '0' &&
         number.find_first_not_of("0123456789") == std::string::npos;
}

// Removes the scratch files of the picture that a stopped run left beside it: a plain file of
// such a name whose lock nobody holds (a run that writes a picture holds its scratch file's
// lock from just after making it to its rename). A link, any other kind of file, one whose lock
// is held or that cannot be locked at all stays.
void removeStaleScratchFiles(HostFiles& files, const std::string& name) {
  std::vector<HostEntry> entries;
  if (files.listNames(entries) != 0) return;
  bool removed = false;
  for (const HostEntry& entry : entries) {
    if (!entry.plainFile || !isScratchOf(entry.name, name)) continue;
    HostFileFacts facts;
    if (files.lookUp(entry.name, facts) != 0 || facts.kind != HostFileKind::Regular) continue;
    int handle = -1;
    if (files.open(entry.name, HostOpenMode::Read, handle) != 0) continue;
    if (files.lockFile(handle, false) == 0 && files.remove(entry.name) == 0) removed = true;
    files.close(handle);
  }
  if (removed) files.flushFolder(name);
}

// Makes the picture's scratch file under the first free name and takes its lock; a file that
// another run's clearing removed between the making and the lock is made again.
int makeScratchFile(HostFiles& files, const std::string& name, std::string& scratch, int& handle) {
  for (int n = 1; n <= kScratchTries; ++n) {
    scratch = scratchName(name, n);
    const int made = files.open(scratch, HostOpenMode::CreateNew, handle);
    if (made == EEXIST) continue;
    if (made != 0) return made;
    // On a file system without locks there is nothing to wait for, and no clearing removes it.
    if (files.lockFile(handle, true) != ENOENT) return 0;
    files.close(handle);  // removed as stale before the lock: on to the next name
  }
  return EEXIST;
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
    return path + ": is " + notPlainFileText(facts.kind) + ", not replaced by a picture";
  if (!replace && facts.kind != HostFileKind::Missing) return path + ": exists";

  removeStaleScratchFiles(files, name);
  std::string scratch;
  int handle = -1;
  const int made = makeScratchFile(files, name, scratch, handle);
  if (made == EEXIST) {
    return path + ": no file can be made beside it: the scratch names " + scratchName(name, 1) +
           " to " + scratchName(name, kScratchTries) +
           " are all taken (by pictures being written now, or by what is no plain file)";
  }
  if (made != 0)
    return path + ": no file can be made in " + folderOfPath(path) + " (" + hostText(made) + ")";

  const std::uint32_t mode = facts.kind == HostFileKind::Regular ? facts.mode : modeOfNewFile;
  // Renamed while still open, so that its lock keeps a clearing run off it until it has the
  // picture's name.
  int failed = files.write(handle, bytes);
  if (failed == 0) failed = files.setMode(handle, mode);
  if (failed == 0) failed = files.flush(handle);
  if (failed == 0)
    failed = replace ? files.renameReplace(scratch, name) : files.renameNoReplace(scratch, name);
  if (failed != 0) {
    files.remove(scratch);
    files.close(handle);
    files.flushFolder(scratch);
    return path + ": the picture could not be written (" + hostText(failed) + ")";
  }
  if (const int closed = files.close(handle); closed != 0)
    return path + ": written, but it could not be closed (" + hostText(closed) + ")";
  if (const int flushed = files.flushFolder(name); flushed != 0)
    return path + ": written, but its folder could not be pushed to the disk (" +
           hostText(flushed) + ")";
  return "";
}

}  // namespace quillow
