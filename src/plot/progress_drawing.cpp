// The progress picture drawn with cairo: answers and share right per day, cards learned over
// time, the cards due in the days of the forecast, and the table of the lists.
#include "plot/progress_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/utf8_codec.h"
#include "plot/progress_layout.h"

namespace quillow {

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";
constexpr double kTitleSize = 20;
constexpr double kHeadingSize = 14;
constexpr double kLabelSize = 11;

void setColour(cairo_t* cairo, std::uint32_t rgb) {
  cairo_set_source_rgb(cairo, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

void setFont(cairo_t* cairo, double size, bool bold) {
  cairo_select_font_face(cairo, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo, size);
}

enum class Align { Left, Centre, Right };

// Text whose baseline's start, middle or end is at (x, y); returns its width.
double drawText(cairo_t* cairo, const std::string& text, double x, double y, Align align) {
  cairo_text_extents_t extents{};
  cairo_text_extents(cairo, text.c_str(), &extents);
  if (align == Align::Centre) x -= extents.x_advance / 2;
  if (align == Align::Right) x -= extents.x_advance;
  cairo_move_to(cairo, x, y);
  cairo_show_text(cairo, text.c_str());
  return extents.x_advance;
}

void fillBox(cairo_t* cairo, double x0, double y0, double x1, double y1, std::uint32_t rgb) {
  setColour(cairo, rgb);
  cairo_rectangle(cairo, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cairo);
}

// A crisp one-pixel line between whole-pixel points.
void hairline(cairo_t* cairo, double x0, double y0, double x1, double y1, std::uint32_t rgb) {
  setColour(cairo, rgb);
  cairo_set_line_width(cairo, 1);
  cairo_move_to(cairo, x0 + 0.5, y0 + 0.5);
  cairo_line_to(cairo, x1 + 0.5, y1 + 0.5);
  cairo_stroke(cairo);
}

// The days of a panel's horizontal axis and where each lies.
struct DayAxis {
  PlotBox box;
  DayRange range;
  double perDay() const { return static_cast<double>(box.width) / range.count(); }
  // The whole-pixel left and right edges of a day's column.
  double left(std::int64_t day) const { return box.x + std::round((day - range.first) * perDay()); }
  double right(std::int64_t day) const { return left(day + 1); }
  double centre(std::int64_t day) const { return box.x + (day - range.first + 0.5) * perDay(); }
};

// The vertical whole-pixel position of `value` on a scale from 0 to `top`.
double heightOf(const PlotBox& box, double value, double top) {
  return box.y + box.height - std::round(box.height * value / top);
}

// A bar's columns, one pixel apart where there is room.
void dayBar(cairo_t* cairo, const DayAxis& axis, std::int64_t day, double top, double value,
            std::uint32_t rgb) {
  if (value <= 0) return;
  const double x0 = axis.left(day);
  double x1 = std::max(axis.right(day), x0 + 1);
  if (x1 - x0 >= 3) x1 -= 1;
  fillBox(cairo, x0, heightOf(axis.box, value, top), x1, axis.box.y + axis.box.height, rgb);
}

// The grid and left labels of a count axis.
void countAxis(cairo_t* cairo, const PlotBox& box, const CountScale& scale) {
  setFont(cairo, kLabelSize, false);
  for (int value = 0; value <= scale.top; value += scale.step) {
    const double y = heightOf(box, value, scale.top);
    if (value > 0) hairline(cairo, box.x, y, box.x + box.width, y, kGridColour);
    setColour(cairo, kInkColour);
    drawText(cairo, countLabel(value), box.x - 6, y + 4, Align::Right);
  }
}

// The frame of a plot box and the ticks and labels below it: `ticks`, or the dates' own.
void dateAxis(cairo_t* cairo, const DayAxis& axis,
              std::optional<std::vector<DateTick>> ticks = std::nullopt) {
  const PlotBox& box = axis.box;
  const double bottom = box.y + box.height;
  setFont(cairo, kLabelSize, false);
  if (!ticks) ticks = dateTicks(axis.range.first, axis.range.last, axis.perDay());
  for (const DateTick& tick : *ticks) {
    const double x = std::round(axis.centre(tick.day));
    hairline(cairo, x, bottom, x, bottom + 4, kAxisColour);
    setColour(cairo, kInkColour);
    const double half = tick.label.size() * 3.5;
    const double centre = std::clamp(x, 10.0 + half, kPictureWidth - 10.0 - half);
    drawText(cairo, tick.label, centre, bottom + 18, Align::Centre);
  }
  setColour(cairo, kAxisColour);
  cairo_set_line_width(cairo, 1);
  cairo_rectangle(cairo, box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1);
  cairo_stroke(cairo);
}

// One legend entry: a swatch (a box, or a line) and its name; returns the x after it.
double legendEntry(cairo_t* cairo, double x, double y, std::uint32_t rgb, bool line,
                   const std::string& name) {
  if (line) {
    setColour(cairo, rgb);
    cairo_set_line_width(cairo, 2);
    cairo_move_to(cairo, x, y - 4);
    cairo_line_to(cairo, x + 18, y - 4);
    cairo_stroke(cairo);
  } else {
    fillBox(cairo, x + 3, y - 10, x + 15, y + 2, rgb);
  }
  setColour(cairo, kInkColour);
  setFont(cairo, kLabelSize, false);
  return x + 24 + drawText(cairo, name, x + 24, y, Align::Left) + 18;
}

struct LegendItem {
  std::uint32_t rgb = 0;
  bool line = false;
  std::string name;
};

// A panel's heading at its left and its legend at its right, above its plot box.
void panelHeading(cairo_t* cairo, const PlotBox& box, const std::string& heading,
                  const std::vector<LegendItem>& legend) {
  const double y = box.y - 10;
  setColour(cairo, kInkColour);
  setFont(cairo, kHeadingSize, true);
  drawText(cairo, heading, box.x, y, Align::Left);
  setFont(cairo, kLabelSize, false);
  double width = 0;
  for (const LegendItem& item : legend) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cairo, item.name.c_str(), &extents);
    width += 24 + extents.x_advance + 18;
  }
  double x = box.x + box.width - width + 18;
  for (const LegendItem& item : legend)
    x = legendEntry(cairo, x, y, item.rgb, item.line, item.name);
}

// A note in the middle of an empty plot, on the background.
void emptyNote(cairo_t* cairo, const PlotBox& box, const std::string& note) {
  setFont(cairo, kHeadingSize, false);
  cairo_text_extents_t extents{};
  cairo_text_extents(cairo, note.c_str(), &extents);
  const double x = box.x + box.width / 2.0;
  const double y = box.y + box.height / 2.0;
  fillBox(cairo, x - extents.x_advance / 2 - 8, y - 12, x + extents.x_advance / 2 + 8, y + 12,
          kBackgroundColour);
  setColour(cairo, kAxisColour);
  drawText(cairo, note, x, y + 5, Align::Centre);
}

int largest(const std::vector<ProgressDay>& days, int ProgressDay::*figure) {
  int most = 0;
  for (const ProgressDay& day : days) most = std::max(most, day.*figure);
  return most;
}

// A panel's heading, legend and count axis for figures up to `most`; the axis's scale.
CountScale panelFrame(cairo_t* cairo, const PlotBox& box, const std::string& heading,
                      const std::vector<LegendItem>& legend, int most) {
  const CountScale scale = countScale(most);
  panelHeading(cairo, box, heading, legend);
  countAxis(cairo, box, scale);
  return scale;
}

void answersPanel(cairo_t* cairo, const ProgressPicture& picture, const DayRange& range) {
  const DayAxis axis{kAnswersBox, range};
  const PlotBox& box = axis.box;
  const int most = largest(picture.days, &ProgressDay::answers);
  const CountScale scale = panelFrame(
      cairo, box, "Answers per day",
      {{kAnswersColour, false, "answers"}, {kShareRightColour, true, "share right (right axis)"}},
      most);
  setFont(cairo, kLabelSize, false);
  for (int percent = 0; percent <= 100; percent += 25) {
    setColour(cairo, kShareRightColour);
    drawText(cairo, std::to_string(percent) + " %", box.x + box.width + 6,
             heightOf(box, percent, 100) + 4, Align::Left);
  }
  for (const ProgressDay& day : picture.days)
    dayBar(cairo, axis, day.day, scale.top, day.answers, kAnswersColour);
  // The share right: a line through the answered days, a dot on each where there is room,
  // each with a rim of the background so it stands out from the bars.
  std::vector<std::pair<double, double>> points;
  for (const ProgressDay& day : picture.days) {
    if (day.answers == 0) continue;
    points.emplace_back(axis.centre(day.day),
                        box.y + box.height * (1.0 - static_cast<double>(day.right) / day.answers));
  }
  const bool dots = axis.perDay() >= 6;
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  for (const std::uint32_t rgb : {kBackgroundColour, kShareRightColour}) {
    const bool rim = rgb == kBackgroundColour;
    setColour(cairo, rgb);
    cairo_set_line_width(cairo, rim ? 4 : 2);
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (k == 0)
        cairo_move_to(cairo, points[k].first, points[k].second);
      else
        cairo_line_to(cairo, points[k].first, points[k].second);
    }
    cairo_stroke(cairo);
    if (!dots) continue;
    for (const auto& [x, y] : points) {
      cairo_arc(cairo, x, y, rim ? 5 : 3.5, 0, 2 * M_PI);
      cairo_fill(cairo);
    }
  }
  if (most == 0) emptyNote(cairo, box, "No answers yet");
  dateAxis(cairo, axis);
}

