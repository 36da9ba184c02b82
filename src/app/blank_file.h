// Finding and checking the blank picture file that the letter pictures are built from.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "cyrillic/glyph_table.h"
#include "kit/place.h"

namespace quillow {

inline constexpr const char* kBlankFileName = "blank1.rus";

struct BlankFileSearch {
  std::string path;                 // the file found, when it is good
  std::vector<std::string> looked;  // every place looked in, in order
  std::string problem;              // empty when a good file was found
};

// Builds the letter pictures from the blank picture file, looking in the working folder first,
// then in each of `folders`: 47 reads of the first file found. A file serves when it is a
// saved image whose first data byte (the width's low byte) is 16; when one does not, the next
// is tried. When none serves, `problem` says why and the table is left blank.
BlankFileSearch loadLetterPictures(Console& console, const std::vector<std::string>& folders,
                                   GlyphTable& table);

// Says what is wrong with the blank file and where it was looked for, then ends the program.
Place showBlankFileProblem(Session& session, const BlankFileSearch& search);

// Thrown to end the program when it cannot start.
struct StartupFailure {
  std::string message;
};

}  // namespace quillow
