// The record's day-by-day figures as the progress picture's days and forecast.
#include "progress/progress_plot.h"

#include <cmath>

#include "plot/progress_layout.h"
#include "plot/progress_picture.h"

namespace quillow {

// Turns the series and the table of figures into a ProgressPicture and has it drawn. The file's
// name is checked first, so a wrong ending is refused before any work is done. The series becomes
// one entry per day, the figures one row each, and what the drawing returns is handed back without
// the file's name.
std::string drawProgressPlot(const ProgressSeries& series, const std::vector<ListProgress>& figures,
                             const std::string& title, const std::string& file, bool replace) {
  const std::optional<PictureFormat> format = pictureFormatOfName(file);
  if (!format) return "a picture's name ends in .png or .svg";
  ProgressPicture picture;
  picture.title = title;
  picture.today = series.today;
  for (std::size_t k = 0; k < series.answers.size(); ++k) {
    ProgressDay day;
    day.day = series.firstDay + static_cast<std::int64_t>(k);
    day.answers = series.answers[k];
    const std::optional<double> share = k < series.share.size() ? series.share[k] : std::nullopt;
    // The series holds shares, so the count is won back from them: 0.75 of 4 answers is 3.
    // Rounding matters, as a product just under a whole number would lose one if cut off.
    day.right = share ? static_cast<int>(std::lround(*share * day.answers)) : 0;
    day.cardsLearned = k < series.learned.size() ? series.learned[k] : 0;
    picture.days.push_back(day);
  }
  picture.dueForecast = series.forecast;
  // One list alone needs no total beside it.
  const bool oneList = figures.size() == 2 && figures.front().list.has_value();
  // With one list, entry 0 is the list and entry 1 the total, which is skipped.
  for (std::size_t k = 0; k < figures.size() && !(oneList && k == 1); ++k) {
    const ListProgress& entry = figures[k];
    ProgressListRow row;
    row.name = entry.list ? "list " + std::to_string(*entry.list) : "total";
    row.pairs = entry.pairs;
    row.cardsSeen = entry.cardsSeen;
    row.dueNow = entry.dueNow;
    row.learned = entry.learned;
    row.choiceReviews = entry.recentRetention[0].reviews;
    row.choiceRight = entry.recentRetention[0].right;
    row.typedReviews = entry.recentRetention[1].reviews;
    row.typedRight = entry.recentRetention[1].right;
    picture.lists.push_back(row);
  }
  if (series.recordStart) {
    picture.note = "The record goes back to " + isoDate(*series.recordStart) +
                   "; the panels show its last " + std::to_string(series.answers.size()) + " days.";
  }
  const std::string failure = drawProgressPicture(picture, *format, file, replace);
  // The picture's line names the file first; the command names it as the user typed it.
  const std::string named = file + ": ";
  // "a.png: reason" becomes "reason"; a line without that start, the empty one of success too,
  // passes unchanged.
  return failure.starts_with(named) ? failure.substr(named.size()) : failure;
}

}  // namespace quillow
