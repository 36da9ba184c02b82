// Drawing the progress picture with cairo, in the text screen's EGA colours.
#include "progress/progress_plot.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "console/colours.h"
#include "record/record_time.h"

namespace quillow {

namespace {

constexpr double kWidth = 960;
constexpr double kHeight = 760;
constexpr double kLeft = 70;
constexpr double kRight = 70;

enum Colour { Black = 0, Blue = 1, LightGrey = 7, DarkGrey = 8, LightGreen = 10, LightCyan = 11,
              LightRed = 12, Yellow = 14, White = 15 };

void use(cairo_t* cr, int colour) {
  const std::uint32_t rgb = textColour(colour);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                       (rgb & 255) / 255.0);
}

void text(cairo_t* cr, double x, double y, const std::string& what, int colour, double align = 0) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, what.c_str(), &extents);
  use(cr, colour);
  cairo_move_to(cr, x - extents.x_advance * align, y);
  cairo_show_text(cr, what.c_str());
}

// A panel: its frame, title, the y axis from 0 to `top` with `ticks` steps, the days below.
struct Panel {
  double x = kLeft, y = 0, width = kWidth - kLeft - kRight, height = 0;
  std::int64_t firstDay = 0;
  int days = 1;
  double top = 1;

  double dayX(double k) const { return x + width * (k + 0.5) / days; }
  double valueY(double v, double scale) const { return y + height - height * v / scale; }
};

// The top of an axis of four steps: 4 times 1, 2 or 5 times a power of ten, at least `most`.
double niceTop(double most) {
  for (double power = 1;; power *= 10) {
    for (double step : {1.0, 2.0, 5.0}) {
      if (4 * step * power >= most) return 4 * step * power;
    }
  }
}

void drawFrame(cairo_t* cr, const Panel& panel, const std::string& title, const std::string& unit) {
  use(cr, Black);
  cairo_rectangle(cr, panel.x, panel.y, panel.width, panel.height);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  for (int k = 0; k <= 4; ++k) {
    const double v = panel.top * k / 4;
    const double yy = panel.valueY(v, panel.top);
    use(cr, DarkGrey);
    cairo_move_to(cr, panel.x, yy);
    cairo_line_to(cr, panel.x + panel.width, yy);
    cairo_stroke(cr);
    char label[32];
    std::snprintf(label, sizeof label, "%g", v);
    text(cr, panel.x - 6, yy + 4, label, LightGrey, 1);
  }
  const int step = std::max(1, panel.days / 8);
  for (int k = 0; k < panel.days; k += step) {
    const double xx = panel.dayX(k);
    use(cr, DarkGrey);
    cairo_move_to(cr, xx, panel.y + panel.height);
    cairo_line_to(cr, xx, panel.y + panel.height + 4);
    cairo_stroke(cr);
    text(cr, xx, panel.y + panel.height + 17, dayText(panel.firstDay + k), LightGrey, 0.5);
  }
  use(cr, LightGrey);
  cairo_rectangle(cr, panel.x, panel.y, panel.width, panel.height);
  cairo_stroke(cr);
  cairo_set_font_size(cr, 15);
  text(cr, panel.x, panel.y - 10, title, White);
  cairo_set_font_size(cr, 12);
  text(cr, panel.x - 6, panel.y - 10, unit, LightGrey, 1);
}

void legend(cairo_t* cr, double x, double y, int colour, const std::string& what) {
  use(cr, colour);
  cairo_rectangle(cr, x, y - 9, 14, 10);
  cairo_fill(cr);
  text(cr, x + 19, y, what, White);
}

void bars(cairo_t* cr, const Panel& panel, const std::vector<int>& values, int colour) {
  use(cr, colour);
  const double w = std::max(1.0, panel.width / panel.days * 0.7);
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (values[k] == 0) continue;
    const double top = panel.valueY(values[k], panel.top);
    cairo_rectangle(cr, panel.dayX(static_cast<double>(k)) - w / 2, top, w, panel.y + panel.height - top);
  }
  cairo_fill(cr);
}

void drawPicture(cairo_t* cr, const ProgressSeries& series) {
  use(cr, Blue);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 20);
  text(cr, kWidth / 2, 32, "Quillow: progress to " + dayText(series.today), White, 0.5);
  cairo_set_font_size(cr, 12);
  const int days = static_cast<int>(series.answers.size());

  Panel answers{kLeft, 80, kWidth - kLeft - kRight, 170, series.firstDay, days, 1};
  answers.top = niceTop(*std::max_element(series.answers.begin(), series.answers.end()));
  drawFrame(cr, answers, "Answers and share right per day", "answers");
  bars(cr, answers, series.answers, LightCyan);
  use(cr, LightGreen);
  cairo_set_line_width(cr, 2);
  bool drawing = false;
  for (int k = 0; k < days; ++k) {
    const auto& share = series.share[static_cast<std::size_t>(k)];
    if (!share) continue;
    const double xx = answers.dayX(k), yy = answers.valueY(*share, 1.0);
    drawing ? cairo_line_to(cr, xx, yy) : cairo_move_to(cr, xx, yy);
    drawing = true;
  }
  cairo_stroke(cr);
  for (int k = 0; k <= 4; ++k) {
    text(cr, answers.x + answers.width + 6, answers.valueY(k / 4.0, 1.0) + 4,
         std::to_string(25 * k) + "%", LightGreen);
  }
  legend(cr, answers.x + answers.width - 250, answers.y - 10, LightCyan, "answers");
  legend(cr, answers.x + answers.width - 150, answers.y - 10, LightGreen, "share right");

  Panel learned{kLeft, 320, kWidth - kLeft - kRight, 170, series.firstDay, days, 1};
  learned.top = niceTop(*std::max_element(series.learned.begin(), series.learned.end()));
  drawFrame(cr, learned, "Cards learned (stable for 21 days or more)", "cards");
  use(cr, Yellow);
  cairo_set_line_width(cr, 2);
  for (int k = 0; k < days; ++k) {
    const double xx = learned.dayX(k), yy = learned.valueY(series.learned[static_cast<std::size_t>(k)], learned.top);
    k == 0 ? cairo_move_to(cr, xx, yy) : cairo_line_to(cr, xx, yy);
  }
  cairo_stroke(cr);
  legend(cr, learned.x + learned.width - 150, learned.y - 10, Yellow, "cards learned");

  Panel forecast{kLeft, 560, kWidth - kLeft - kRight, 150, series.today,
                 static_cast<int>(series.forecast.size()), 1};
  forecast.top = niceTop(*std::max_element(series.forecast.begin(), series.forecast.end()));
  drawFrame(cr, forecast, "Cards due in the next 30 days", "cards");
  bars(cr, forecast, series.forecast, LightRed);
  legend(cr, forecast.x + forecast.width - 150, forecast.y - 10, LightRed, "cards due");
}

}  // namespace

bool drawProgressPlot(const ProgressSeries& series, const std::string& file, std::string& why) {
  const bool svg = file.ends_with(".svg");
  cairo_surface_t* surface = svg ? cairo_svg_surface_create(file.c_str(), kWidth, kHeight)
                                 : cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth),
                                                              static_cast<int>(kHeight));
  cairo_t* cr = cairo_create(surface);
  drawPicture(cr, series);
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS && !svg) status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace quillow
