// Finding and checking the blank picture file that the letter pictures are built from.
#pragma once

#include <string>
#include <vector>

#include "console/file_services.h"
#include "shell/place.h"

namespace quillow {

inline constexpr const char* kBlankFileName = "blank1.rus";

struct BlankFileSearch {
  std::string path;                 // the file found, when it is good
  std::vector<std::string> looked;  // every place looked in, in order
  std::string problem;              // empty when a good file was found
};

// Looks in the working folder first, then in each of `folders`. A file counts when it is a
// saved image of a 16-pixel-wide picture of at most 164 data bytes.
BlankFileSearch findBlankFile(FileServices& files, const std::vector<std::string>& folders);

// Says what is wrong with the blank file and where it was looked for, then ends the program.
Place showBlankFileProblem(Session& session, const BlankFileSearch& search);

// Thrown to end the program when it cannot start.
struct StartupFailure {
  std::string message;
};

}  // namespace quillow
