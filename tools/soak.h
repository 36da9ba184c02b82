// The random-key soak: the whole program, headless, fed seeded random key presses, with the
// word lists on disk checked after every key and a watchdog on every screen.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frontends/key_script.h"

namespace quillow::soak {

// What is wrong with the bytes of a word list, or "" when they are whole records: an even
// number of comma-terminated fields, each 0-32 bytes, English fields of letters, blank and
// . ; ' ( ) - ?, Russian fields of what the Russian field admits and letter codes 128-174.
std::string listFault(std::string_view bytes);

// Whether a file name is a word list's, RUSS*.DAT in any case.
bool isListName(const std::string& name);

// The word lists a soak's folder starts with (name -> bytes): two pairs, an empty list, 205
// pairs (past the 200 slots of a loaded list), RUSS07.DAT, and one with every mark.
std::map<std::string, std::string> startingLists();

// The key presses of a soak, drawn from a seed: every key the program knows, every one-
// character press 0-255 and extended key 0-255, bursts of Esc and Enter, numbers and F1 for
// the prompts, words for the fields, a few typed ahead. The same seed gives the same keys.
class KeySource {
 public:
  explicit KeySource(std::uint64_t seed) : random_(seed) {}
  // Appends the next group of key presses (one or more) to `keys`.
  void nextGroup(std::vector<ScriptedKey>& keys);

 private:
  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  void add(std::vector<ScriptedKey>& keys, const KeyPress& key);
  std::mt19937_64 random_;
};

// The script form of a key press ("{Enter}", "{0;59}", "a"), for reports.
std::string keyText(const ScriptedKey& key);

// Calls `onStall` (from its own thread) once when no beat came for `limit`.
class Watchdog {
 public:
  Watchdog(std::chrono::milliseconds limit, std::function<void()> onStall);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  void beat();

 private:
  void watch();
  std::chrono::milliseconds limit_;
  std::function<void()> onStall_;
  std::atomic<std::int64_t> lastBeat_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::thread thread_;
};

struct SoakOptions {
  std::uint64_t seed = 1;
  std::uint64_t keys = 100000;
  // Folders where the blank picture file is looked for.
  std::vector<std::string> blankFileFolders;
  // The word lists the folder starts with (name -> bytes); the default set when empty.
  std::map<std::string, std::string> lists;
  // A screen that takes no key for this long ends the process with a report.
  std::chrono::milliseconds watchdog{5000};
  // Keep the folder afterwards (its path is in the report).
  bool keepFolder = false;
  // Work in this folder, which holds its lists already and is kept, instead of a fresh one:
  // another soak may run in it at the same time. A start refused because the other program has
  // the folder is counted and tried again; the lists are checked after a run under the folder's
  // shared lock, as a reader beside a writer must.
  std::string sharedFolder;
  // Called before the lists are checked for the next key, with the keys taken so far and the
  // folder (tests put faults there to see them found).
  std::function<void(std::uint64_t, const std::string&)> beforeCheck;
};

struct SoakReport {
  std::uint64_t seed = 0;
  std::uint64_t keysFed = 0;
  std::uint64_t runs = 0;           // program starts
  std::uint64_t refusedStarts = 0;  // of them, refused because another program had the folder
  std::uint64_t graphicsKeys = 0;   // keys taken while the graphics screen was shown
  std::map<int, std::uint64_t> exitStatuses;
  std::map<std::string, std::uint64_t> endMessages;
  std::uint64_t listChecks = 0;   // lists read and checked (changed since the last check)
  std::uint64_t largestList = 0;  // bytes
  std::uint64_t pairsAtEnd = 0;   // in all lists together
  double seconds = 0;
  long peakKilobytes = 0;
  std::string folder;
  // The first fault found ("" when none), the index (from 1) of the key after which it was
  // seen, and the keys before it.
  std::string failure;
  std::uint64_t failedAfterKey = 0;
  std::vector<std::string> recentKeys;

  bool passed() const { return failure.empty(); }
  std::string summary() const;
};

// Runs the soak: the program in a fresh temporary folder of word lists, restarted whenever
// it ends, until `keys` key presses have been taken or a fault is found.
SoakReport runSoak(const SoakOptions& options);

}  // namespace quillow::soak