void learnedPanel(cairo_t* cairo, const ProgressPicture& picture, const DayRange& range) {
  const DayAxis axis{kLearnedBox, range};
  const PlotBox& box = axis.box;
  const int most = largest(picture.days, &ProgressDay::cardsLearned);
  const CountScale scale = panelFrame(
      cairo, box, "Cards learned",
      {{kLearnedColour, false, "cards with stability of " + learnedStabilityText()}}, most);
  // A day without figures keeps the count of the day before it: nothing was answered.
  for (std::size_t k = 0; k < picture.days.size(); ++k) {
    const ProgressDay& day = picture.days[k];
    const std::int64_t until =
        k + 1 < picture.days.size() ? picture.days[k + 1].day : range.last + 1;
    if (day.cardsLearned == 0) continue;
    fillBox(cairo, axis.left(day.day), heightOf(box, day.cardsLearned, scale.top), axis.left(until),
            box.y + box.height, kLearnedColour);
  }
  if (most == 0)
    emptyNote(cairo, box, picture.days.empty() ? "No answers yet" : "No card learned yet");
  dateAxis(cairo, axis);
}

void forecastPanel(cairo_t* cairo, const ProgressPicture& picture) {
  const DayAxis axis{kForecastBox, {picture.today, picture.today + kForecastDays - 1}};
  const PlotBox& box = axis.box;
  const int most = *std::max_element(picture.dueForecast.begin(), picture.dueForecast.end());
  const CountScale scale = panelFrame(cairo, box, "Cards due in " + forecastDaysText(),
                                      {{kForecastColour, false, "cards due"}}, most);
  for (int k = 0; k < kForecastDays; ++k)
    dayBar(cairo, axis, picture.today + k, scale.top, picture.dueForecast[k], kForecastColour);
  if (most == 0) emptyNote(cairo, box, "Nothing due in " + forecastDaysText());
  dateAxis(cairo, axis, forecastTicks(picture.today, axis.perDay()));
}

std::string retentionText(int right, int reviews) {
  if (reviews == 0) return "-";
  return std::to_string(static_cast<int>(std::lround(100.0 * right / reviews))) + "% of " +
         countLabel(reviews);
}

// The table of the lists: each list's figures and the retention of its reviews by the kind of
// test, the total last; past kTableLists lists a row says how many more there are.
void listTable(cairo_t* cairo, const ProgressPicture& picture) {
  if (picture.lists.empty()) return;
  const double right[] = {360, 460, 560, 660, 880, 1120};
  const char* const headings[] = {
      "pairs", "seen", "due now", "learned", "retention, choice", "retention, typed"};
  double y = kTableTop;
  setColour(cairo, kInkColour);
  setFont(cairo, kHeadingSize, true);
  drawText(cairo, "Lists", kAnswersBox.x, y, Align::Left);
  setFont(cairo, kLabelSize, true);
  for (std::size_t k = 0; k < std::size(headings); ++k)
    drawText(cairo, headings[k], right[k], y, Align::Right);
  hairline(cairo, kAnswersBox.x, y + 6, kAnswersBox.x + kAnswersBox.width, y + 6, kAxisColour);
  const bool total = picture.lists.size() > 1;
  const std::size_t lists = picture.lists.size() - (total ? 1 : 0);
  auto row = [&](const ProgressListRow& entry, bool bold) {
    y += kTableRowHeight;
    setColour(cairo, kInkColour);
    setFont(cairo, kLabelSize, bold);
    drawText(cairo, entry.name, kAnswersBox.x, y, Align::Left);
    const std::string cells[] = {countLabel(entry.pairs),
                                 countLabel(entry.cardsSeen),
                                 countLabel(entry.dueNow),
                                 countLabel(entry.learned),
                                 retentionText(entry.choiceRight, entry.choiceReviews),
                                 retentionText(entry.typedRight, entry.typedReviews)};
    for (std::size_t k = 0; k < std::size(cells); ++k)
      drawText(cairo, cells[k], right[k], y, Align::Right);
  };
  for (std::size_t k = 0; k < lists && k < kTableLists; ++k) row(picture.lists[k], false);
  if (lists > kTableLists) {
    y += kTableRowHeight;
    setFont(cairo, kLabelSize, false);
    setColour(cairo, kAxisColour);
    drawText(cairo,
             "and " + countLabel(static_cast<int>(lists - kTableLists)) +
                 " more lists (quillow progress shows them all)",
             kAnswersBox.x, y, Align::Left);
    setColour(cairo, kInkColour);
  }
  if (total) row(picture.lists.back(), true);
  setFont(cairo, kLabelSize, false);
  setColour(cairo, kAxisColour);
  y += kTableRowHeight + 6;
  drawText(cairo,
           "Retention: the share right of the reviews of cards past their learning steps, " +
               recentDaysText() + ".",
           kAnswersBox.x, y, Align::Left);
  if (!picture.note.empty()) {
    setColour(cairo, kInkColour);
    drawText(cairo, picture.note, kAnswersBox.x, y + kTableRowHeight, Align::Left);
  }
}

