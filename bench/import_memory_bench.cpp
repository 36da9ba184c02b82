// The import's peak memory beside the size of its input (10 MB and 100 MB), and beside the
// reference: the same file only read through the console, each measured in a child process of
// its own (ru_maxrss from wait4) in the same run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "exchange/list_commands.h"
#include "frontends/headless_display.h"
#include "reviews/scheduled_pairs.h"
#include "wordlists/whole_file.h"

namespace quillow {
namespace {

// A folder under the temporary folder holding a deck of about `megabytes` MB: rows of an English
// word, a Russian phrase and a note column (75 bytes a row), removed at the end.
struct MemoryBenchFolder {
  std::filesystem::path path;
  explicit MemoryBenchFolder(int megabytes) {
    path = std::filesystem::temp_directory_path() /
           ("quillow-memory-bench-" + std::to_string(::getpid()) + "-" + std::to_string(megabytes));
    std::filesystem::create_directories(path);
    std::ofstream deck(path / "deck.tsv", std::ios::binary);
    const std::uint64_t wanted = static_cast<std::uint64_t>(megabytes) * 1000 * 1000;
    std::uint64_t written = 0;
    for (int k = 0; written < wanted; ++k) {
      std::string word = "w";
      for (int n = k; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
      const std::string row = word + "\tдо свидания\ta note about the word, as decks carry\n";
      deck << row;
      written += row.size();
    }
  }
  ~MemoryBenchFolder() { std::filesystem::remove_all(path); }
};

// The peak resident memory, in KiB, of a child that runs `work` in a console on the folder.
long peakKibOfChild(const std::filesystem::path& folder,
                    const std::function<void(Console&, const std::string&)>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    HeadlessDisplay display;
    PosixHostFiles files{folder.string()};
    FixedClock clock;
    Console console{display, files, clock};
    work(console, (folder / "deck.tsv").string());
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

void ImportPeakMemory(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const MemoryBenchFolder folder(megabytes);
  const double input = static_cast<double>(std::filesystem::file_size(folder.path / "deck.tsv"));
  long reference = 0;
  long import = 0;
  for (auto _ : state) {
    reference = peakKibOfChild(folder.path, [](Console& console, const std::string& deck) {
      benchmark::DoNotOptimize(readWholeFile(console, deck).size());
    });
    import = peakKibOfChild(folder.path, [](Console& console, const std::string& deck) {
      ImportRequest request;
    request.file = deck;
    request.numberText = "1";
    request.split = true;
    std::ostringstream report;
    importDeck(console, request, report, scheduledPairsOf);
  });
}
state.counters["input_MB"] = input / 1e6;
state.counters["read_only_peak_MB"] = static_cast<double>(reference) * 1024 / 1e6;
state.counters["import_peak_MB"] = static_cast<double>(import) * 1024 / 1e6;
state.counters["import_peak_per_input_byte"] = static_cast<double>(import) * 1024 / input;
}  // namespace
BENCHMARK(ImportPeakMemory)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace quillow
}  // namespace quillow
