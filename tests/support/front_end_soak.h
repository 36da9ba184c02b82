// What the soaks of the real window and the real terminal share: their starting lists, the
// checks between batches of input, and how long they run.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quillow::testing {

// Writes the soak's starting word lists into the folder.
void writeStartingLists(const std::filesystem::path& folder);

// What the lists hold between batches, and the first fault among them ("" when whole).
struct ListsSeen {
  int lists = 0;
  std::uintmax_t largest = 0;  // bytes
  std::uintmax_t pairs = 0;    // in all lists together
  std::string fault;
};
// Every RUSS*.DAT in the folder must be whole records of what the entry fields admit.
ListsSeen checkLists(const std::filesystem::path& folder);

// What a soak's checks of its lists saw: how many checks, the largest list, the lists at the last.
struct ListTally {
  int checks = 0;
  std::uintmax_t largest = 0;  // bytes
  int lists = 0;
  std::uintmax_t pairs = 0;
  // Checks the lists now, a list gone missing failing the test; the fault found, or "".
  std::string check(const std::filesystem::path& folder, const std::string& context);
  // "3 list checks, largest list 120 bytes, 6 lists of 40 pairs at the end".
  std::string summary() const;
};

// The first line of a sanitizer's report in the text, or "".
std::string sanitizerReport(const std::string& log);

// The number in the environment variable, or `shortForm` when it is not set: the soaks run
// their short form in make test and a long form when asked.
std::uint64_t soakLength(const char* variable, std::uint64_t shortForm);

// The environment the program under test needs: the leak checker's list of the window
// library's own leaks, set when the caller has not set one.
void useLeakSuppressions();

enum class ProcessWait { Idle, Gone, Busy };
// Waits until the process sleeps without using the processor for a few samples in a row
// (it has taken what it was given and waits for more), or is gone; Busy when it was still
// running at the limit.
ProcessWait waitUntilIdle(pid_t pid, std::chrono::milliseconds limit);

}  // namespace quillow::testing
