// The speech's latency: from F12 taken by the console to the first sample handed to the sound
// device, at the first use (the library opened, the Russian voice chosen) and after, beside
// espeak-ng's synthesis alone to its first sample, in the same run.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <sstream>

#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "console/utf8_codec.h"
#include "exchange/cyrillic_text.h"
#include "frontends/headless_display.h"
#include "speech/espeak_voice.h"
#include "speech/russian_speaker.h"

namespace quillow {
namespace {

using Clock = std::chrono::steady_clock;

// A device that notes when its first samples came, and plays nothing.
struct FirstSampleDevice : SoundOutput {
  std::optional<Clock::time_point> first;
  bool open(int, std::string&) override { return true; }
  void stop() override {}
  void play(std::span<const std::int16_t> samples) override {
    if (!first && !samples.empty()) first = Clock::now();
  }
  void finish() override {}
};

// Each of the words and phrases a screen may hand the speaker, in turn.
const char* const kSpoken[] = {"молоко", "до свидания", "хорошо, спасибо", "ёлка"};

// The word as a list stores it: letter codes and look-alikes.
std::string storedOf(int k) {
  std::string stored;
  for (const char32_t c : codePointsOf(kSpoken[k % 4])) {
    const std::optional<std::uint8_t> letter = storedRussianLetter(c);
    stored += letter ? static_cast<char>(*letter) : static_cast<char>(c);
  }
  return stored;
}

// F12 on a screen that shows the word: WaitKey takes it, speaks, and returns the Esc after it.
double secondsFromF12ToFirstSample(Console& console, HeadlessDisplay& display,
                                   FirstSampleDevice& device, const std::string& stored) {
  console.SetSpokenRussian(stored);
  display.addKeys("{F12}{Esc}");
  device.first.reset();
  const Clock::time_point pressed = Clock::now();
  console.WaitKey();
  if (!device.first) return 0;
  return std::chrono::duration<double>(*device.first - pressed).count();
}

struct ConsoleWithSpeaker {
  HeadlessDisplay display;
  PosixHostFiles files{"."};
  FixedClock clock{12 * 3600};
  Console console{display, files, clock};
  FirstSampleDevice device;
  std::ostringstream report;
};

// The library stays loaded once opened, so each first use runs in a child of its own, which
// reports its time through a pipe.
void F12ToFirstSampleFirstUse(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    int ends[2];
    if (::pipe(ends) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const std::string stored = storedOf(k++);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ends[0]);
      ConsoleWithSpeaker run;
      RussianSpeaker speaker(run.device, run.report, false);
      run.console.setSpeaker(&speaker);
      const double seconds =
          secondsFromF12ToFirstSample(run.console, run.display, run.device, stored);
      const bool written = ::write(ends[1], &seconds, sizeof seconds) == sizeof seconds;
      ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    double seconds = 0;
    const bool read = ::read(ends[0], &seconds, sizeof seconds) == sizeof seconds;
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    if (!read || seconds == 0) state.SkipWithError("nothing spoken in the child");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(F12ToFirstSampleFirstUse)->UseManualTime()->Unit(benchmark::kMillisecond);

void F12ToFirstSampleAfterwards(benchmark::State& state) {
  ConsoleWithSpeaker run;
  RussianSpeaker speaker(run.device, run.report, false);
  run.console.setSpeaker(&speaker);
  secondsFromF12ToFirstSample(run.console, run.display, run.device, storedOf(0));
  int k = 0;
  for (auto _ : state) {
    const double seconds =
        secondsFromF12ToFirstSample(run.console, run.display, run.device, storedOf(k++));
    if (seconds == 0) state.SkipWithError(("nothing spoken: " + run.report.str()).c_str());
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(F12ToFirstSampleAfterwards)->UseManualTime()->Unit(benchmark::kMillisecond);

// A look-at page of 16 pairs: how long F12 holds the next key, the whole page synthesised
// (the sound device plays it on its own thread afterwards).
void F12OnALookAtPageUntilTheNextKey(benchmark::State& state) {
  ConsoleWithSpeaker run;
  RussianSpeaker speaker(run.device, run.report, false);
  run.console.setSpeaker(&speaker);
  secondsFromF12ToFirstSample(run.console, run.display, run.device, storedOf(0));
  std::string page;
  for (int k = 0; k < 16; ++k) page += storedOf(k) + ". ";
  for (auto _ : state) {
    run.console.SetSpokenRussian(page);
    run.display.addKeys("{F12}{Esc}");
    const Clock::time_point pressed = Clock::now();
    run.console.WaitKey();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - pressed).count());
  }
}
BENCHMARK(F12OnALookAtPageUntilTheNextKey)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: espeak-ng's synthesis of the same text to its first sample, the voice open.
void SynthesisAloneToFirstSample(benchmark::State& state) {
  std::string failure;
  const std::unique_ptr<EspeakVoice> voice = EspeakVoice::open(failure);
  if (!voice) {
    state.SkipWithError(failure.c_str());
    return;
  }
  int k = 0;
  for (auto _ : state) {
    std::optional<Clock::time_point> first;
    const Clock::time_point start = Clock::now();
    voice->synthesize(kSpoken[k++ % 4], [&first](std::span<const std::int16_t> samples) {
      if (!first && !samples.empty()) first = Clock::now();
      return true;
    });
    state.SetIterationTime(first ? std::chrono::duration<double>(*first - start).count() : 0);
  }
}
BENCHMARK(SynthesisAloneToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillow
