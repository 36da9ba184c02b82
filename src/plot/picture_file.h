// A picture file written whole: to a scratch file made exclusively beside it, then renamed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/host_files.h"

namespace quillow {

// Puts `bytes` at `path` (a file in an existing folder) by the one safe write of the host files
// (writeHostFileSafely), its scratch file locked and held open through the rename. Returns ""
// on success, else one line saying what went wrong; then the scratch file is gone and whatever
// was at `path` is as it was, but for a failed close or folder flush after the rename, which
// keeps the new picture and says "written, but ...". An existing regular file is replaced
// keeping its permission bits, a new file gets `modeOfNewFile`; a folder, link, pipe, device or
// socket at `path` is refused. `files` is the folder holding `path` (see folderOfPath); the
// name within it is nameInPath(path). Unless `replace`, a file that exists at `path` (one that
// appears while the picture is written included) is refused and left as it was.
std::string writePictureFile(HostFiles& files, const std::string& path, std::string_view bytes,
                             std::uint32_t modeOfNewFile, bool replace = true);

// The folder part of a path ("." for a plain name) and the name after its last slash.
std::string folderOfPath(const std::string& path);
std::string nameInPath(const std::string& path);

}  // namespace quillow
