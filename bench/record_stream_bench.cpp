// history and progress over records of 100,000 and 1,000,000 answers (20,000 cards in 100
// lists): their peak memory is that of the cards and the days, whatever the number of
// answers, beside the answers held all at once as a reference in the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"
#include "progress/progress_command.h"
#include "record/record_time.h"
#include "record/review_record.h"
#include "reviews/record_commands.h"

namespace quillow {
namespace {

const std::int64_t kNow = *parseIsoUtc("2027-03-01T12:00:00Z");
constexpr int kCards = 20000;

// A folder under the temporary folder, removed at the end of the run.
struct StreamFolder {
  std::filesystem::path path;
  explicit StreamFolder(std::int64_t answers) {
    path = std::filesystem::temp_directory_path() /
           ("quillow-bench-stream-" + std::to_string(answers) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~StreamFolder() { std::filesystem::remove_all(path); }
};

// 100 lists of 100 pairs, two cards a pair, and `answers` answers spread over them and over
// the last three years, written straight into the record's tables.
const StreamFolder& recordOf(std::int64_t answers) {
  static std::map<std::int64_t, std::unique_ptr<StreamFolder>> made;
  auto& folder = made[answers];
  if (folder) return *folder;
  folder = std::make_unique<StreamFolder>(answers);
  for (int list = 1; list <= 100; ++list) {
    std::ofstream out(folder->path / ("RUSS" + std::to_string(list) + ".DAT"), std::ios::binary);
    for (int pair = 0; pair < 100; ++pair)
      out << "word " << list << " " << pair << ",\x86"
          << "a,";
  }
  {
    // The record makes its tables, and is closed before they are filled.
    ReviewRecord record(folder->path.string(), RecordClock(kNow));
    if (!record.ensureOpen()) throw std::runtime_error(record.problem());
  }
  const std::string now = std::to_string(kNow);
  const std::string span = std::to_string(3 * 365 * 86400 / answers);
  const std::string sql =
      "BEGIN;"
      "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k + 1 < " +
      std::to_string(kCards) +
      ") INSERT INTO card (list, english, russian, direction, phase, stability, difficulty, due,"
      " last_review, learning_step, reps, lapses) SELECT 1 + k / 200,"
      " CAST('word ' || (1 + k / 200) || ' ' || (k / 2 % 100) AS BLOB), X'8661', k % 2, 2,"
      " 5.0 + k % 40, 5.0, " +
      now + " + (k % 60 - 20) * 86400, " + now +
      " - 86400, 0, 5, 0"
      " FROM n;"
      "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k + 1 < " +
      std::to_string(answers) +
      ") INSERT INTO answer (time, list, english, russian, direction, test, right, rating, card,"
      " stability) SELECT " +
      now + " - (" + std::to_string(answers) + " - k) * " + span +
      ", c.list, c.english, c.russian, c.direction, k % 2, k % 4 != 0,"
      " CASE WHEN k % 4 != 0 THEN 3 ELSE 1 END, c.id, 5.0 + k % 40"
      " FROM n JOIN card c ON c.id = 1 + k % " +
      std::to_string(kCards) +
      ";"
      "COMMIT;";
  sqlite3* database = nullptr;
  const std::string file = (folder->path / kRecordFileName).string();
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(database);
    throw std::runtime_error("the record cannot be opened");
  }
  char* error = nullptr;
  const int result = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error);
  sqlite3_close_v2(database);
  if (result != SQLITE_OK) {
    const std::string why = error != nullptr ? error : "the record refused the answers";
    sqlite3_free(error);
    throw std::runtime_error(why);
  }
  return *folder;
}

// The process's resident memory in KiB: now, or at its peak since the last reset.
long residentKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field)) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

// Starts a new peak at the memory resident now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// An output that takes every byte and keeps none.
struct Discard : std::streambuf {
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Runs `work` under the benchmark, and counts the peak memory it added to what was resident.
template <typename Work>
void measurePeak(benchmark::State& state, Work&& work) {
  const std::int64_t answers = state.range(0);
  const std::string folder = recordOf(answers).path.string();
  long grown = 0;
  for (auto _ : state) {
    ::malloc_trim(0);  // what earlier work freed is given back, so it cannot hide this growth
    resetPeak();
    const long before = residentKiB("VmRSS:");
    work(folder);
    grown = std::max(grown, residentKiB("VmHWM:") - before);
  }
  state.counters["peak_growth_KiB"] = static_cast<double>(grown);
  state.counters["answers"] = static_cast<double>(answers);
}

struct StreamConsole {
  HeadlessDisplay display;
  PosixHostFiles files;
  FixedClock clock;
  Console console{display, files, clock};
  explicit StreamConsole(const std::string& folder) : files(folder) {}
};

// history: every answer written out as it is read.
void HistoryStreamed(benchmark::State& state) {
  measurePeak(state, [](const std::string& folder) {
    ReviewRecord record(folder, RecordClock(kNow));
    Discard sink;
    std::ostream out(&sink);
    std::ostringstream report;
    if (printHistory(record, std::nullopt, out, report) != CommandStatus::Done)
      throw std::runtime_error(report.str());
  });
}
BENCHMARK(HistoryStreamed)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// progress: the figures and the series, every answer taken as it is read.
void ProgressStreamed(benchmark::State& state) {
  measurePeak(state, [](const std::string& folder) {
    ReviewRecord record(folder, RecordClock(kNow));
    StreamConsole bench(folder);
    const ProgressTally tally = progressTally(bench.console, record, std::nullopt);
    benchmark::DoNotOptimize(tally.figures());
    benchmark::DoNotOptimize(tally.series());
  });
}
BENCHMARK(ProgressStreamed)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The reference, run last: every answer of the record held at once.
void HoldEveryAnswer(benchmark::State& state) {
  measurePeak(state, [](const std::string& folder) {
    ReviewRecord record(folder, RecordClock(kNow));
    const std::vector<AnswerEntry> answers = record.answers(std::nullopt);
    benchmark::DoNotOptimize(answers.data());
  });
}
BENCHMARK(HoldEveryAnswer)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillow
