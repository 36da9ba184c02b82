// The random-key soak: key source, list checker, watchdog and the restarting driver.
#include "soak.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/startup.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/errors.h"
#include "console/folder_lock.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"

namespace quillow::soak {

namespace {

// Drives the whole program with seeded random keys until the quota is taken or a check fails. The
// driver starts the program again and again on one display, which draws groups of keys from the
// source as its queue runs dry. Hooks on that display beat the watchdog and check the lists on
// disk; a bad list throws a SoakFault, which unwinds through the program to the driver and ends up
// in the report. A stall is different: the watchdog's own thread prints the replay line and ends
// the process.
constexpr std::size_t kMaxField = 32;

bool englishByte(unsigned char c) {
  return std::isalpha(c) != 0 || c == ' ' || c == '.' || c == ';' || c == '\'' || c == '(' ||
         c == ')' || c == '-' || c == '?';
}

// Russian text mixes the codes 128-174 with the plain bytes listed here: in "Ko\x98" the K and o
// are plain and 0x98 is code 152.
bool russianByte(unsigned char c) {
  if (c >= 128 && c <= 174) return true;
  static const std::string_view plain = " .;'?ABCEKMOPTXacepoxyHb";
  return plain.find(static_cast<char>(c)) != std::string_view::npos;
}

// The steady clock is used so that a change of the system time cannot look like a stall.
std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string upper(std::string text) {
  // toupper needs a value in the unsigned char range; the list names may hold bytes that are
  // negative as plain char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The lists of a folder, read again only when the folder tells (inotify) that they changed;
// every list once at the start, and all again if the notices overflowed.
class ListChecker {
 public:
  explicit ListChecker(std::string folder) : folder_(std::move(folder)) {
    // The watch is set up before the first check, so a change made in between is not missed.
    // Non-blocking reads let check() drain the queue and go on. If either call fails, notices_
    // stays at -1 and each check reads the whole folder.
    notices_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notices_ >= 0 &&
        ::inotify_add_watch(notices_, folder_.c_str(),
                            IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_ATTRIB) < 0) {
      ::close(notices_);
      notices_ = -1;
    }
  }
  ~ListChecker() {
    if (notices_ >= 0) ::close(notices_);
  }
  // A copy would close the same descriptor a second time.
  ListChecker(const ListChecker&) = delete;
  ListChecker& operator=(const ListChecker&) = delete;

  // The first fault, or "".
  std::string check(SoakReport& report) {
    std::vector<std::string> changed;
    bool everything = first_ || notices_ < 0;
    first_ = false;
    if (notices_ >= 0) {
      // The notices are read in place as inotify_event, so the buffer needs that type's alignment.
      alignas(inotify_event) char buffer[16384];
      for (;;) {
        const ssize_t got = ::read(notices_, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
          const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
          // An overflow means the kernel dropped notices, so the names at hand are incomplete and
          // the folder must be listed.
          if ((notice->mask & IN_Q_OVERFLOW) != 0) everything = true;
          if (notice->len > 0) changed.emplace_back(notice->name);
          // Notices vary in size: len counts the name with its zero padding, and is 0 when there
          // is no name.
          at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
        }
      }
    }
    if (everything) {
      changed.clear();
      DIR* dir = ::opendir(folder_.c_str());
      if (dir == nullptr) return "cannot list the folder " + folder_;
      while (const dirent* entry = ::readdir(dir)) changed.emplace_back(entry->d_name);
      ::closedir(dir);
    }
    std::sort(changed.begin(), changed.end());
    // One save can raise several notices for a file (created, modified, closed); it is read once.
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (const std::string& name : changed) {
      if (!isListName(name)) continue;
      const std::string path = folder_ + "/" + name;
      struct stat info {};
      // A file may have been renamed or deleted since its notice, which is no fault.
      if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
      std::ifstream in(path, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      ++report.listChecks;
      const std::string text = bytes.str();
      if (text.size() > report.largestList) report.largestList = text.size();
      const std::string problem = listFault(text);
      if (!problem.empty()) return name + ": " + problem;
    }
    return "";
  }

 private:
  std::string folder_;
  int notices_ = -1;
  bool first_ = true;
};

// Unwinds out of the program when a check fails; not a std::exception, so nothing in the
// program can take it for one of its own.
struct SoakFault {
  std::string what;
};

// The headless display, its keys drawn from the key source as they are needed.
class SoakDisplay : public HeadlessDisplay {
 public:
  SoakDisplay(KeySource& source, std::uint64_t total) : source_(source), total_(total) {}

  KeyPress waitKey() override {
    // Only a waiting read draws new keys. pollKey leaves the source alone, so polling in a loop
    // cannot use up the quota by itself.
    refill();
    KeyPress key = HeadlessDisplay::waitKey();
    taken(key, false);
    return key;
  }
  KeyPress pollKey() override {
    KeyPress key = HeadlessDisplay::pollKey();
    if (!key.empty()) taken(key, true);
    return key;
  }

  std::uint64_t keysTaken() const { return taken_; }
  bool allTaken() const { return taken_ >= total_; }
  std::vector<std::string> recent() const {
    // The watchdog's thread calls this while the program's thread may be adding a key, hence the
    // lock and the copy.
    std::lock_guard<std::mutex> lock(recentMutex_);
    return {recent_.begin(), recent_.end()};
  }
  std::function<void()> onKey;

 private:
  void refill() {
    // A new group is drawn only when the last one is used up. The final group is cut at the quota,
    // so a shorter run is fed the same keys as the start of a longer one with the same seed.
    if (keysLeft() != 0 || generated_ >= total_) return;
    group_.clear();
    source_.nextGroup(group_);
    for (const ScriptedKey& key : group_) {
      if (generated_ >= total_) break;
      addKey(key.key, key.typedAhead);
      ++generated_;
    }
  }
  void taken(const KeyPress& key, bool typedAhead) {
    ++taken_;
    {
      std::lock_guard<std::mutex> lock(recentMutex_);
      recent_.push_back(keyText(ScriptedKey{key, typedAhead}));
      // Keeps the last 40 keys for the fault report.
      if (recent_.size() > 40) recent_.pop_front();
    }
    if (onKey) onKey();
  }

  KeySource& source_;
  std::uint64_t total_ = 0;
  // Keys put in the queue so far, at most total_; taken_ counts those the program has received.
  std::uint64_t generated_ = 0;
  std::uint64_t taken_ = 0;
  std::vector<ScriptedKey> group_;
  mutable std::mutex recentMutex_;
  std::deque<std::string> recent_;
};

std::string pair(const std::string& english, const std::string& russian) {
  return english + "," + russian + ",";
}

std::string makeFolder() {
  // mkdtemp writes the chosen name over the X's in place, so it needs a string it can change. An
  // empty result tells runSoak that it failed.
  std::string pattern = (std::filesystem::temp_directory_path() / "quillow-soak-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return "";
  return pattern;
}

}  // namespace

bool isListName(const std::string& name) {
  const std::string u = upper(name);
  // Eight is the length of "RUSS.DAT", which passes. The size test comes first because it keeps
  // prefix and ending from overlapping and size() - 4 from wrapping below zero.
  return u.size() >= 8 && u.rfind("RUSS", 0) == 0 && u.compare(u.size() - 4, 4, ".DAT") == 0;
}

std::map<std::string, std::string> startingLists() {
  // The words repeat after 26 pairs, so this list also holds duplicates. The literals are split
  // after each hex escape because a following "a" or "e" would be read as another hex digit.
  std::string long205;
  for (int i = 0; i < 205; ++i)
    long205 += pair("word " + std::string(1, static_cast<char>('a' + i % 26)),
                    "\x86"
                    "a");
  return {
      {"RUSS1.DAT", pair("yes",
                         "\x86"
                         "a") +
                        pair("no",
                             "\x95"
                             "e\x98")},
      {"RUSS2.DAT", ""},
      {"RUSS3.DAT", long205},
      {"RUSS07.DAT", pair("cat", "Ko\x98")},
      {"RUSS5.DAT", pair("house",
                         "\x80"
                         "o\x8d") +
                        pair("water",
                             "Bo\x86"
                             "a") +
                        pair("Is it (new)?",
                             "H\x9c"
                             "b") +
                        pair("the end.",
                             "Ko\x95"
                             "e\x9d")},
  };
}

std::string listFault(std::string_view bytes) {
  // This test also guards the loop: with a comma at the very end, each search below finds one. An
  // empty file has no fields and passes.
  if (!bytes.empty() && bytes.back() != ',') return "ends inside a field, without its comma";
  std::size_t fields = 0;
  std::size_t start = 0;
  // For the seven bytes "yes,\x86a," field 1 starts at byte 0 and field 2 at byte 4; start then
  // becomes 7, the loop ends, and two fields make one whole pair.
  while (start < bytes.size()) {
    const std::size_t comma = bytes.find(',', start);
    const std::string_view field = bytes.substr(start, comma - start);
    // Fields alternate, so an even index is English and an odd one Russian. One lost comma shifts
    // the roles of all fields after it.
    const bool english = fields % 2 == 0;
    const std::string where =
        "field " + std::to_string(fields + 1) + " (at byte " + std::to_string(start) + ")";
    if (field.size() > kMaxField) return where + " has " + std::to_string(field.size()) + " bytes";
    for (const char c : field) {
      const auto byte = static_cast<unsigned char>(c);
      if (!(english ? englishByte(byte) : russianByte(byte))) {
        return where + " holds byte " + std::to_string(byte) +
               (english ? " in English" : " in Russian");
      }
    }
    ++fields;
    start = comma + 1;
  }
  if (fields % 2 != 0)
    return "an odd number of fields (" + std::to_string(fields) + "): a pair without its Russian";
  return "";
}

std::string keyText(const ScriptedKey& scripted) {
  const KeyPress& key = scripted.key;
  std::string text = scripted.typedAhead ? "{!}" : "";
  // Extended keys are told apart first, since their codes overlap those of characters. A
  // typed-ahead Enter comes out as "{!}{Enter}", a lone "{" as "{{}" and byte 200 as "{#200}".
  if (key.isExtended()) return text + "{0;" + std::to_string(key.code()) + "}";
  const int c = key.code();
  switch (c) {
    case keys::kBackspace:
      return text + "{BS}";
    case keys::kTab:
      return text + "{Tab}";
    case keys::kEnter:
      return text + "{Enter}";
    case keys::kEsc:
      return text + "{Esc}";
    case '{':
      return text + "{{}";
    default:
      break;
  }
  if (c >= 32 && c < 127) return text + std::string(1, static_cast<char>(c));
  return text + "{#" + std::to_string(c) + "}";
}

void KeySource::add(std::vector<ScriptedKey>& keys, const KeyPress& key) {
  // About 4 keys in 100 are marked typed ahead. This takes one random number per key, so adding,
  // removing or reordering any draw changes the keys that an existing seed gives.
  keys.push_back(ScriptedKey{key, below(100) < 4});
}

void KeySource::nextGroup(std::vector<ScriptedKey>& keys) {
  static const std::string known = "0123456789aeNnEeyYbkmtABCEKMOPTX .;'()-?!@#$%^&*_+=,\"[]\\/";
  static const int knownExtended[] = {
      keys::kF1,       keys::kF2,       keys::kF3,        keys::kF4,      keys::kF5,
      keys::kF6,       keys::kF7,       keys::kF8,        keys::kF9,      keys::kF10,
      keys::kShiftF1,  keys::kShiftF2,  keys::kShiftF3,   keys::kShiftF4, keys::kShiftF5,
      keys::kShiftF6,  keys::kShiftF7,  keys::kShiftF8,   keys::kShiftF9, keys::kShiftF10,
      keys::kUp,       keys::kLeft,     keys::kRight,     keys::kDown,    keys::kHome,
      keys::kEnd,      keys::kPageUp,   keys::kPageDown,  keys::kInsert,  keys::kDelete,
      keys::kShiftTab, keys::kCtrlLeft, keys::kCtrlRight, keys::kF11,     keys::kF12};
  static const std::string englishLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ .;'()-?";
  static const std::string russianKeys = "aeopcxyABCEKMOPTXbkmtY@=1234567890-!#$%^&*()_+ .;'?";
  // One draw from 0 to 99 picks the kind of group. The width of each range below is its
  // percentage: 30 for a known key, 12 for a number, 1 for a burst of Esc.
  const int group = below(100);
  if (group < 30) {  // one key the program knows somewhere
    // The 57 known characters take picks 0-56, the control keys 57-64, and the last 12 picks go to
    // the extended keys, which are chosen by a draw of their own.
    const int pick = below(static_cast<int>(known.size()) + 8 + 12);
    if (pick < static_cast<int>(known.size())) {
      add(keys,
          KeyPress::character(static_cast<std::uint8_t>(known[static_cast<std::size_t>(pick)])));
    } else if (pick < static_cast<int>(known.size()) + 8) {
      // Repeats are weights: Enter has three of the eight places and Backspace two.
      static const std::uint8_t controls[] = {keys::kEnter,         keys::kEnter,     keys::kEsc,
                                              keys::kBackspace,     keys::kBackspace, keys::kTab,
                                              keys::kCtrlBackspace, keys::kEnter};
      add(keys, KeyPress::character(controls[pick - known.size()]));
    } else {
      add(keys, KeyPress::extended(
                    static_cast<std::uint8_t>(knownExtended[below(std::size(knownExtended))])));
    }
  } else if (group < 42) {  // a number at a prompt, or F1 there
    if (below(6) == 0) {
      add(keys, KeyPress::extended(keys::kF1));
    } else {
      // Three times in four below(1) is 0 and the number has one character; otherwise it has 1 to
      // 4.
      const int length = 1 + below(below(4) == 0 ? 4 : 1);
      static const std::string numberBytes = "0123456789.-+ &HEe";
      for (int i = 0; i < length; ++i) {
        const char c =
            below(4) == 0
                ? numberBytes[static_cast<std::size_t>(below(static_cast<int>(numberBytes.size())))]
                : static_cast<char>('1' + below(i == 0 ? 7 : 10) % 10);
        add(keys, KeyPress::character(static_cast<std::uint8_t>(c)));
      }
      add(keys, KeyPress::character(keys::kEnter));
    }
  } else if (group < 52) {  // an English expression
    // Usually 1 to 8 letters, but one time in eight up to 40, which goes past the 32 bytes a field
    // may hold and so tries the program's limit.
    const int length = 1 + below(below(8) == 0 ? 40 : 8);
    for (int i = 0; i < length; ++i) {
      add(keys,
          KeyPress::character(static_cast<std::uint8_t>(englishLetters[static_cast<std::size_t>(
              below(static_cast<int>(englishLetters.size())))])));
    }
    add(keys, KeyPress::character(keys::kEnter));
  } else if (group < 60) {  // a Russian expression
    const int length = 1 + below(below(8) == 0 ? 40 : 8);
    for (int i = 0; i < length; ++i) {
      // A third of the presses are function keys, half of them shifted. Adding below(10) relies on
      // the codes from F1 to F10, and from Shift+F1 to Shift+F10, being consecutive.
      if (below(3) == 0) {
        add(keys, KeyPress::extended(static_cast<std::uint8_t>(
                      below(2) == 0 ? keys::kF1 + below(10) : keys::kShiftF1 + below(10))));
      } else {
        add(keys,
            KeyPress::character(static_cast<std::uint8_t>(russianKeys[static_cast<std::size_t>(
                below(static_cast<int>(russianKeys.size())))])));
      }
    }
    add(keys, KeyPress::character(keys::kEnter));
  } else if (group < 70) {  // any one-character press
    add(keys, KeyPress::character(static_cast<std::uint8_t>(below(256))));
  } else if (group < 78) {  // any extended key
    add(keys, KeyPress::extended(static_cast<std::uint8_t>(below(256))));
  } else if (group < 79) {  // a burst of Esc
    // Counting down draws the length once; a draw in the loop's condition would be repeated on
    // each round.
    for (int i = 1 + below(6); i > 0; --i) add(keys, KeyPress::character(keys::kEsc));
  } else if (group < 87) {  // a burst of Enter
    for (int i = 2 + below(5); i > 0; --i) add(keys, KeyPress::character(keys::kEnter));
  } else if (group < 95) {  // the answers of confirmations and menus
    // Enter fills 3 of the 13 places, so it comes up more often than any other answer.
    static const std::string answers = "\r\r\r1234NnEeyY";
    add(keys, KeyPress::character(static_cast<std::uint8_t>(
                  answers[static_cast<std::size_t>(below(static_cast<int>(answers.size())))])));
  } else {  // Backspace and editing keys in a field
    static const int editing[] = {keys::kHome,   keys::kEnd,    keys::kLeft,     keys::kRight,
                                  keys::kDelete, keys::kInsert, keys::kCtrlLeft, keys::kCtrlRight};
    for (int i = 1 + below(4); i > 0; --i) {
      if (below(2) == 0) {
        add(keys, KeyPress::character(keys::kBackspace));
      } else {
        add(keys,
            KeyPress::extended(static_cast<std::uint8_t>(editing[below(std::size(editing))])));
      }
    }
  }
}

// The thread starts inside the initialiser list and uses the other members at once, so thread_
// must stay the last member declared in the class.
Watchdog::Watchdog(std::chrono::milliseconds limit, std::function<void()> onStall)
    : limit_(limit),
      onStall_(std::move(onStall)),
      lastBeat_(nowMs()),
      thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
  {
    // Setting stop_ under the mutex keeps the notice from falling between the thread's test of
    // stop_ and its sleep, which would delay the join by a whole step.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// Relaxed order is enough because the time stamp stands alone and guards no other data.
void Watchdog::beat() { lastBeat_.store(nowMs(), std::memory_order_relaxed); }

void Watchdog::watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  // With a limit of 5000 ms the thread looks every 500 ms, so a stall is noticed up to about one
  // step late. The floor of 10 ms keeps a tiny limit from making a busy loop.
  const auto step = std::chrono::milliseconds(std::max<std::int64_t>(10, limit_.count() / 10));
  while (!stop_) {
    wake_.wait_for(lock, step, [this] { return stop_.load(); });
    if (stop_) return;
    if (nowMs() - lastBeat_.load(std::memory_order_relaxed) > limit_.count()) {
      // Runs with the mutex held, so a destructor waits until the callback is done. The return
      // after it makes this the only call.
      onStall_();
      return;
    }
  }
}

std::string SoakReport::summary() const {
  std::ostringstream out;
  out << "seed " << seed << ": " << keysFed << " keys in " << seconds << " s";
  if (seconds > 0)
    out << " (" << static_cast<long>(static_cast<double>(keysFed) / seconds) << " keys/s)";
  out << ", " << runs << " program runs, " << graphicsKeys << " keys on the graphics screen, "
      << listChecks << " list checks, largest list " << largestList << " bytes, " << pairsAtEnd
      << " pairs at the end, peak " << peakKilobytes << " KiB";
  if (refusedStarts > 0)
    out << ", " << refusedStarts << " starts refused while the other program had the folder";
  out << "\n  exit statuses:";
  for (const auto& [status, count] : exitStatuses) out << " " << status << " x" << count;
  for (const auto& [message, count] : endMessages) out << "\n  \"" << message << "\" x" << count;
  if (!failure.empty()) {
    // The key count doubles as the --keys value, so a replay stops at the key after which the
    // fault was seen.
    out << "\nFAULT after key " << failedAfterKey << ": " << failure << "\n  replay: --seed "
        << seed << " --keys " << failedAfterKey << "\n  last keys:";
    for (const std::string& key : recentKeys) out << " " << key;
  }
  out << "\n  folder: " << folder;
  return out.str();
}

SoakReport runSoak(const SoakOptions& options) {
  SoakReport report;
  report.seed = options.seed;
  // A shared folder belongs to its caller: no lists are written into it and it is not removed at
  // the end.
  const bool shared = !options.sharedFolder.empty();
  report.folder = shared ? options.sharedFolder : makeFolder();
  if (report.folder.empty()) {
    report.failure = "cannot make a temporary folder";
    return report;
  }
  if (!shared) {
    for (const auto& [name, bytes] : options.lists.empty() ? startingLists() : options.lists) {
      // The temporary stream is closed at the end of the statement, so the bytes are written out
      // before the checker and the program open the file.
      std::ofstream(report.folder + "/" + name, std::ios::binary) << bytes;
    }
  }

  const auto started = std::chrono::steady_clock::now();
  KeySource source(options.seed);
  SoakDisplay display(source, options.keys);
  PosixHostFiles files(report.folder);
  FixedClock clock(12 * 3600);
  ListChecker checker(report.folder);
  const std::uint64_t seed = options.seed;
  const std::string folder = report.folder;
  // Declared after the display, so it is destroyed first and its thread is joined while the
  // display it reads still exists.
  Watchdog watchdog(options.watchdog, [&display, seed, folder, &options] {
    std::fprintf(stderr,
                 "quillow_soak: no key taken for %lld ms after key %llu (seed %llu); replay with "
                 "--seed %llu "
                 "--keys %llu\n  last keys:",
                 static_cast<long long>(options.watchdog.count()),
                 static_cast<unsigned long long>(display.keysTaken()),
                 static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
                 static_cast<unsigned long long>(display.keysTaken()));
    for (const std::string& key : display.recent()) std::fprintf(stderr, " %s", key.c_str());
    std::fprintf(stderr, "\n  folder: %s\n", folder.c_str());
    std::fflush(stderr);
    // The stuck thread cannot be unwound from here, so the process ends without running
    // destructors, and the folder stays for inspection.
    std::_Exit(124);
  });

  // After every key: the screen that took it came back for the next one (or ended), and the
  // lists on disk are whole.
  display.beforeKey = [&](const ScreenView& screen) {
    // One beat as the next key is asked for and one in onKey as it is taken, so the limit applies
    // to the work on a single key and not to a whole run.
    watchdog.beat();
    if (screen.mode == ScreenMode::GraphicsScreen) ++report.graphicsKeys;
    if (options.beforeCheck) options.beforeCheck(display.keysTaken(), report.folder);
    const std::string fault = checker.check(report);
    if (!fault.empty()) throw SoakFault{fault};
  };
  display.onKey = [&] { watchdog.beat(); };

  try {
    while (!display.allTaken()) {
      const std::uint64_t before = display.keysTaken();
      // Each run gets a new Console, while the display, with its key source and counts, carries on
      // from the run before.
      Console console(display, files, clock);
      std::string message;
      ++report.runs;
      const ExitStatus status = runQuillow(console, options.blankFileFolders, message);
      watchdog.beat();
      ++report.exitStatuses[static_cast<int>(status)];
      if (!message.empty()) ++report.endMessages[message];
      std::string fault;
      if (shared) {
        // The other soak's program may be writing now: read as a reader does, once it lets go.
        // Its run is no hang of this one, so the watchdog is told of each second waited (the
        // other soak's own watchdog watches that run); a minute without the lock is a fault.
        std::optional<FolderLock> reading;
        for (int waited = 0; !reading; ++waited) {
          try {
            reading.emplace(files, HostLockKind::Shared, std::chrono::seconds(1));
          } catch (const ErrorRaised& raised) {
            // Any other error goes up at once. Each try waits up to a second, and the in-use error
            // is let through when waited has reached 60.
            if (raised.number() != error::kFolderInUse || waited >= 60) throw;
          }
          watchdog.beat();
        }
        // The shared lock is held until `reading` leaves its scope, after this check.
        fault = checker.check(report);
      } else {
        fault = checker.check(report);
      }
      if (!fault.empty()) throw SoakFault{fault};
      // Must come before the tests below: a refused start has taken no key and would otherwise be
      // reported as a fault.
      if (shared && status == ExitStatus::CannotStart &&
          message.find("another Quillow is using the lists folder") != std::string::npos) {
        ++report.refusedStarts;
        continue;
      }
      if (status == ExitStatus::CannotStart)
        throw SoakFault{"the program could not start: " + message};
      // A program that ends without taking a key would make this loop run for ever.
      if (display.keysTaken() == before && !display.allTaken()) {
        throw SoakFault{"the program ended without taking a key (" + message + ")"};
      }
    }
  } catch (const SoakFault& fault) {
    report.failure = fault.what;
  } catch (const std::exception& unexpected) {
    report.failure = std::string("the program threw ") + unexpected.what();
  }
  report.failedAfterKey = display.keysTaken();
  report.keysFed = display.keysTaken();
  if (!report.failure.empty()) report.recentKeys = display.recent();
  report.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB.
  report.peakKilobytes = usage.ru_maxrss;

  for (const auto& entry : std::filesystem::directory_iterator(report.folder)) {
    if (!isListName(entry.path().filename().string())) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each pair ends two fields and so has two commas: 205 pairs give 410. Each file is halved by
    // itself, so an odd comma in one cannot join one in another.
    report.pairsAtEnd +=
        static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), ',')) / 2;
  }
  // After a fault the folder is kept, so that the path in the summary leads to the bad list. A
  // failed removal does not change the result.
  if (!options.keepFolder && !shared && report.passed()) {
    std::error_code ignored;
    std::filesystem::remove_all(report.folder, ignored);
  }
  return report;
}

}  // namespace quillow::soak
