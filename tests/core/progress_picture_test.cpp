// The progress picture: its format by name, its scales and date ticks, the PNG's pixels and
// the SVG's XML, and the file written whole or not at all.
#include "plot/progress_picture.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "console/fault_injecting_files.h"
#include "console/host_files.h"
#include "plot/picture_file.h"
#include "plot/progress_layout.h"
#include "small_disk.h"
#include "temp_folder.h"

namespace quillow::testing {
namespace {

// Days are counted from 1970-01-01, so this is 57 years of 365 days plus 14 leap days. Pinning
// today keeps the expected ranges and labels the same whenever the tests run. It is a Friday,
// which matters where ticks fall on Mondays.
constexpr std::int64_t kToday = 20819;  // 2027-01-01

// ---- the format by name

struct FormatCase {
  const char* name;
  // Empty when the name stands for no picture format, which the caller must be able to tell from a
  // real one.
  std::optional<PictureFormat> format;
};

TEST(PictureFormatOfName, ByExtensionInAnyCase) {
  // Only the last extension of the last path component counts: progress.svg.png is a PNG, while
  // pictures.svg/progress has no extension at all. A name that is nothing but ".png" has no stem
  // before the dot and so gives no format, and neither does a trailing slash.
  const FormatCase cases[] = {
      {"progress.png", PictureFormat::Png},
      {"PROGRESS.PNG", PictureFormat::Png},
      {"out/progress.Svg", PictureFormat::Svg},
      {"/tmp/a.b.svg", PictureFormat::Svg},
      {"progress.svg.png", PictureFormat::Png},
      {"progress.png.txt", std::nullopt},
      {"progress", std::nullopt},
      {"png", std::nullopt},
      {".png", std::nullopt},
      {"progress.", std::nullopt},
      {"progress.jpeg", std::nullopt},
      {"progress.pngx", std::nullopt},
      {"pictures.png/", std::nullopt},
      {"pictures.svg/progress", std::nullopt},
      {"", std::nullopt},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(pictureFormatOfName(c.name), c.format) << c.name;
}

// ---- scales, ranges and ticks

TEST(ProgressScales, CountAxisStepsOfOneTwoOrFive) {
  struct Case {
    int largest;
    int top;
    int step;
  };
  // The top is the first multiple of the step that reaches the largest count, with at most five
  // steps. For 17, steps of 2 would need nine, so the step is 5 and the top 20; for 101, steps of
  // 20 would need six, so it is 50 and 150. Zero and negative counts still get an axis up to 4.
  // The last case lies close to the limit of a 32-bit int, where rounding the top up has little
  // room.
  const Case cases[] = {{0, 4, 1},      {3, 4, 1},
                        {5, 5, 1},      {6, 6, 2},
                        {17, 20, 5},    {100, 100, 20},
                        {101, 150, 50}, {999, 1000, 200},
                        {-3, 4, 1},     {2000000000, 2000000000, 500000000}};
  for (const Case& c : cases) {
    const CountScale scale = countScale(c.largest);
    EXPECT_EQ(scale.top, c.top) << c.largest;
    EXPECT_EQ(scale.step, c.step) << c.largest;
  }
}

TEST(ProgressScales, CountLabelsGroupThreeDigits) {
  // 999 and 1000 lie on either side of the first comma. In -1500 the sign must not be counted as a
  // digit.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},          {999, "999"},        {1000, "1,000"},
      {40000, "40,000"}, {123456, "123,456"}, {2000000000, "2,000,000,000"},
      {-1500, "-1,500"}};
  for (const auto& [count, label] : cases) EXPECT_EQ(countLabel(count), label) << count;
}

TEST(ProgressScales, TitleBecomesDrawableText) {
  // Each byte that cannot be part of valid UTF-8 becomes its own U+FFFD: the overlong pair gives
  // two, the surrogate three, and the code point past U+10FFFF four. A control character such as
  // the tab is replaced as well, though it is valid UTF-8. Literals are split after \xFF because a
  // hex escape runs on through every following hex digit, and "b" is one.
  const std::pair<std::string, std::string> cases[] = {
      {"Quillow progress: Жизнь — list 3", "Quillow progress: Жизнь — list 3"},
      {"a\xFF"
       "b",
       "a\uFFFD"
       "b"},
      {"tab\there",
       "tab\uFFFD"
       "here"},
      {"cut \xD0", "cut \uFFFD"},
      {"overlong \xC0\xAF", "overlong \uFFFD\uFFFD"},
      {"surrogate \xED\xA0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x98\x80 beyond the first plane", "\xF0\x9F\x98\x80 beyond the first plane"},
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& [given, drawable] : cases) {
    ProgressPicture picture;
    picture.title = given;
    EXPECT_EQ(cleanedPicture(picture).title, drawable) << given;
  }
}

// Does not check its figures, so a test can build impossible days, such as more right answers than
// answers, and see them corrected by cleanedPicture.
ProgressDay answered(std::int64_t day, int answers, int right, int learned = 0) {
  ProgressDay figures;
  figures.day = day;
  figures.answers = answers;
  figures.right = right;
  figures.cardsLearned = learned;
  return figures;
}

TEST(ProgressScales, HistoryShowsAtLeastThirtyDaysUpToToday) {
  struct Case {
    const char* what;
    std::vector<ProgressDay> days;
    std::int64_t first;
    std::int64_t last;
  };
  // Both ends of a range are included, so thirty days reach back 29 from the last. In the final
  // case the last day is today + 2, and the first is therefore today + 2 - 29 = today - 27.
  const Case cases[] = {
      {"nothing answered", {}, kToday - 29, kToday},
      {"today only", {answered(kToday, 3, 2)}, kToday - 29, kToday},
      {"a year", {answered(kToday - 364, 1, 1), answered(kToday, 1, 1)}, kToday - 364, kToday},
      {"a day after today (clock changed)", {answered(kToday + 2, 1, 1)}, kToday - 27, kToday + 2},
  };
  for (const Case& c : cases) {
    ProgressPicture picture;
    picture.today = kToday;
    picture.days = c.days;
    // The range is taken from the cleaned picture, whose days are sorted and not before day 0.
    const DayRange range = historyRange(cleanedPicture(picture));
    EXPECT_EQ(range.first, c.first) << c.what;
    EXPECT_EQ(range.last, c.last) << c.what;
  }
}

TEST(ProgressScales, FiguresAreSortedAndBounded) {
  ProgressPicture picture;
  picture.today = kToday;
  // The days are given newest first, and each breaks a bound: more right than answered, negative
  // counts, a day before 1970. After cleaning, day -50 has become day 0 and comes first; 9 right
  // of 5 answers becomes 5; and the -1 answers become 0, which leaves no room for the 2 right.
  picture.days = {answered(kToday, 5, 9, -2), answered(kToday - 3, -1, 2), answered(-50, 1, 1)};
  picture.dueForecast = {4, -1};
  const ProgressPicture cleaned = cleanedPicture(picture);
  ASSERT_EQ(cleaned.days.size(), 3u);
  EXPECT_EQ(cleaned.days[0].day, 0);
  EXPECT_EQ(cleaned.days[1].day, kToday - 3);
  EXPECT_EQ(cleaned.days[1].answers, 0);
  EXPECT_EQ(cleaned.days[1].right, 0);
  EXPECT_EQ(cleaned.days[2].right, 5);
  EXPECT_EQ(cleaned.days[2].cardsLearned, 0);
  // A short forecast is filled up with zeros to thirty days, so drawing can rely on one figure for
  // each column.
  ASSERT_EQ(cleaned.dueForecast.size(), 30u);
  EXPECT_EQ(cleaned.dueForecast[0], 4);
  EXPECT_EQ(cleaned.dueForecast[1], 0);
  EXPECT_EQ(cleaned.dueForecast[29], 0);
}

TEST(ProgressScales, DateTicksFitTheirLabels) {
  struct Case {
    std::int64_t first;
    std::int64_t last;
    std::vector<std::string> firstLabels;
    std::size_t count;
  };
  // The spacing of ticks depends on the pixels a day gets, so the cases use the real width of the
  // panel. The counts follow from the calendar: the year starts on 2026-01-02, just missing
  // January's tick, which leaves February to the next January, twelve in all. The century ends on
  // 2069-12-31, a day short of the tick for 2070, so the last is 2065 and there are twenty.
  const double width = kAnswersBox.width;
  const Case cases[] = {
      // 2026-12-27 to 2027-01-03: eight days, one label each.
      {kToday - 5, kToday + 2, {"2026-12-27", "2026-12-28"}, 8},
      // thirty days: Mondays (2026-12-07 is one).
      {kToday - 29, kToday, {"2026-12-07", "2026-12-14"}, 4},
      // a year: the first of each month.
      {kToday - 364, kToday, {"Feb 2026", "Mar 2026"}, 12},
      // ten years: every January.
      {kToday - 3652, kToday, {"Jan 2017", "Jan 2018"}, 11},
      // a century: every fifth year, by the year alone.
      {0, 36524, {"1970", "1975"}, 20},
  };
  for (const Case& c : cases) {
    // The third argument is the width of one day in pixels; the + 1 counts both end days.
    const std::vector<DateTick> ticks =
        dateTicks(c.first, c.last, width / static_cast<double>(c.last - c.first + 1));
    // Stops the test here when there are too few ticks, since the next lines index the first two.
    ASSERT_GE(ticks.size(), 2u) << c.first;
    EXPECT_EQ(ticks[0].label, c.firstLabels[0]) << c.first;
    EXPECT_EQ(ticks[1].label, c.firstLabels[1]) << c.first;
    EXPECT_EQ(ticks.size(), c.count) << c.first;
    for (const DateTick& tick : ticks) {
      EXPECT_GE(tick.day, c.first);
      EXPECT_LE(tick.day, c.last);
    }
  }
}

// The forecast's first column is labelled "today" on every day of the week, a date label close
// to it giving way.
TEST(ProgressScales, TheForecastsFirstColumnIsTodayWhateverTheWeekday) {
  // Seven days in a row cover each weekday once, so the distance from today to the next regular
  // date label takes each value it can have.
  for (std::int64_t today = kToday; today < kToday + 7; ++today) {
    const std::vector<DateTick> ticks = forecastTicks(today, kForecastBox.width / 30.0);
    ASSERT_GE(ticks.size(), 4u) << today;
    EXPECT_EQ(ticks[0].day, today);
    EXPECT_EQ(ticks[0].label, "today");
    // A label one or two days after today would run into "today", so the second tick must be at
    // least three columns on.
    EXPECT_GE(ticks[1].day, today + 3) << today;
    EXPECT_LE(ticks.back().day, today + 29) << today;
  }
}

// ---- the PNG and the SVG

ProgressPicture oneDay() {
  ProgressPicture picture;
  picture.title = "Quillow progress: all lists";
  picture.today = kToday;
  picture.days = {answered(kToday, 10, 5, 3)};
  picture.dueForecast.assign(30, 0);
  picture.dueForecast[6] = 12;
  return picture;
}

// Right answers never exceed answers here, at most 20 against at least 20, so cleaning leaves the
// figures as they are. Since 364 % 9 is 4, the oldest day is itself skipped and the history starts
// at today - 363. Learned cards rise from 0 to 182, and every forecast day has between 5 and 27
// cards due.
ProgressPicture aYear() {
  ProgressPicture picture;
  picture.title = "Quillow progress: all lists";
  picture.today = kToday;
  for (int k = 364; k >= 0; --k) {
    if (k % 9 == 4) continue;  // a day now and then without answers
    picture.days.push_back(answered(kToday - k, 20 + k % 17, 12 + k % 9, (364 - k) / 2));
  }
  for (int k = 0; k < 30; ++k) picture.dueForecast.push_back(5 + (k * 7) % 23);
  return picture;
}

// A PNG read back with cairo.
class PngPixels {
 public:
  // On failure cairo returns a surface in an error state rather than null, so the constructor does
  // not fail; ok() has to be asked before pixels are read.
  explicit PngPixels(const std::filesystem::path& file)
      : surface_(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy) {}
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  // Checks no bounds: x and y must lie inside the picture. Rows are found by the stride, since
  // cairo may pad them, and the mask drops the top byte of the 32-bit pixel, leaving 0xRRGGBB to
  // compare with the colour constants.
  std::uint32_t at(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                               y * cairo_image_surface_get_stride(surface_.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
  }
  // The pixels of exactly this colour in the columns x0 <= x < x1 of a plot box.
  int count(const PlotBox& box, std::uint32_t rgb, int x0 = -1, int x1 = -1) const {
    // A negative bound stands for the edge of the box. The bounds are columns of the whole
    // picture, not offsets into the box.
    if (x0 < 0) x0 = box.x;
    if (x1 < 0) x1 = box.x + box.width;
    int found = 0;
    // Only exact matches count, so pixels blended at smoothed edges are left out; tests therefore
    // ask for none or for some, rather than for an exact number.
    for (int y = box.y; y < box.y + box.height; ++y)
      for (int x = x0; x < x1; ++x) found += at(x, y) == rgb;
    return found;
  }

 private:
  // Owning the surface this way makes the class movable but not copyable, so it is destroyed
  // exactly once when drawnPng hands its result on.
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

// The picture drawn as a PNG in the folder and read back, of the picture's size.
PngPixels drawnPng(const ProgressPicture& picture, const TempFolder& folder) {
  const auto file = folder.path() / "progress.png";
  EXPECT_EQ(drawProgressPicture(picture, PictureFormat::Png, file), "");
  PngPixels png(file);
  EXPECT_TRUE(png.ok());
  if (png.ok()) {
    EXPECT_EQ(png.width(), kPictureWidth);
    EXPECT_EQ(png.height(), kPictureHeight);
  }
  return png;
}

TEST(ProgressPng, EmptyHistoryHasNoBars) {
  TempFolder folder;
  ProgressPicture picture;
  picture.title = "Quillow progress: all lists";
  picture.today = kToday;
  const PngPixels png = drawnPng(picture, folder);
  // Without this guard a failed or smaller picture would make count() read outside the pixel data.
  ASSERT_TRUE(png.ok() && png.width() == kPictureWidth && png.height() == kPictureHeight);
  EXPECT_EQ(png.count(kAnswersBox, kAnswersColour), 0);
  EXPECT_EQ(png.count(kAnswersBox, kShareRightColour), 0);
  EXPECT_EQ(png.count(kLearnedBox, kLearnedColour), 0);
  EXPECT_EQ(png.count(kForecastBox, kForecastColour), 0);
  // The legends still say what each colour would mean.
  EXPECT_GT(png.count({0, kAnswersBox.y - 30, kPictureWidth, 30}, kAnswersColour), 0);
}

TEST(ProgressPng, OneDayIsDrawnInItsColumnOnly) {
  TempFolder folder;
  const PngPixels png = drawnPng(oneDay(), folder);
  ASSERT_TRUE(png.ok() && png.width() == kPictureWidth && png.height() == kPictureHeight);
  // Thirty days up to today: today is the last thirtieth of the history panels.
  const int todayStart = kAnswersBox.x + kAnswersBox.width * 29 / 30;
  // The start of the column multiplies by 29 before dividing by 30; dividing first would round
  // away up to 29 pixels' worth of columns. The pair of counts, some after it and none before,
  // pins the bar to its day.
  EXPECT_GT(png.count(kAnswersBox, kAnswersColour, todayStart), 0);
  EXPECT_EQ(png.count(kAnswersBox, kAnswersColour, kAnswersBox.x, todayStart), 0);
  EXPECT_GT(png.count(kLearnedBox, kLearnedColour, todayStart), 0);
  EXPECT_EQ(png.count(kLearnedBox, kLearnedColour, kLearnedBox.x, todayStart), 0);
  // Half right: the share's dot at half height in today's column.
  const PlotBox middle{todayStart, kAnswersBox.y + kAnswersBox.height / 2 - 3,
                       kAnswersBox.width / 30 + 1, 7};
  // The box is seven rows high around the middle of the panel, which leaves the dot three pixels
  // of room either way for rounding.
  EXPECT_GT(png.count(middle, kShareRightColour), 0);
  // Due in six days: the seventh of thirty columns of the forecast.
  const double column = kForecastBox.width / 30.0;
  // The column width stays a double until here so that rounding does not add up over six columns.
  // The start is rounded down and the end is rounded down plus one, so a column that begins or
  // ends within a pixel is covered whole.
  const int dueStart = kForecastBox.x + static_cast<int>(6 * column);
  const int dueEnd = kForecastBox.x + static_cast<int>(7 * column) + 1;
  EXPECT_GT(png.count(kForecastBox, kForecastColour, dueStart, dueEnd), 0);
  EXPECT_EQ(png.count(kForecastBox, kForecastColour, kForecastBox.x, dueStart), 0);
  EXPECT_EQ(png.count(kForecastBox, kForecastColour, dueEnd), 0);
}

// The table below the panels: a row for each list up to twelve, a grey row saying how many
// more, the total in its own row, then the note; nothing at all without lists.
TEST(ProgressPng, TheTableHasARowForEachListAndTheTotal) {
  TempFolder folder;
  const PlotBox table{0, kTableTop - 16, kPictureWidth, kPictureHeight - kTableTop + 16};
  // The area a row's text falls in: 16 pixels high, starting 13 above the row's line. Row 0 lies
  // above the first list, so list k is in band k, the grey row in band 13 and the total in band
  // 14.
  auto band = [](int row) { return PlotBox{0, kTableTop + row * kTableRowHeight - 13, 600, 16}; };
  ProgressPicture picture = oneDay();
  EXPECT_EQ(drawnPng(picture, folder).count(table, kInkColour), 0);
  // Twenty lists are eight more than are shown, so the grey row has to appear.
  for (int k = 1; k <= 20; ++k) {
    ProgressListRow row;
    row.name = "list " + std::to_string(k);
    row.pairs = 10;
    row.choiceReviews = 4;
    row.choiceRight = 3;
    picture.lists.push_back(row);
  }
  // The total is passed as the last entry of the lists, with its figures already summed: 20 * 10 =
  // 200, 20 * 4 = 80 and 20 * 3 = 60. The initialiser goes by position, so a field added or moved
  // in ProgressListRow changes what these numbers mean.
  picture.lists.push_back(ProgressListRow{"total", 200, 0, 0, 0, 80, 60, 0, 0});
  picture.note = "The record goes back to 2025-01-01; the panels show its last 366 days.";
  const PngPixels png = drawnPng(picture, folder);
  ASSERT_TRUE(png.ok() && png.height() == kPictureHeight);
  for (int row = 1; row <= 12; ++row) EXPECT_GT(png.count(band(row), kInkColour), 0) << row;
  EXPECT_EQ(png.count(band(13), kInkColour), 0) << "the row of the lists left out is grey";
  EXPECT_GT(png.count(band(13), kAxisColour), 0);
  EXPECT_GT(png.count(band(14), kInkColour), 0) << "the total";
  // The note stands a full row and six pixels below band 15, clear of the total.
  PlotBox note = band(15);
  note.y += kTableRowHeight + 6;
  EXPECT_GT(png.count(note, kInkColour), 0) << "the note";
  // The same picture without its note must leave that area empty, which shows that the ink counted
  // above was the note's and not the table's.
  picture.note.clear();
  EXPECT_EQ(drawnPng(picture, folder).count(note, kInkColour), 0);
}

TEST(ProgressPng, AYearFillsThePanels) {
  TempFolder folder;
  const PngPixels png = drawnPng(aYear(), folder);
  ASSERT_TRUE(png.ok() && png.width() == kPictureWidth && png.height() == kPictureHeight);
  // Bars in the first and the last tenth of the year, the learned cards growing to the end.
  const int tenth = kAnswersBox.width / 10;
  EXPECT_GT(png.count(kAnswersBox, kAnswersColour, kAnswersBox.x, kAnswersBox.x + tenth), 0);
  EXPECT_GT(png.count(kAnswersBox, kAnswersColour, kAnswersBox.x + 9 * tenth), 0);
  EXPECT_GT(png.count(kAnswersBox, kShareRightColour), 0);
  const int learnedLate = png.count(kLearnedBox, kLearnedColour, kLearnedBox.x + 9 * tenth);
  const int learnedEarly =
      png.count(kLearnedBox, kLearnedColour, kLearnedBox.x, kLearnedBox.x + tenth);
  // The figures are at most 18 in the first tenth of the year and at least about 160 in the last,
  // so a factor of five leaves wide room for how the panel is drawn.
  EXPECT_GT(learnedLate, 5 * learnedEarly);
  EXPECT_GT(png.count(kForecastBox, kForecastColour), 0);
}

TEST(ProgressSvg, IsXmlWithTheTitle) {
  TempFolder folder;
  ProgressPicture picture = aYear();
  // The & and the angle brackets must be escaped in the file; the parser turns them back, so the
  // text read equals the title only if that was done once and correctly.
  picture.title = "Quillow progress: Жизнь & <слова>";
  const auto file = folder.path() / "year.svg";
  ASSERT_EQ(drawProgressPicture(picture, PictureFormat::Svg, file), "");
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(file.c_str());
  ASSERT_TRUE(parsed) << parsed.description();
  const pugi::xml_node svg = document.child("svg");
  ASSERT_TRUE(svg);
  EXPECT_EQ(std::string(svg.child("title").text().get()), picture.title);
  // The size is in pixels, as the PNG's, whatever unit the installed cairo takes by default.
  EXPECT_EQ(std::string(svg.attribute("width").value()), std::to_string(kPictureWidth) + "px");
  EXPECT_EQ(std::string(svg.attribute("height").value()), std::to_string(kPictureHeight) + "px");
  EXPECT_EQ(std::string(svg.attribute("viewBox").value()),
            "0 0 " + std::to_string(kPictureWidth) + " " + std::to_string(kPictureHeight));
  // A search through the whole tree for one drawn shape, since a document holding only the title
  // would pass the checks above.
  EXPECT_TRUE(svg.find_node([](const pugi::xml_node& node) {
    return std::string(node.name()) == "path" || std::string(node.name()) == "rect";
  }));
  // A title that is no UTF-8 text still gives a picture, and XML.
  picture.title = "list \x01\xFF";
  ASSERT_EQ(drawProgressPicture(picture, PictureFormat::Svg, file), "");
  ASSERT_TRUE(document.load_file(file.c_str()));
  // The root is looked up again because loading a file discards the old tree, and with it the node
  // held in svg.
  EXPECT_EQ(std::string(document.child("svg").child("title").text().get()), "list \uFFFD\uFFFD");
}

// ---- the file, whole or not at all

std::string pngBytes() {
  TempFolder folder;
  const auto file = folder.path() / "p.png";
  EXPECT_EQ(drawProgressPicture(oneDay(), PictureFormat::Png, file), "");
  return readFile(file);
}

TEST(ProgressPictureFile, MissingFolderGivesALineAndLeavesNothing) {
  TempFolder folder;
  const auto file = folder.path() / "missing" / "p.png";
  const std::string line = drawProgressPicture(oneDay(), PictureFormat::Png, file);
  EXPECT_NE(line.find("p.png"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // The missing folder must not be created on the way to the failure.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
  EXPECT_TRUE(folder.names().empty());
}

TEST(ProgressPictureFile, ReadOnlyFolderGivesALineAndLeavesTheOldFile) {
  // Root writes into any folder of mode 0555; a read-only tmpfs stops it too.
  std::optional<SmallDisk> disk;
  TempFolder plain;
  std::filesystem::path folder = plain.path();
  if (::geteuid() == 0) {
    disk.emplace("size=1m,mode=0755");
    SKIP_UNLESS_MOUNTED(*disk);
    folder = disk->folder().path();
  }
  // The old picture has to be there before the folder or the disk turns read-only.
  writeFile(folder / "p.png", "the old picture");
  if (disk)
    ASSERT_TRUE(disk->makeReadOnly("size=1m,mode=0755"));
  else
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const std::string line = drawProgressPicture(oneDay(), PictureFormat::Png, folder / "p.png");
  // Write permission comes back before the checks, as the file in the folder cannot be deleted at
  // clean-up without it.
  if (!disk) ::chmod(folder.c_str(), 0755);
  EXPECT_NE(line, "");
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"p.png"});
  EXPECT_EQ(readFile(folder / "p.png"), "the old picture");
}

TEST(ProgressPictureFile, FullDiskGivesALineAndLeavesTheOldFile) {
  SmallDisk disk("size=64k,mode=0755");
  SKIP_UNLESS_MOUNTED(disk);
  const auto file = disk.folder().path() / "p.png";
  // Written before the disk is filled, as there would be no room for it afterwards.
  writeFile(file, "the old picture");
  disk.fill();
  const std::string line = drawProgressPicture(aYear(), PictureFormat::Png, file);
  EXPECT_NE(line, "");
  EXPECT_EQ(namesIn(disk.folder().path()), (std::vector<std::string>{"filler", "p.png"}));
  EXPECT_EQ(readFile(file), "the old picture");
}

TEST(ProgressPictureFile, ExistingFileIsReplacedWholeKeepingItsMode) {
  TempFolder folder;
  const auto file = folder.path() / "p.png";
  writeFile(file, "the old picture");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // Another run writing the same picture now holds its scratch file's lock.
  writeFile(folder.path() / "p.png.QUILLOW.1.TMP", "someone else's scratch file");
  // An flock lock belongs to the open file, not to the process, so the picture's writer meets it
  // as a stranger's lock even though it runs in this same process. The descriptor has to stay open
  // until the drawing is done, since closing it releases the lock.
  const int held = ::open((folder.path() / "p.png.QUILLOW.1.TMP").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_EQ(drawProgressPicture(oneDay(), PictureFormat::Png, file), "");
  ::close(held);
  EXPECT_EQ(readFile(file), pngBytes());
  // These three bits are 0640, the mode set above: the new content must not bring the default mode
  // with it.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  // The locked file is still there and no second scratch file is, so the write used another name
  // and cleaned up after itself.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"p.png", "p.png.QUILLOW.1.TMP"}));
  EXPECT_EQ(folder.read("p.png.QUILLOW.1.TMP"), "someone else's scratch file");
}

TEST(ProgressPictureFile, NewFileHasTheModeTheUserMaskAllows) {
  TempFolder folder;
  // The mask belongs to the whole process, so it is put back before any assertion can leave the
  // test. With 027, a file asked for as 0666 ends up as 0640.
  const mode_t before = ::umask(027);
  const std::string line =
      drawProgressPicture(oneDay(), PictureFormat::Svg, folder.path() / "p.svg");
  ::umask(before);
  ASSERT_EQ(line, "");
  struct stat facts {};
  ASSERT_EQ(::stat((folder.path() / "p.svg").c_str(), &facts), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(facts.st_mode & 07777, 0640u);
}

TEST(ProgressPictureFile, NoPlainFileAtThePathIsRefused) {
  TempFolder folder;
  writeFile(folder.path() / "target.png", "not ours");
  std::filesystem::create_directory(folder.path() / "folder.png");
  std::filesystem::create_symlink(folder.path() / "target.png", folder.path() / "link.png");
  // Opening a pipe for writing normally waits for a reader, and there is none here, so a writer
  // that simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo((folder.path() / "pipe.png").c_str(), 0600), 0);
  for (const char* name : {"folder.png", "link.png", "pipe.png"}) {
    const std::string line =
        drawProgressPicture(oneDay(), PictureFormat::Png, folder.path() / name);
    EXPECT_NE(line.find(name), std::string::npos) << line;
  }
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"folder.png", "link.png", "pipe.png", "target.png"}));
  // Writing through the link would have changed this file, while the names above show that the
  // link was not replaced either.
  EXPECT_EQ(folder.read("target.png"), "not ours");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "folder.png"));
}

// Every host operation of the write failing in turn: the file at the path is the old one or
// the new one whole, the scratch file is gone, and a failure says so.
TEST(ProgressPictureFile, AnyFailedOperationLeavesTheOldFileOrTheNewWhole) {
  TempFolder folder;
  // Much longer than the 100 bytes let through before a failing write, so such a failure leaves a
  // partly written scratch file to deal with.
  const std::string newBytes = "the new picture, " + std::string(5000, 'x');
  PosixHostFiles real(folder.path());
  FaultInjectingFiles files(real);
  ASSERT_EQ(writePictureFile(files, (folder.path() / "p.png").string(), "the old picture", 0644),
            "");
  // A run without faults gives the number of operations, and the loop then fails each of them
  // once. The lower bound below keeps the loop from passing by having next to nothing to fail.
  const std::size_t operations = files.operationCount();
  ASSERT_GE(operations, 8u);
  for (std::size_t n = 1; n <= operations; ++n) {
    // Goes past the fault injector, so putting the old picture back is neither counted nor made to
    // fail.
    writeFile(folder.path() / "p.png", "the old picture");
    files.reset();
    // Odd operations fail with EIO and even ones with ENOSPC, so both kinds of error are met along
    // the way.
    files.failOperation(n, n % 2 ? EIO : ENOSPC);
    files.setBytesBeforeWriteFailure(100);
    const std::string line =
        writePictureFile(files, (folder.path() / "p.png").string(), newBytes, 0644);
    // Without this, a run that never reached operation n would pass as if it had survived the
    // fault.
    ASSERT_TRUE(files.faultStruck()) << n;
    const std::string now = folder.read("p.png");
    EXPECT_TRUE(now == "the old picture" || now == newBytes) << n << "\n" << files.logText();
    // Only one direction is required: if the old picture is still there, the caller must be told.
    // An operation failing after the new file is in place may give a line or not.
    if (now == "the old picture") {
      EXPECT_NE(line, "") << n << "\n" << files.logText();
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"p.png"}) << n << "\n" << files.logText();
  }
}

// What killed runs leave beside a picture, its scratch files, is cleared by the next write: as
// many as the names it tries, and more. A scratch file whose lock another run holds (it is
// writing that picture now), a link, a folder, another picture's scratch file and a name of
// another form stay.
TEST(ProgressPictureFile, ScratchFilesOfStoppedRunsAreClearedAndNoOtherFile) {
  TempFolder folder;
  TempFolder outside;
  outside.write("mine", "not a picture");
  folder.write("p.png", "the old picture");
  // More than the hundred names a write tries, so numbers 101 to 120 show that clearing does not
  // stop at the names it could use itself.
  for (int n = 1; n <= 120; ++n) folder.write("p.png.QUILLOW." + std::to_string(n) + ".TMP", "x");
  const int held = ::open((folder.path() / "p.png.QUILLOW.7.TMP").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Numbers 8 and 9 become a link and a folder under names that otherwise fit, so the name alone
  // must not be enough for removal.
  std::filesystem::remove(folder.path() / "p.png.QUILLOW.8.TMP");
  std::filesystem::create_symlink(outside.path() / "mine", folder.path() / "p.png.QUILLOW.8.TMP");
  std::filesystem::remove(folder.path() / "p.png.QUILLOW.9.TMP");
  std::filesystem::create_directory(folder.path() / "p.png.QUILLOW.9.TMP");
  folder.write("q.png.QUILLOW.1.TMP", "another picture's");
  folder.write("p.png.QUILLOW.01.TMP", "not of that form");
  PosixHostFiles files(folder.path());
  EXPECT_EQ(writePictureFile(files, (folder.path() / "p.png").string(), "the new picture", 0644),
            "");
  ::close(held);
  EXPECT_EQ(folder.read("p.png"), "the new picture");
  // Of the 120 scratch files, 117 are gone; 7 is locked, 8 is a link and 9 a folder. The number 01
  // has a leading zero, which the writer's own names do not have.
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"p.png", "p.png.QUILLOW.01.TMP", "p.png.QUILLOW.7.TMP",
                                      "p.png.QUILLOW.8.TMP", "p.png.QUILLOW.9.TMP",
                                      "q.png.QUILLOW.1.TMP"}));
  // The link's target is outside the folder and must be neither emptied nor removed.
  EXPECT_EQ(outside.read("mine"), "not a picture");
}

// Every scratch name taken by what no clearing removes: the line says so, and not that no file
// can be made in the folder.
TEST(ProgressPictureFile, ScratchNamesAllTakenAreNamedAsTheCause) {
  TempFolder folder;
  // Folders are used because clearing leaves them alone, as the test above shows for number 9;
  // with all hundred names taken, no scratch file can be made.
  for (int n = 1; n <= 100; ++n)
    std::filesystem::create_directory(folder.path() /
                                      ("p.png.QUILLOW." + std::to_string(n) + ".TMP"));
  PosixHostFiles files(folder.path());
  const std::string line = writePictureFile(files, (folder.path() / "p.png").string(), "new", 0644);
  EXPECT_NE(
      line.find("the scratch names p.png.QUILLOW.1.TMP to p.png.QUILLOW.100.TMP are all taken"),
      std::string::npos)
      << line;
  EXPECT_FALSE(folder.exists("p.png"));
}

TEST(Progress, APictureFileWrittenWithoutReplaceIsNotWrittenOver) {
  TempFolder folder;
  PosixHostFiles files(folder.path().string());
  const std::string path = (folder.path() / "p.svg").string();
  // The last argument turns replacing off. The first write succeeds because nothing is at the path
  // yet; the second finds the file there and must give back the exact line, with the old content
  // kept.
  EXPECT_EQ(writePictureFile(files, path, "<svg/>", 0644, false), "");
  EXPECT_EQ(folder.read("p.svg"), "<svg/>");
  EXPECT_EQ(writePictureFile(files, path, "<svg>2</svg>", 0644, false), path + ": exists");
  EXPECT_EQ(folder.read("p.svg"), "<svg/>");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"p.svg"}) << "no scratch file left";
}

}  // namespace
}  // namespace quillow::testing
