// The learner's progress drawn as one picture, PNG or SVG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillow {

// Days of stability: a card this stable is learned, for the figures and the picture alike.
inline constexpr double kLearnedStability = 21.0;
// The threshold as the texts that name it write it: "21 days or more".
inline std::string learnedStabilityText() {
  return std::to_string(static_cast<int>(kLearnedStability)) + " days or more";
}

// The last days whose answers the figures count (the retention and the share right of each
// day), and so the fewest days the picture's history shows: the days the figures speak of are
// always drawn.
inline constexpr int kRecentDays = 30;
// Those days as the texts write them: "the last 30 days".
inline std::string recentDaysText() { return "the last " + std::to_string(kRecentDays) + " days"; }

// The days ahead, today first, whose due cards the forecast counts. A fact of its own beside
// kRecentDays, though of the same length: how far the learner looks ahead at the work to come,
// not how far back the figures look; either may change alone.
inline constexpr int kForecastDays = 30;
// Those days as the texts write them: "the next 30 days".
inline std::string forecastDaysText() {
  return "the next " + std::to_string(kForecastDays) + " days";
}

struct ProgressDay {
  std::int64_t day = 0;  // local calendar day: days since 1970-01-01 in the learner's time zone
  int answers = 0;       // answers given that day
  int right = 0;         // of them right
  int cardsLearned = 0;  // cards with stability >= kLearnedStability at the end of that day
};

// A row of the table below the panels: one list, or the total.
struct ProgressListRow {
  std::string name;  // "list 3", "total" (UTF-8)
  int pairs = 0;
  int cardsSeen = 0;
  int dueNow = 0;
  int learned = 0;
  // The reviews of cards past their learning steps in the last kRecentDays days, and those right:
  // by multiple choice, and typed.
  int choiceReviews = 0;
  int choiceRight = 0;
  int typedReviews = 0;
  int typedRight = 0;
};

struct ProgressPicture {
  std::string title;                   // e.g. "Quillow progress: all lists" (UTF-8)
  std::int64_t today = 0;              // local calendar day, as above
  std::vector<ProgressDay> days;       // oldest first; days without answers may be missing
  std::vector<int> dueForecast;        // cards due on today, today+1, ... (30 entries)
  std::vector<ProgressListRow> lists;  // the table: each list, the total last (if any)
  std::string note;                    // a line below the table, e.g. what the panels leave out
};

enum class PictureFormat { Png, Svg };

// The format by FILE's extension (.png/.svg, any case); nullopt for any other.
std::optional<PictureFormat> pictureFormatOfName(const std::string& name);

// Draws the picture into `path`. Returns an empty string on success, else one line saying
// what went wrong (never throws; never leaves a half-written file at `path`: draws to a
// scratch file beside it made exclusively, then renames). Unless `replace`, a file that
// exists at `path` is refused ("<path>: exists") and left as it was.
std::string drawProgressPicture(const ProgressPicture& picture, PictureFormat format,
                                const std::string& path, bool replace = true);

}  // namespace quillow
