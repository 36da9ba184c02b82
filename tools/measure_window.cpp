// Measures Quillow's window beside a bare SDL window under a private X server: start-up to the
// first picture, peak memory, key to frame and the CPU taken while idle at a menu.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "console/version.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using quillow::xsession::XClient;

// Starts each program in a private X server, times it from the fork to its first cyan pixel, may
// sample its CPU while idle, then ends it with Esc and takes its peak memory from wait4. The two
// programs take turns, and the medians are compared as ratios against the targets. Both colours
// are matched exactly against grabbed pixels, so each program must show kCyan near its top left
// corner or its run fails.
constexpr std::uint32_t kCyan = 0x00AAAA;  // the title screen's background, the bare window's fill
constexpr std::uint32_t kBlack = 0x000000;

// A key whose frame changes one known pixel to black: in Quillow "2" in the main menu (the file
// menu's taller shadow, below the main menu's), in the bare window any key.
struct EchoKey {
  const char* key;
  int x;
  int y;
};

struct Program {
  std::string name;
  std::string path;
  std::string title;
  bool isQuillow = false;
  EchoKey echo;
};

struct RunResult {
  double startupMs = 0;
  long peakKiB = 0;
  double idlePercent = -1;  // of one core; -1 when not measured in this run
  double idleCpuMs = 0;
  double keyToFrameMs = -1;
  int status = -1;
};

// CPU time of every thread of the process, in nanoseconds.
long long cpuNanoseconds(pid_t pid) {
  long long total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = ::opendir(tasks.c_str());
  if (folder == nullptr) return -1;
  while (dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
    long long running = 0;
    // The first number in schedstat is the time spent on the CPU. A thread that ended since the
    // folder was listed has no file to read and adds nothing.
    if (in >> running) total += running;
  }
  ::closedir(folder);
  return total;
}

// Grabs a single pixel to keep polling cheap. A failed grab counts as another colour, so callers
// simply try again.
bool pixelIs(XClient& client, unsigned long window, int x, int y, std::uint32_t colour) {
  const auto picture = client.grab(window, x, y, 1, 1);
  return picture && picture->pixels[0] == colour;
}

bool waitForPixel(XClient& client, unsigned long window, int x, int y, std::uint32_t colour,
                  std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (pixelIs(client, window, x, y, colour)) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// One run in an X server of its own, so that no run sees what an earlier one left behind.
RunResult runOnce(const Program& program, const std::string& xvfb, double idleSeconds,
                  const std::string& seed) {
  RunResult result;
  quillow::xsession::XvfbServer server;
  std::string why;
  XClient client;
  if (!server.start(xvfb, 1600, 900, why) || !client.open(server.displayName())) {
    std::fprintf(stderr, "no X server: %s\n", why.c_str());
    return result;
  }
  const std::string display = server.displayName();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillow-measure-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  if (!seed.empty()) std::filesystem::copy(seed, folder, std::filesystem::copy_options::recursive);
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("DISPLAY", display.c_str(), 1);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Start-up: until the window is mapped and its first picture (cyan at the top left) shows.
  unsigned long window = 0;
  const auto deadline = start + 20s;
  while (Clock::now() < deadline) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      break;  // it ended before showing a window
    }
    window = client.findViewableWindow(program.title);
    if (window != 0 && pixelIs(client, window, 4, 4, kCyan)) break;
    window = 0;
    std::this_thread::sleep_for(500us);
  }
  result.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  bool ok = window != 0;
  if (ok && program.isQuillow) {
    // On to the main menu: the title's box edge at row 19 turns into the menu's black shadow.
    client.typeKey(window, "Return");
    ok = waitForPixel(client, window, 2 * 8 * 29 + 1, 2 * 14 * 18 + 1, kBlack, 10s);
  }
  if (ok && idleSeconds > 0) {
    std::this_thread::sleep_for(500ms);
    const long long before = cpuNanoseconds(pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    const long long after = cpuNanoseconds(pid);
    const double wall = std::chrono::duration<double, std::nano>(Clock::now() - from).count();
    result.idlePercent = 100.0 * static_cast<double>(after - before) / wall;
    result.idleCpuMs = static_cast<double>(after - before) / 1e6;
  }
  if (ok) {
    // Key to frame: from the key sent until the echoing pixel shows its new colour, polled
    // through the X protocol every 0.1 ms.
    std::this_thread::sleep_for(300ms);
    const auto sent = Clock::now();
    client.typeKey(window, program.echo.key);
    const auto until = sent + 5s;
    while (!pixelIs(client, window, program.echo.x, program.echo.y, kBlack) && Clock::now() < until)
      std::this_thread::sleep_for(100us);
    if (Clock::now() < until) {
      result.keyToFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    } else {
      ok = false;
    }
  }
  if (ok) {
    client.typeKey(window, "Escape");
    if (program.isQuillow) client.typeKey(window, "Escape");  // the file menu, then the main one
  }
  int status = 0;
  rusage usage{};
  const auto end = Clock::now() + 10s;
  pid_t ended = 0;
  while ((ended = ::wait4(pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < end) {
    std::this_thread::sleep_for(5ms);
  }
  if (ended != pid) {
    ::kill(pid, SIGKILL);
    ::wait4(pid, &status, 0, &usage);
  }
  result.peakKiB = usage.ru_maxrss;
  result.status = ok && ended == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (result.status != 0) {
    std::fprintf(stderr, "%s: %s\n", program.name.c_str(),
                 !ok                 ? "no picture in time"
                 : ended != pid      ? "did not end within 10 s after Esc"
                 : WIFEXITED(status) ? "ended with a failure status"
                                     : "ended by a signal");
  }
  std::filesystem::remove_all(folder);
  return result;
}

// Sorts its own copy, leaving the caller's order alone. The list must not be empty. Of 15 values
// it takes the eighth; of 4, the mean of the second and third.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quillow_measure_window QUILLOW BARE_WINDOW [RUNS] [IDLE_SECONDS] "
                 "[FOLDER]\n"
                 "  FOLDER: files copied into each run's lists folder (a large record, say)\n";
    return 2;
  }
  const std::string quillowPath = std::filesystem::absolute(argv[1]).string();
  const std::string barePath = std::filesystem::absolute(argv[2]).string();
  const std::vector<Program> programs = {
      {"quillow", quillowPath, quillow::kProgramTitle, true, {"2", 600, 570}},
      {"bare window", barePath, "Bare window", false, {"space", 4, 4}}};
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
  const double idleSeconds = argc > 4 ? std::atof(argv[4]) : 10.0;
  const std::string seed = argc > 5 ? std::filesystem::absolute(argv[5]).string() : "";

  const std::string xvfb = quillow::xsession::findXvfb();
  if (xvfb.empty()) {
    std::cerr << "Xvfb is not installed\n";
    return 1;
  }

  std::vector<std::vector<double>> startup(programs.size()), peak(programs.size()),
      keyToFrame(programs.size());
  std::vector<double> idle(programs.size(), -1), idleMs(programs.size(), 0);
  bool failed = false;
  // A warm-up run of each (page cache, X server), then the runs proper, taking turns.
  for (const Program& program : programs) runOnce(program, xvfb, 0, seed);
  for (int run = 0; run < runs; ++run) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const std::size_t p = (run % 2 == 0) ? k : programs.size() - 1 - k;
      const RunResult r = runOnce(programs[p], xvfb, run == 0 ? idleSeconds : 0, seed);
      if (r.status != 0) {
        std::cerr << programs[p].name << " run " << run + 1 << " did not end cleanly\n";
        failed = true;
      }
      startup[p].push_back(r.startupMs);
      peak[p].push_back(static_cast<double>(r.peakKiB));
      keyToFrame[p].push_back(r.keyToFrameMs);
      if (r.idlePercent >= 0) {
        idle[p] = r.idlePercent;
        idleMs[p] = r.idleCpuMs;
      }
    }
  }

  std::printf(
      "%d runs each, taking turns, each in a fresh Xvfb 1600x900x24, idle measured over %.0f s\n",
      runs, idleSeconds);
  std::printf("%-12s %14s %14s %14s %14s %12s %14s\n", "program", "start-up ms", "(min-max)",
              "peak RSS KiB", "key-frame ms", "idle CPU %", "idle CPU ms");
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const auto [low, high] = std::minmax_element(startup[p].begin(), startup[p].end());
    char range[32];
    std::snprintf(range, sizeof range, "%.1f-%.1f", *low, *high);
    std::printf("%-12s %14.1f %14s %14.0f %14.2f %12.4f %14.2f\n", programs[p].name.c_str(),
                median(startup[p]), range, median(peak[p]), median(keyToFrame[p]), idle[p],
                idleMs[p]);
  }
  const double startupRatio = median(startup[0]) / median(startup[1]);
  const double peakRatio = median(peak[0]) / median(peak[1]);
  const double keyRatio = median(keyToFrame[0]) / median(keyToFrame[1]);
  // The targets: a start no slower and no larger than a bare window's, within 1.05 and 1.10,
  // and a key's frame no later than the bare echo window's.
  constexpr double kStartupTarget = 1.05, kPeakTarget = 1.10, kKeyTarget = 1.00;
  std::printf("start-up ratio %.2f (target at most %.2f): %s\n", startupRatio, kStartupTarget,
              startupRatio <= kStartupTarget ? "met" : "MISSED");
  std::printf("peak memory ratio %.2f (target at most %.2f): %s\n", peakRatio, kPeakTarget,
              peakRatio <= kPeakTarget ? "met" : "MISSED");
  std::printf("key to frame ratio %.2f (target at most %.2f): %s\n", keyRatio, kKeyTarget,
              keyRatio <= kKeyTarget ? "met" : "MISSED");
  std::printf("quillow idle CPU %.4f %% of a core (target under 0.1): %s\n", idle[0],
              idle[0] >= 0 && idle[0] < 0.1 ? "met" : "MISSED");
  return failed ? 1 : 0;
}
