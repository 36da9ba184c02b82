// Lists in and out of the page: the command line's import and export, asked for by the page's
// file picker and download button and run between two keys of the program.
#pragma once

#include <string>

#include "console/host_files.h"

namespace quillow {

// What the page asked for; the file of an import is already in the memory file system.
enum class PageCommandKind { Import, Export };

struct PageCommand {
  PageCommandKind kind = PageCommandKind::Import;
  std::string numberText;  // the list, as typed
  std::string file;        // an import's file (its path), or an export's name for the download
};

// Runs the page's commands on the lists folder's host files, each on a console of its own, so
// that no channel of the program is touched. An import writes new lists only (a list that
// exists is refused, as the command line does without --replace); an export reads.
class PageCommands {
 public:
  explicit PageCommands(HostFiles& files) : files_(files) {}
  // Runs the command; its report lines (what the command line prints) go to the page, an
  // export's text to a download.
  void run(const PageCommand& command);

 private:
  HostFiles& files_;
};

}  // namespace quillow
