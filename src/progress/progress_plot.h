// The picture of progress: answers and share right per day, cards learned, the forecast.
#pragma once

#include <string>

#include "progress/progress_figures.h"

namespace quillow {

// Draws the series into `file`, PNG or SVG by its extension; false and `why` when it cannot.
bool drawProgressPlot(const ProgressSeries& series, const std::string& file, std::string& why);

}  // namespace quillow
