// The lists folder's safe write of a whole file (the host files' one, with the folder's names)
// and its scratch files: made new beside the file, pushed to the disk and closed, then given the
// file's name in one step, so that no failure leaves half a file.
#pragma once

#include <functional>
#include <string>

#include "console/channel_file.h"
#include "console/console.h"

namespace quillow {

// The scratch files of a safe write: "QUILLOW." + n + ".TMP", made exclusively with the first
// n whose name is free. A stem with a two-part extension fits no list pattern, and no list
// number forms it; an old file (or a link) of that name is never taken.
std::string rewriteScratchName(int n);
// Whether the name is one of those scratch names, in any letter case.
bool isScratchName(const std::string& name);

// A scratch file made new, and a channel open on it until `file` closes it.
struct ScratchFile {
  std::string name;
  ChannelFile file;
};

// Where the search for a free scratch name starts. A writer that makes many scratch files in
// one folder (an import and its undoing) goes on after the last one it made, so that the
// names its own files hold are not tried again for each one.
struct ScratchSearch {
  int next = 1;
};

// Makes a new scratch file in `folder` (a path ending in a slash, or empty for the working
// folder) under the first free scratch name (from `search`, when given, which then goes on past
// the name taken), exclusively, never through a link, and opens it on `channel`.
// However many names are taken, a free one is found; a taken scratch name is never reported as
// a taken name (58).
ScratchFile openScratchFile(Console& console, const std::string& folder, int channel,
                            ScratchSearch* search = nullptr);

// Removes the file; where the host refuses, what matters is whole either way and the call
// raises nothing.
void removeQuietly(Console& console, const std::string& name);

// Removes a scratch file when the work that made it ends by an error: armed once the file is
// made, let go once it has its name or is kept on purpose. The removal is quiet (where the
// host refuses, the next start removes it), so the error that ends the work is the one raised.
class ScratchRemoval {
 public:
  explicit ScratchRemoval(Console& console) : console_(&console) {}
  ~ScratchRemoval();
  ScratchRemoval(const ScratchRemoval&) = delete;
  ScratchRemoval& operator=(const ScratchRemoval&) = delete;

  void arm(const std::string& name) { name_ = name; }
  void letGo() { name_.clear(); }

 private:
  Console* console_ = nullptr;
  std::string name_;  // empty: nothing to remove
};

// How a safe write's scratch file takes the name it was written for.
enum class SafeWriteNaming {
  // Only a free name: a taken one raises 58 and replaces nothing. A rename that lands before
  // its folder reaches the disk is taken back, so that a failure leaves no file of that name.
  NewName,
  // Over the file of that name, in one atomic step.
  Replace,
};

// Gives a safe write's scratch file, still private, its owner and mode on the host files (see
// giveOwnerAndMode): 0 or the host's error.
using SafeWritePreparing = std::function<int(HostFiles& files, int handle)>;

// Writes `bytes` as the file `name` (a path, or a plain name of the working folder) by the one
// safe write of the host files (writeHostFileSafely): to a scratch file in its folder under
// the first free scratch name (as openScratchFile finds it, from `search` when given), which
// `prepare` gives its owner and mode while it is private, written, pushed to the disk and
// closed, then renamed as `naming` says with its folder pushed to the disk. Every name is
// looked up as the folder holds it (FileServices::HostName) when the write reaches it, and
// `channel` must be free, as for a file opened on it. Any failure raises its error number
// with the scratch file removed where the host allows it and the file at `name` as it was.
void writeFileSafely(Console& console, const std::string& name, const std::string& bytes,
                     int channel, SafeWriteNaming naming, const SafeWritePreparing& prepare,
                     ScratchSearch* search = nullptr);

// Writes `bytes` to a new scratch file in `folder` on `channel`, pushes them to the disk and
// closes it; returns its name (with the folder). A failure raises with the scratch file
// removed where the host allows it.
std::string writeScratchCopy(Console& console, const std::string& bytes, int channel,
                             const std::string& folder = "", ScratchSearch* search = nullptr);

}  // namespace quillow
