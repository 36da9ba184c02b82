// Import speed: 100,000 tab-separated rows into 500 lists with --split, beside the plain reading
// of the same file and the reading of its pairs without writing them; the same over 500 lists
// that are there, and the undoing of that import killed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "exchange/deck_pairs.h"
#include "exchange/list_commands.h"
#include "exchange/list_io.h"
#include "frontends/headless_display.h"
#include "reviews/scheduled_pairs.h"
#include "wordlists/folder_recovery.h"
#include "wordlists/import_note.h"

namespace quillow {
namespace {

constexpr int kRows = 100000;

// A folder under the temporary folder holding the deck, removed at the end of the run.
struct BenchFolder {
  std::filesystem::path path;
  BenchFolder() {
    path = std::filesystem::temp_directory_path() / ("quillow-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::ofstream deck(path / "deck.tsv", std::ios::binary);
    deck << "#separator:tab\n#html:false\n#columns:English\tRussian\n";
    const char* russian[] = {"до свидания", "молоко",  "щука", "ёж",
                             "кошка",       "спасибо", "хлеб", "йогурт"};
    const char* english[] = {"goodbye", "milk",      "pike",  "hedgehog",
                             "cat",     "thank you", "bread", "yoghurt"};
    for (int k = 0; k < kRows; ++k)
      deck << english[k % 8] << " " << char('a' + k % 26) << "\t" << russian[k % 8] << "\n";
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  void removeLists() const {
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.path().filename() != "deck.tsv") std::filesystem::remove(entry.path());
    }
  }
};

const BenchFolder& benchFolder() {
  static const BenchFolder folder;
  return folder;
}

struct BenchConsole {
  HeadlessDisplay display;
  PosixHostFiles files{benchFolder().path.string()};
  FixedClock clock;
  Console console{display, files, clock};
};

// The reference: the file read through the console and cut into its lines.
void ReadDeckFileLines(benchmark::State& state) {
  BenchConsole bench;
  for (auto _ : state) {
    const std::string bytes = readWholeFile(bench.console, "deck.tsv");
    std::size_t lines = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
      ++lines;
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(ReadDeckFileLines)->Unit(benchmark::kMillisecond);

// The file read, its rows checked and stored, nothing written.
void ReadDeckPairs(benchmark::State& state) {
  BenchConsole bench;
  for (auto _ : state) {
    const DeckPairs pairs =
        readDeckPairs(readWholeFile(bench.console, "deck.tsv"), DeckFormat::Tsv);
    if (pairs.pairs.size() != static_cast<std::size_t>(kRows))
      state.SkipWithError("rows were refused");
    benchmark::DoNotOptimize(pairs.pairs.data());
  }
}
BENCHMARK(ReadDeckPairs)->Unit(benchmark::kMillisecond);

// The whole import: lists 1 to 500, each made through a scratch file pushed to the disk.
void ImportHundredThousandRowsSplit(benchmark::State& state) {
  BenchConsole bench;
  ImportRequest request;
  request.file = (benchFolder().path / "deck.tsv").string();
  request.numberText = "1";
  request.split = true;
  for (auto _ : state) {
    state.PauseTiming();
    benchFolder().removeLists();
    state.ResumeTiming();
    std::ostringstream report;
    if (importDeck(bench.console, request, report, scheduledPairsOf) != CommandStatus::Done)
      state.SkipWithError(report.str().c_str());
  }
  benchFolder().removeLists();
}
BENCHMARK(ImportHundredThousandRowsSplit)->Unit(benchmark::kMillisecond);

// The same import over lists 1 to 500 that are there (--replace): each written over keeps a copy
// of its old bytes in the folder until the import is done, so the folder grows to over a
// thousand names on the way. Its cost beside the import of new lists above, in the same run.
void ImportHundredThousandRowsSplitOverLists(benchmark::State& state) {
  BenchConsole bench;
  ImportRequest request;
  request.file = (benchFolder().path / "deck.tsv").string();
  request.numberText = "1";
  request.split = true;
  request.replace = true;
  for (auto _ : state) {
    state.PauseTiming();
    benchFolder().removeLists();
    for (int list = 1; list <= kRows / 200; ++list) {
      std::ofstream(benchFolder().path / ("RUSS" + std::to_string(list) + ".DAT"), std::ios::binary)
          << "old,pAPA,";
    }
    state.ResumeTiming();
    std::ostringstream report;
    if (importDeck(bench.console, request, report, scheduledPairsOf) != CommandStatus::Done)
      state.SkipWithError(report.str().c_str());
  }
  benchFolder().removeLists();
}
BENCHMARK(ImportHundredThousandRowsSplitOverLists)->Unit(benchmark::kMillisecond);

// The undoing of that import killed after its last list: the next start puts the 500 lists back
// from their copies and removes the copies and the note, beside the two imports above.
void UndoImportKilledOverLists(benchmark::State& state) {
  BenchConsole bench;
  const std::string old = "old,pAPA,";
  const std::string imported = "imp,pAPA,";
  for (auto _ : state) {
    state.PauseTiming();
    benchFolder().removeLists();
    std::vector<NotedList> noted;
    for (int list = 1; list <= kRows / 200; ++list) {
      const std::string name = "RUSS" + std::to_string(list) + ".DAT";
      const std::string copy = "QUILLOW." + std::to_string(list) + ".TMP";
      std::ofstream(benchFolder().path / name, std::ios::binary) << imported;
      std::ofstream(benchFolder().path / copy, std::ios::binary) << old;
      noted.push_back({name, copy, fingerprintOf(old), fingerprintOf(imported)});
    }
    std::ofstream(benchFolder().path / kImportNoteName, std::ios::binary) << importNoteText(noted);
    state.ResumeTiming();
    recoverListsFolder(bench.console);
    if (readWholeFile(bench.console, "RUSS500.DAT") != old ||
        std::filesystem::exists(benchFolder().path / kImportNoteName))
      state.SkipWithError("the import was not undone");
  }
  benchFolder().removeLists();
}
BENCHMARK(UndoImportKilledOverLists)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillow
