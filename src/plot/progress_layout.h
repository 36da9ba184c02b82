// Where the progress picture's panels lie, its colours, and the axes' scales and ticks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/colours.h"
#include "plot/progress_picture.h"

namespace quillow {

// A rectangle of the picture in pixels, from its top left corner.
struct PlotBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The picture: a title band, then three panels one above the other, each a heading with its
// legend, a plot box, and the date labels below it; below them the table of the lists and a
// note.
inline constexpr int kPictureWidth = 1200;
inline constexpr int kPictureHeight = 1152;
inline constexpr PlotBox kAnswersBox{80, 88, 1040, 230};
inline constexpr PlotBox kLearnedBox{80, 386, 1040, 150};
inline constexpr PlotBox kForecastBox{80, 604, 1040, 150};

// The program's EGA colours, as 0xRRGGBB.
inline constexpr std::uint32_t kBackgroundColour = textColour(colour::kWhite);
inline constexpr std::uint32_t kInkColour = textColour(colour::kBlack);
inline constexpr std::uint32_t kAxisColour = textColour(colour::kDarkGrey);
inline constexpr std::uint32_t kGridColour = textColour(colour::kLightGrey);
inline constexpr std::uint32_t kAnswersColour = textColour(colour::kBlue);
inline constexpr std::uint32_t kShareRightColour = textColour(colour::kRed);
inline constexpr std::uint32_t kLearnedColour = textColour(colour::kGreen);
inline constexpr std::uint32_t kForecastColour = textColour(colour::kMagenta);

// The table's top, its row height and the rows of lists it shows; a row then says how many
// more there are.
inline constexpr int kTableTop = 812;
inline constexpr int kTableRowHeight = 20;
inline constexpr int kTableLists = 12;
// The heading, the lists, the row of those left out, the total, the retention's line and the
// note fit below the table's top.
static_assert(kTableTop + (kTableLists + 4) * kTableRowHeight + 6 + 8 <= kPictureHeight);

// The days the history panels show, first to last inclusive: from the first answered day (or
// 29 days before the last, whichever is earlier) to today or the last day given, if later.
struct DayRange {
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::int64_t count() const { return last - first + 1; }
};
DayRange historyRange(const ProgressPicture& picture);

// The picture's figures made safe to draw: sorted by day, one entry a day (the last given
// wins), counts never negative, right never more than the answers, days within 1970-9999, a
// forecast of kForecastDays days, and a title of valid UTF-8 without control characters (U+FFFD for
// each byte that was not).
ProgressPicture cleanedPicture(const ProgressPicture& picture);

// A count axis from 0 to `top` in steps of `step` (1, 2 or 5 times a power of ten), with at
// most five steps and at least four units.
struct CountScale {
  int top = 4;
  int step = 1;
};
CountScale countScale(int largest);

// A labelled tick of a date axis.
struct DateTick {
  std::int64_t day = 0;
  std::string label;
};

// The ticks of a date axis from `first` to `last` at `pixelsPerDay`, spaced so their labels do
// not touch: every day, 2 days, or Monday of every 1 or 2 weeks labelled 2027-01-05; else the
// first of every 1, 2, 3, 6 or 12 months labelled "Jan 2027"; else every few years, "2027".
std::vector<DateTick> dateTicks(std::int64_t first, std::int64_t last, double pixelsPerDay);

// The ticks of the forecast's axis, from `today` over kForecastDays at `pixelsPerDay`: its first
// column labelled "today", and the date labels of dateTicks that leave room for it.
std::vector<DateTick> forecastTicks(std::int64_t today, double pixelsPerDay);

// A count as its axis labels it, in groups of three digits: 40,000.
std::string countLabel(int count);

// A local calendar day as 2027-01-05.
std::string isoDate(std::int64_t day);

}  // namespace quillow
