// The shared pieces of the front-end soaks (see front_end_soak.h).
#include "front_end_soak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "harness.h"
#include "process_stat.h"
#include "soak.h"

namespace quillow::testing {

// Writes the lists a soak starts from, watches the running process until it falls quiet, and
// judges the list files and the sanitizer output it leaves. ListTally::check builds on checkLists
// and gathers its results over the whole soak. The files are read without taking a lock, so a
// check belongs after waitUntilIdle has returned Idle, when no write is likely to be under way.
void writeStartingLists(const std::filesystem::path& folder) {
  for (const auto& [name, bytes] : soak::startingLists()) {
    writeFile(folder / name, bytes);
  }
}

ListsSeen checkLists(const std::filesystem::path& folder) {
  ListsSeen seen;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!soak::isListName(name) || !entry.is_regular_file()) continue;
    const std::string bytes = readFile(entry.path());
    ++seen.lists;
    if (bytes.size() > seen.largest) seen.largest = bytes.size();
    // Counts two commas to a pair, so 80 commas give 40 pairs; an odd comma left over is dropped
    // by the division.
    seen.pairs += static_cast<std::uintmax_t>(std::count(bytes.begin(), bytes.end(), ',')) / 2;
    const std::string fault = soak::listFault(bytes);
    if (!fault.empty() && seen.fault.empty()) seen.fault = name + ": " + fault;
  }
  return seen;
}

// The marks are tried in the order listed, so an AddressSanitizer error wins over a runtime error
// that stands earlier in the log. The whole line around the mark is returned: in "ok\n==7==ERROR:
// AddressSanitizer: x\n" the mark is at 8 and the line runs from 3 to 34. On a last line without a
// newline, substr stops at the end of the text.
std::string sanitizerReport(const std::string& log) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
    const std::size_t at = log.find(mark);
    if (at == std::string::npos) continue;
    const std::size_t lineStart = log.rfind('\n', at);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    return log.substr(from, log.find('\n', at) - from);
  }
  return "";
}

std::uint64_t soakLength(const char* variable, std::uint64_t shortForm) {
  const char* text = std::getenv(variable);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : shortForm;
}

void useLeakSuppressions() {
  ::setenv("LSAN_OPTIONS",
           "suppressions=" QUILLOW_SOURCE_DIR "/tools/lsan.supp:print_suppressions=0", 0);
}

// `largest` is the maximum over all checks, while `lists` and `pairs` are overwritten each time. A
// fault in a list is only returned, so the caller must fail the test on it.
std::string ListTally::check(const std::filesystem::path& folder, const std::string& context) {
  const ListsSeen seen = checkLists(folder);
  ++checks;
  largest = std::max(largest, seen.largest);
  lists = seen.lists;
  pairs = seen.pairs;
  EXPECT_GE(seen.lists, 5) << context << ": a list went missing";
  return seen.fault;
}

std::string ListTally::summary() const {
  return std::to_string(checks) + " list checks, largest list " + std::to_string(largest) +
         " bytes, " + std::to_string(lists) + " lists of " + std::to_string(pairs) +
         " pairs at the end";
}

ProcessWait waitUntilIdle(pid_t pid, std::chrono::milliseconds limit) {
  constexpr int kQuietSamples = 4;  // 10 ms apart: a tick of the processor clock is 10 ms
  const auto until = std::chrono::steady_clock::now() + limit;
  long lastTicks = -1;
  int quiet = 0;
  while (std::chrono::steady_clock::now() < until) {
    const ProcessSample now = sampleProcess(pid);
    if (!now.exists || now.state == 'Z' || now.state == 'X') return ProcessWait::Gone;
    // Both a sleeping state and an unchanged tick count are needed; anything else starts the count
    // again. With ticks 7, 7, 7, 7, 7 while asleep, `quiet` goes 0, 1, 2, 3, 4, and the fifth
    // sample gives Idle after about 40 ms.
    quiet = now.state == 'S' && now.ticks == lastTicks ? quiet + 1 : 0;
    if (quiet >= kQuietSamples) return ProcessWait::Idle;
    lastTicks = now.ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ProcessWait::Busy;
}

}  // namespace quillow::testing
