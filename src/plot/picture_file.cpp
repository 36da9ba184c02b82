// A picture file written whole: to a scratch file made exclusively beside it, then renamed.
#include "plot/picture_file.h"

#include <cstring>
#include <vector>

#include "console/file_services.h"
#include "console/host_safe_write.h"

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
  const std::uint32_t mode = facts.kind == HostFileKind::Regular ? facts.mode : modeOfNewFile;
  SafeWritePlan plan;
  plan.scratchName = [&](int n, std::string& scratch) {
    scratch = scratchName(name, n);
    return 0;
  };
  plan.scratchTries = kScratchTries;
  // Renamed while still open, so that its lock keeps a clearing run off it until it has the
  // picture's name.
  plan.lockScratch = true;
  plan.prepare = [mode](HostFiles& host, int handle) { return host.setMode(handle, mode); };
  const SafeWriteOutcome outcome = writeHostFileSafely(files, name, bytes, replace, plan);
  const std::string why = hostText(outcome.hostError);
  switch (outcome.failed) {
    case SafeWriteStep::None:
      return "";
    case SafeWriteStep::ScratchNames:
      return path + ": no file can be made beside it: the scratch names " + scratchName(name, 1) +
             " to " + scratchName(name, kScratchTries) +
             " are all taken (by pictures being written now, or by what is no plain file)";
    case SafeWriteStep::MakeScratch:
      return path + ": no file can be made in " + folderOfPath(path) + " (" + why + ")";
    case SafeWriteStep::Prepare:
    case SafeWriteStep::Write:
    case SafeWriteStep::Flush:
    case SafeWriteStep::Rename:
      return path + ": the picture could not be written (" + why + ")";
    case SafeWriteStep::Close:
      return path + ": written, but it could not be closed (" + why + ")";
    case SafeWriteStep::FlushFolder:
      return path + ": written, but its folder could not be pushed to the disk (" + why + ")";
  }
  return "";
}

}  // namespace quillow
