// The progress picture's speed: a year of daily figures drawn and written as PNG and as SVG,
// beside cairo filling a blank picture of the same size and writing it the same way.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/host_files.h"
#include "plot/picture_bytes.h"
#include "plot/picture_file.h"
#include "plot/progress_layout.h"
#include "plot/progress_picture.h"

namespace quillow {
namespace {

constexpr std::int64_t kToday = 20819;  // 2027-01-01

ProgressPicture aYearOfFigures() {
  ProgressPicture picture;
  picture.title = "Quillow progress: all lists";
  picture.today = kToday;
  for (int k = 364; k >= 0; --k) {
    ProgressDay day;
    day.day = kToday - k;
    day.answers = 400 + (k * 37) % 300;
    day.right = day.answers * (60 + k % 35) / 100;
    day.cardsLearned = (364 - k) * 30;
    picture.days.push_back(day);
  }
  for (int k = 0; k < 30; ++k) picture.dueForecast.push_back(300 + (k * 71) % 500);
  return picture;
}

// A folder of its own for the pictures, removed at the end.
class BenchFolder {
 public:
  BenchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("quillow-bench-plot-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void DrawYearOfProgress(benchmark::State& state, PictureFormat format, const char* name) {
  const BenchFolder folder;
  const ProgressPicture picture = aYearOfFigures();
  for (auto _ : state) {
    const std::string line = drawProgressPicture(picture, format, folder.file(name));
    if (!line.empty()) state.SkipWithError(line.c_str());
  }
}

void ProgressPictureYearPng(benchmark::State& state) {
  DrawYearOfProgress(state, PictureFormat::Png, "year.png");
}
BENCHMARK(ProgressPictureYearPng)->Unit(benchmark::kMillisecond);

void ProgressPictureYearSvg(benchmark::State& state) {
  DrawYearOfProgress(state, PictureFormat::Svg, "year.svg");
}
BENCHMARK(ProgressPictureYearSvg)->Unit(benchmark::kMillisecond);

// The reference: a blank picture of the same size, filled white, encoded and written whole the
// same way (scratch file, flush, rename), with no figures drawn.
void BlankPicture(benchmark::State& state, PictureFormat format, const char* name) {
  const BenchFolder folder;
  PosixHostFiles files(folderOfPath(folder.file(name)));
  const auto blank = [](cairo_t* cairo) {
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
  };
  for (auto _ : state) {
    std::string bytes;
    const std::string why = paintedPicture(format, blank, bytes);
    const std::string line =
        why.empty() ? writePictureFile(files, folder.file(name), bytes, 0644) : why;
    if (!line.empty()) state.SkipWithError(line.c_str());
  }
}

void BlankPicturePng(benchmark::State& state) {
  BlankPicture(state, PictureFormat::Png, "blank.png");
}
BENCHMARK(BlankPicturePng)->Unit(benchmark::kMillisecond);

void BlankPictureSvg(benchmark::State& state) {
  BlankPicture(state, PictureFormat::Svg, "blank.svg");
}
BENCHMARK(BlankPictureSvg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillow
