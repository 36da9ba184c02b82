// The picture of progress: the record's day-by-day figures handed to the progress picture.
#pragma once

#include <string>
#include <vector>

#include "progress/progress_figures.h"

namespace quillow {

// Draws the series and the table of `figures` (each list, the total last) into `file`, PNG or
// SVG by its extension, under `title`; false and `why` when it cannot. Unless `replace`, a
// file that exists is refused (`why` is then "exists").
bool drawProgressPlot(const ProgressSeries& series, const std::vector<ListProgress>& figures,
                      const std::string& title, const std::string& file, bool replace,
                      std::string& why);

}  // namespace quillow
