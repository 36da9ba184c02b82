// The picture of progress: the record's day-by-day figures handed to the progress picture.
#pragma once

#include <string>
#include <vector>

#include "progress/progress_figures.h"

namespace quillow {

// Draws the series and the table of `figures` (each list, the total last) into `file`, PNG or
// SVG by its extension, under `title`. Returns "" on success, else why it cannot (the file not
// named again). Unless `replace`, a file that exists is refused: the line is then "exists".
std::string drawProgressPlot(const ProgressSeries& series, const std::vector<ListProgress>& figures,
                             const std::string& title, const std::string& file, bool replace);

}  // namespace quillow
