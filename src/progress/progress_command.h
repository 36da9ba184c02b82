// The progress command: the figures per list and in total as text or tab-separated, or a
// picture of them.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "console/console.h"
#include "exchange/command_status.h"
#include "progress/progress_figures.h"
#include "record/review_record.h"

namespace quillow {

struct ProgressRequest {
  std::optional<int> list;
  std::optional<std::string> plotFile;  // .png or .svg
  std::string plotName;                 // the file as the user named it, for the report
  bool tsv = false;
  bool terminal = false;  // text gets a chart of the share right per day
  bool replace = false;   // write over a picture file that exists
  int width = 0;          // the terminal's columns, which the chart fits in; 0: not known
};

// The lists of the folder and the live cards of the record, read through `console`.
ProgressBasis progressBasis(Console& console, ReviewRecord& record, std::optional<int> list);
// The figures of the basis with the record's answers streamed into them one by one.
ProgressTally progressTally(Console& console, ReviewRecord& record, std::optional<int> list);

// The text table (with the charts for a terminal) or the tab-separated one. A chart shows as
// many of the last days as fit in `width` columns beside its row (all of them for 0), none
// where not even a week fits.
std::string progressText(const std::vector<ListProgress>& figures, bool tsv, bool terminal,
                         int width = 0);

CommandStatus runProgress(Console& console, ReviewRecord& record, const ProgressRequest& request,
                          std::ostream& out, std::ostream& report);

}  // namespace quillow
