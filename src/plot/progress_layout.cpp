// The progress picture's day range, cleaned figures, count scales and date ticks.
#include "plot/progress_layout.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>

#include "console/utf8_codec.h"

namespace quillow {

namespace {

// Turns raw progress figures into what a drawing needs: cleaned figures, a day range, a count
// scale and labelled ticks. cleanedPicture has to run before historyRange, which takes the front
// and back of the days as the earliest and latest. Days are plain numbers counted from 1970-01-01;
// the calendar comes in only to find month and year starts and to write labels. The functions keep
// no state between calls.
constexpr std::int64_t kFirstDay = 0;       // 1970-01-01
constexpr std::int64_t kLastDay = 2932896;  // 9999-12-31

std::int64_t clampDay(std::int64_t day) { return std::clamp(day, kFirstDay, kLastDay); }

std::chrono::year_month_day calendarDate(std::int64_t day) {
  return std::chrono::year_month_day{
      std::chrono::sys_days{std::chrono::days{static_cast<int>(clampDay(day))}}};
}

std::int64_t dayOf(const std::chrono::year_month_day& date) {
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

// Monday is day 4 of the epoch (1970-01-05).
bool isMonday(std::int64_t day) { return (day - 4) % 7 == 0; }

constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The room a label needs, in pixels, with a gap to the next.
constexpr double kIsoLabelRoom = 90;
constexpr double kMonthLabelRoom = 70;
constexpr double kYearLabelRoom = 50;

// The text with every byte that starts no UTF-8 letter, and every control character, replaced
// by U+FFFD, so that cairo can draw it.
std::string drawableText(const std::string& text) {
  std::string drawable;
  for (std::size_t at = 0; at < text.size();) {
    // A length of 0 marks a byte that starts no letter; stepping over just that byte keeps the
    // loop moving and lets the next byte be tried as a start.
    const std::size_t length = utf8LetterLength(text, at);
    if (length == 0 || static_cast<unsigned char>(text[at]) < 0x20 || text[at] == 0x7F) {
      drawable += utf8Of(kReplacementCharacter);
      at += length == 0 ? 1 : length;
    } else {
      drawable.append(text, at, length);
      at += length;
    }
  }
  return drawable;
}

}  // namespace

std::string isoDate(std::int64_t day) {
  const auto date = calendarDate(day);
  // The clamp in calendarDate keeps the year to four digits, so the text takes 10 characters and
  // its terminator.
  char text[16] = {};
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::vector<DateTick> forecastTicks(std::int64_t today, double pixelsPerDay) {
  std::vector<DateTick> ticks{{today, "today"}};
  for (DateTick& tick : dateTicks(today, today + kForecastDays - 1, pixelsPerDay)) {
    // The label "today" is centred under the first column, so a date too near would run into it.
    // At 1040 pixels for 30 days, a Monday two days on lies 69 pixels away and is dropped; one
    // three days on lies 104 away and stays.
    if (tick.day >= today + 3) ticks.push_back(std::move(tick));
  }
  return ticks;
}

std::string countLabel(int count) {
  const std::string digits = std::to_string(count);
  std::string label;
  const std::size_t start = count < 0 ? 1 : 0;
  label.append(digits, 0, start);
  for (std::size_t k = start; k < digits.size(); ++k) {
    // A comma goes in where a multiple of three digits remains: 40000 gets one before its third
    // digit, with three left. A minus sign is never followed by a comma.
    if (k > start && (digits.size() - k) % 3 == 0) label += ',';
    label += digits[k];
  }
  return label;
}

ProgressPicture cleanedPicture(const ProgressPicture& picture) {
  ProgressPicture cleaned;
  cleaned.title = drawableText(picture.title);
  cleaned.today = clampDay(picture.today);
  std::map<std::int64_t, ProgressDay> byDay;
  for (const ProgressDay& given : picture.days) {
    ProgressDay day;
    day.day = clampDay(given.day);
    day.answers = std::max(given.answers, 0);
    // The answers must be made non-negative first, as they are the upper bound here.
    day.right = std::clamp(given.right, 0, day.answers);
    day.cardsLearned = std::max(given.cardsLearned, 0);
    // Assigning overwrites an earlier entry, and days clamped to the same bound also merge; the
    // map's order then sorts the days.
    byDay[day.day] = day;
  }
  for (const auto& [number, day] : byDay) cleaned.days.push_back(day);
  // A short forecast is padded with zeros and a long one cut, so the drawing can index
  // kForecastDays entries.
  cleaned.dueForecast.assign(kForecastDays, 0);
  for (std::size_t k = 0; k < picture.dueForecast.size() && k < kForecastDays; ++k)
    cleaned.dueForecast[k] = std::max(picture.dueForecast[k], 0);
  for (ProgressListRow row : picture.lists) {
    row.name = drawableText(row.name);
    for (int* count : {&row.pairs, &row.cardsSeen, &row.dueNow, &row.learned, &row.choiceReviews,
                       &row.typedReviews})
      *count = std::max(*count, 0);
    row.choiceRight = std::clamp(row.choiceRight, 0, row.choiceReviews);
    row.typedRight = std::clamp(row.typedRight, 0, row.typedReviews);
    cleaned.lists.push_back(row);
  }
  cleaned.note = drawableText(picture.note);
  return cleaned;
}

DayRange historyRange(const ProgressPicture& picture) {
  DayRange range;
  range.last = picture.today;
  if (!picture.days.empty()) range.last = std::max(range.last, picture.days.back().day);
  range.first = range.last - (kRecentDays - 1);
  if (!picture.days.empty()) range.first = std::min(range.first, picture.days.front().day);
  return range;
}

CountScale countScale(int largest) {
  CountScale scale;
  const long long wanted = std::max(largest, scale.top);
  for (long long power = 1;; power *= 10) {
    for (const long long factor : {1LL, 2LL, 5LL}) {
      const long long step = factor * power;
      // Rounded up, so the top is never below the largest count: for 230, steps of 20 would need
      // 12, but steps of 50 need 5 and give a top of 250.
      const long long steps = (wanted + step - 1) / step;
      if (steps <= 5) {
        scale.step = static_cast<int>(step);
        scale.top = static_cast<int>(steps * step);
        return scale;
      }
    }
  }
}

std::vector<DateTick> dateTicks(std::int64_t first, std::int64_t last, double pixelsPerDay) {
  std::vector<DateTick> ticks;
  first = clampDay(first);
  last = clampDay(last);
  for (const int step : {1, 2, 7, 14}) {
    if (step * pixelsPerDay < kIsoLabelRoom) continue;
    for (std::int64_t day = first; day <= last; ++day) {
      // Weeks are counted from the epoch's first Monday, not from `first`, so fortnightly ticks
      // stay on the same dates as the range moves.
      const bool onStep =
          step < 7 ? (day - first) % step == 0 : isMonday(day) && ((day - 4) / 7) % (step / 7) == 0;
      if (onStep) ticks.push_back({day, isoDate(day)});
    }
    return ticks;
  }
  for (const int months : {1, 2, 3, 6, 12}) {
    if (months * 30.4 * pixelsPerDay < kMonthLabelRoom) continue;
    const auto start = calendarDate(first);
    std::chrono::year_month_day date{start.year(), start.month(), std::chrono::day{1}};
    // The month's first day may lie before the range; the ticks then begin with the next month.
    if (dayOf(date) < first) date += std::chrono::months{1};
    for (; dayOf(date) <= last; date += std::chrono::months{1}) {
      const unsigned month = static_cast<unsigned>(date.month());
      // Counting from January puts quarterly ticks on Jan, Apr, Jul and Oct wherever the range
      // starts.
      if ((month - 1) % months != 0) continue;
      ticks.push_back({dayOf(date), std::string(kMonthNames[month - 1]) + " " +
                                        std::to_string(static_cast<int>(date.year()))});
    }
    return ticks;
  }
  // Stays only if even 1000 years are too narrow for a label; no year up to 9999 divides by it, so
  // no ticks result.
  int years = 10000;
  for (const int candidate : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
    if (candidate * 365.25 * pixelsPerDay >= kYearLabelRoom) {
      years = candidate;
      break;
    }
  }
  const auto start = calendarDate(first);
  for (int year = static_cast<int>(start.year());; ++year) {
    const std::int64_t day =
        dayOf(std::chrono::year{year} / std::chrono::January / std::chrono::day{1});
    if (day > last) break;
    if (day >= first && year % years == 0) ticks.push_back({day, std::to_string(year)});
  }
  return ticks;
}

}  // namespace quillow