double textWidth(cairo_t* cairo, const std::string& text) {
  cairo_text_extents_t extents{};
  cairo_text_extents(cairo, text.c_str(), &extents);
  return extents.x_advance;
}

// The title in bold, made smaller to fit `room`, down to the size of a heading; beyond that cut
// after a whole letter and ended with an ellipsis.
void titleLine(cairo_t* cairo, std::string title, double room) {
  double size = kTitleSize;
  setFont(cairo, size, true);
  while (size > kHeadingSize && textWidth(cairo, title) > room) setFont(cairo, --size, true);
  if (textWidth(cairo, title) > room) {
    while (!title.empty() && textWidth(cairo, title + "\u2026") > room) {
      title.resize(lastLetterStart(title));
    }
    title += "\u2026";
  }
  setColour(cairo, kInkColour);
  drawText(cairo, title, kAnswersBox.x, 34, Align::Left);
}

}  // namespace

void drawProgress(cairo_t* cairo, const ProgressPicture& cleaned) {
  fillBox(cairo, 0, 0, kPictureWidth, kPictureHeight, kBackgroundColour);
  setColour(cairo, kInkColour);
  setFont(cairo, kLabelSize, false);
  const double asOf = drawText(cairo, "as of " + isoDate(cleaned.today),
                               kAnswersBox.x + kAnswersBox.width, 34, Align::Right);
  titleLine(cairo, cleaned.title, kAnswersBox.width - asOf - 24);
  const DayRange range = historyRange(cleaned);
  answersPanel(cairo, cleaned, range);
  learnedPanel(cairo, cleaned, range);
  forecastPanel(cairo, cleaned);
  listTable(cairo, cleaned);
}

}  // namespace quillow
