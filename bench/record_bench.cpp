// The review record's speed: choosing a review's due cards among 100,000 cards and recording
// one answer, beside appending one pair to a list durably (what every confirmed pair costs);
// progress --plot on a year of daily answers in 500 lists, beside the text figures of the same
// record; and the opening of a record of a million answers at start, beside an empty one's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"
#include "progress/progress_command.h"
#include "progress/progress_plot.h"
#include "record/record_time.h"
#include "record/review_record.h"
#include "reviews/review_choice.h"
#include "sample_record.h"

namespace quillow {
namespace {

constexpr int kLists = 500;
constexpr int kPairs = 100;  // in each list; two cards each: 100,000 cards
const std::int64_t kNow = *parseIsoUtc("2027-03-01T12:00:00Z");

std::string english(int list, int pair) {
  return "word " + std::to_string(list) + " " + std::to_string(pair);
}

// A folder under the temporary folder, removed at the end of the run.
struct BenchFolder {
  std::filesystem::path path;
  explicit BenchFolder(const std::string& name) {
    path = std::filesystem::temp_directory_path() /
           ("quillow-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

// 500 lists of 100 pairs, each pair answered once in each direction over the last 200 days:
// about half of the cards are due now.
const BenchFolder& cardsFolder() {
  static const BenchFolder folder = [] {
    BenchFolder made("cards");
    for (int list = 1; list <= kLists; ++list) {
      std::ofstream out(made.path / ("RUSS" + std::to_string(list) + ".DAT"), std::ios::binary);
      for (int pair = 0; pair < kPairs; ++pair)
        out << english(list, pair)
            << ",\x86"
               "a,";
    }
    ReviewRecord record(made.path.string(), RecordClock(kNow));
    record.beginBatch();
    int k = 0;
    for (int list = 1; list <= kLists; ++list) {
      for (int pair = 0; pair < kPairs; ++pair) {
        for (const CardDirection direction :
             {CardDirection::EnglishToRussian, CardDirection::RussianToEnglish}) {
          const std::int64_t time = kNow - (k++ % 200) * 86400;
          record.recordAnswer(AnswerEntry{time,
                                          CardKey{list, english(list, pair),
                                                  "\x86"
                                                  "a",
                                                  direction},
                                          AnswerTest::Typed, true, Rating::Good});
        }
      }
    }
    record.endBatch();
    return made;
  }();
  return folder;
}

struct BenchConsole {
  HeadlessDisplay display;
  PosixHostFiles files;
  FixedClock clock;
  Console console{display, files, clock};
  explicit BenchConsole(const std::string& folder) : files(folder) {}
};

// The reference: one pair appended to a list behind its note and flushed, as a confirmed pair.
void AppendOnePairDurably(benchmark::State& state) {
  const BenchFolder folder("append");
  BenchConsole bench(folder.path.string());
  bench.console.OpenFile("RUSS1.DAT", FileMode::Append, 1);
  for (auto _ : state)
    bench.console.WriteTextDurably(1,
                                   "word,\x86"
                                   "a,");
  bench.console.CloseAll();
}
BENCHMARK(AppendOnePairDurably)->Unit(benchmark::kMillisecond);

// The reference for the choice: the 200 lists its pairs come from, read as the choice reads
// them (the oldest due cards here are each in a list of their own).
void ReadTwoHundredLists(benchmark::State& state) {
  const std::string folder = cardsFolder().path.string();
  for (auto _ : state) {
    BenchConsole bench(folder);
    ListPairs lists(bench.console);
    for (int list = 1; list <= 200; ++list) {
      // The list's address, held in a variable the benchmark may change: the const-reference
      // form of DoNotOptimize is deprecated in newer Google Benchmark.
      const std::vector<WordPair>* pairs = &lists.of(list);
      benchmark::DoNotOptimize(pairs);
    }
  }
}
BENCHMARK(ReadTwoHundredLists)->Unit(benchmark::kMillisecond);

// A review's choice: the due cards, oldest first, checked against their lists, 200 pairs.
void ChooseDueCardsAmong100000(benchmark::State& state) {
  const std::string folder = cardsFolder().path.string();
  ReviewRecord record(folder, RecordClock(kNow));
  for (auto _ : state) {
    BenchConsole bench(folder);
    ListPairs lists(bench.console);
    ReviewChoice choice = chooseReview(record, lists, kNow);
    if (choice.pairs.size() != 200) state.SkipWithError("not 200 pairs due");
    benchmark::DoNotOptimize(choice);
  }
}
BENCHMARK(ChooseDueCardsAmong100000)->Unit(benchmark::kMillisecond);

// A review held to lists 101 to 110 of the 500: the record gives the cards of those lists
// alone.
void ChooseDueCardsOfTenListsAmong100000(benchmark::State& state) {
  const std::string folder = cardsFolder().path.string();
  ReviewRecord record(folder, RecordClock(kNow));
  for (auto _ : state) {
    BenchConsole bench(folder);
    ListPairs lists(bench.console);
    ReviewChoice choice = chooseReview(record, lists, kNow, ListRange{101, 110});
    if (choice.pairs.size() != 200) state.SkipWithError("not 200 pairs due");
    benchmark::DoNotOptimize(choice);
  }
}
BENCHMARK(ChooseDueCardsOfTenListsAmong100000)->Unit(benchmark::kMillisecond);

// One answer and its card's new schedule, committed (WAL, synchronous=FULL) in a record of
// 100,000 cards.
void RecordOneAnswerAmong100000(benchmark::State& state) {
  ReviewRecord record(cardsFolder().path.string(), RecordClock(kNow));
  int k = 0;
  for (auto _ : state) {
    const int list = 1 + k % kLists;
    const int pair = (k / kLists) % kPairs;
    ++k;
    if (!record.recordAnswer(AnswerEntry{kNow + k,
                                         CardKey{list, english(list, pair),
                                                 "\x86"
                                                 "a",
                                                 CardDirection::EnglishToRussian},
                                         AnswerTest::Choice, true, Rating::Good}))
      state.SkipWithError(record.problem().c_str());
  }
}
BENCHMARK(RecordOneAnswerAmong100000)->Unit(benchmark::kMillisecond);

// The sample record in `made`: `lists` lists of `pairs` pairs, each list answered `answers` times
// a day for the `days` days up to kNow.
void writeDailyRecord(const BenchFolder& made, int lists, int pairs, int days, int answers) {
  sample::SampleShape shape;
  shape.lists = lists;
  shape.pairsPerList = pairs;
  shape.days = days;
  shape.answersPerList = answers;
  shape.everyDay = true;
  shape.end = kNow;
  std::string why;
  if (!sample::writeSampleRecord(made.path.string(), shape, why)) throw std::runtime_error(why);
}

// A year of one answer a day in each of 500 lists: 182,500 answers.
const BenchFolder& yearFolder() {
  static const BenchFolder folder = [] {
    BenchFolder made("year");
    writeDailyRecord(made, kLists, 20, 365, 1);
    return made;
  }();
  return folder;
}

// The reference: the text figures of the same record, read from it and the lists.
void ProgressTextOfAYear(benchmark::State& state) {
  const std::string folder = yearFolder().path.string();
  for (auto _ : state) {
    ReviewRecord record(folder, RecordClock(kNow));
    BenchConsole bench(folder);
    std::string text =
        progressText(progressTally(bench.console, record, std::nullopt).figures(), false, false);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(ProgressTextOfAYear)->Unit(benchmark::kMillisecond);

// progress --plot FILE.png: the record and lists read, the series made, the picture drawn.
void ProgressPlotOfAYear(benchmark::State& state) {
  const std::string folder = yearFolder().path.string();
  const std::string picture = folder + "/progress.png";
  for (auto _ : state) {
    ReviewRecord record(folder, RecordClock(kNow));
    BenchConsole bench(folder);
    const ProgressTally tally = progressTally(bench.console, record, std::nullopt);
    const std::string why = drawProgressPlot(tally.series(), tally.figures(),
                                             "Quillow progress: all lists", picture, true);
    if (!why.empty()) state.SkipWithError(why.c_str());
  }
}
BENCHMARK(ProgressPlotOfAYear)->Unit(benchmark::kMillisecond);

// A record of a million answers: 100 lists of 100 pairs, ten answers a day in each list for
// 1,000 days.
const BenchFolder& millionFolder() {
  static const BenchFolder folder = [] {
    BenchFolder made("million");
    writeDailyRecord(made, 100, 100, 1000, 10);
    return made;
  }();
  return folder;
}

// A record with its schema and nothing in it.
const BenchFolder& emptyRecordFolder() {
  static const BenchFolder folder = [] {
    BenchFolder made("empty");
    ReviewRecord record(made.path.string(), RecordClock(kNow));
    if (!record.ensureOpen()) throw std::runtime_error(record.problem());
    return made;
  }();
  return folder;
}

// What the program's start does with its record: open it, check it, settle its schema.
void openRecordIn(benchmark::State& state, const std::string& folder) {
  for (auto _ : state) {
    ReviewRecord record(folder, RecordClock(kNow));
    if (!record.isOpen()) state.SkipWithError(record.problem().c_str());
  }
}

// The reference: the start with an empty record.
void OpenEmptyRecord(benchmark::State& state) { openRecordIn(state, emptyRecordFolder().path); }
BENCHMARK(OpenEmptyRecord)->Unit(benchmark::kMillisecond);

void OpenRecordOfAMillionAnswers(benchmark::State& state) {
  openRecordIn(state, millionFolder().path);
}
BENCHMARK(OpenRecordOfAMillionAnswers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillow
