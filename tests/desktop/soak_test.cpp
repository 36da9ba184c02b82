// The random-key soak: its list checker, its keys, its watchdog, and a soak of the program.
#include "soak.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "harness.h"

namespace quillow::testing {
namespace {

using soak::listFault;

TEST(SoakListCheck, WholeRecordsPassAndEveryKindOfDamageIsNamed) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;  // part of the fault's text, "" for a whole list
  };
  const std::vector<Case> cases = {
      {"empty file", "", ""},
      {"two pairs",
       "yes,\x86"
       "a,no,\x95"
       "e\x98,",
       ""},
      {"32-byte fields", std::string(32, 'a') + "," + std::string(32, '\xAE') + ",", ""},
      {"the marks and Russian plain bytes", "Is it (new)? x-y; 'z'.,H b.;'?ABCEKMOPTXacepoxy,", ""},
      {"empty fields", ",,", ""},
      {"no comma at the end",
       "yes,\x86"
       "a",
       "ends inside a field"},
      {"English without its Russian",
       "yes,\x86"
       "a,no,",
       "odd number of fields"},
      {"33-byte English", std::string(33, 'a') + ",a,", "has 33 bytes"},
      {"33-byte Russian", "a," + std::string(33, 'a') + ",", "has 33 bytes"},
      {"letter code in English", "\x86,a,", "byte 134 in English"},
      {"code above the letters", "a,\xAF,", "byte 175 in Russian"},
      {"line break", "a\r\n,a,", "byte 13 in English"},
      {"letter key t stored as Latin", "cat,Kot,", "byte 116 in Russian"},
      {"digit in English", "a1,a,", "byte 49 in English"},
      {"quote in Russian", "a,\"a\",", "byte 34 in Russian"},
  };
  for (const Case& c : cases) {
    const std::string fault = listFault(c.bytes);
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(fault, "") << c.name;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
  }
}

TEST(SoakKeys, ASeedGivesOneSequenceThatReachesEveryKey) {
  soak::KeySource first(42), again(42), other(43);
  std::vector<ScriptedKey> a, b, c;
  for (int i = 0; i < 2000; ++i) {
    first.nextGroup(a);
    again.nextGroup(b);
    other.nextGroup(c);
  }
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].key, b[i].key) << i;
    ASSERT_EQ(a[i].typedAhead, b[i].typedAhead) << i;
  }
  bool differs = a.size() != c.size();
  for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].key == c[i].key);
  EXPECT_TRUE(differs);

  // Enough keys reach every one-character press and every extended key, bursts of Esc and
  // Enter, and keys typed ahead.
  for (int i = 0; i < 60000; ++i) first.nextGroup(a);
  std::set<int> characters, extended;
  int typedAhead = 0, escBursts = 0, enterBursts = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    (a[i].key.isExtended() ? extended : characters).insert(a[i].key.code());
    typedAhead += a[i].typedAhead ? 1 : 0;
    if (i >= 2 && a[i].key.isCharacter(27) && a[i - 1].key.isCharacter(27) &&
        a[i - 2].key.isCharacter(27))
      ++escBursts;
    if (i >= 2 && a[i].key.isCharacter(13) && a[i - 1].key.isCharacter(13) &&
        a[i - 2].key.isCharacter(13))
      ++enterBursts;
  }
  EXPECT_EQ(characters.size(), 256u);
  EXPECT_EQ(extended.size(), 256u);
  EXPECT_GT(typedAhead, 1000);
  EXPECT_GT(escBursts, 100);
  EXPECT_GT(enterBursts, 100);
}

TEST(SoakWatchdog, FiresOnceWhenTheBeatsStopAndNotWhileTheyCome) {
  std::atomic<int> stalls{0};
  {
    soak::Watchdog watchdog(std::chrono::milliseconds(200), [&] { ++stalls; });
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      watchdog.beat();
    }
    EXPECT_EQ(stalls, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(stalls, 1);
  }
  EXPECT_EQ(stalls, 1);
}

soak::SoakOptions options(std::uint64_t seed, std::uint64_t keys) {
  soak::SoakOptions o;
  o.seed = seed;
  o.keys = keys;
  o.blankFileFolders = {dataFolder()};
  // A hang never ends; a key held up by a disk that many builds and tests share can take
  // seconds to be pushed through, so the watchdog waits well beyond that.
  o.watchdog = std::chrono::milliseconds(15000);
  return o;
}

TEST(Soak, ABrokenListOnDiskIsReportedBeforeTheFirstKey) {
  soak::SoakOptions o = options(7, 1000);
  o.lists = {{"RUSS1.DAT",
              "yes,\x86"
              "a,"},
             {"Russ4.dat", "half,"}};
  const soak::SoakReport report = soak::runSoak(o);
  EXPECT_FALSE(report.passed());
  EXPECT_EQ(report.failedAfterKey, 0u);
  EXPECT_NE(report.failure.find("Russ4.dat: an odd number of fields"), std::string::npos)
      << report.summary();
  EXPECT_NE(report.summary().find("--seed 7 --keys 0"), std::string::npos) << report.summary();
  std::filesystem::remove_all(report.folder);
}

TEST(Soak, AListDamagedDuringTheRunIsReportedAfterTheKeyThatDamagedIt) {
  for (const char* name : {"RUSS1.DAT", "RUSS42.DAT"}) {  // a list changed, a list made
    SCOPED_TRACE(name);
    soak::SoakOptions o = options(11, 5000);
    o.beforeCheck = [name](std::uint64_t keys, const std::string& folder) {
      if (keys == 1500) std::ofstream(folder + "/" + name, std::ios::app) << "cut";
    };
    const soak::SoakReport report = soak::runSoak(o);
    EXPECT_FALSE(report.passed());
    EXPECT_EQ(report.failedAfterKey, 1500u) << report.summary();
    EXPECT_NE(report.failure.find(std::string(name) + ": ends inside a field"), std::string::npos)
        << report.summary();
    std::filesystem::remove_all(report.folder);
  }
}

// A hundred thousand random keys through the whole program, restarted whenever it ends.
// QUILLOW_SOAK_SEED picks another seed (the failure report names it for a replay with
// quillow_soak --seed N --keys N).
TEST(Soak, AHundredThousandRandomKeysLoseNothingAndNeverHang) {
  const char* seedText = std::getenv("QUILLOW_SOAK_SEED");
  const std::uint64_t seed = seedText != nullptr ? std::strtoull(seedText, nullptr, 10) : 20240601;
  const soak::SoakReport report = soak::runSoak(options(seed, 100000));
  std::cout << report.summary() << std::endl;
  ASSERT_TRUE(report.passed()) << report.summary();
  EXPECT_EQ(report.keysFed, 100000u);
  EXPECT_GT(report.runs, 10u);  // Esc in the main menu ended it and it was started again
  EXPECT_EQ(report.exitStatuses.count(static_cast<int>(ExitStatus::CannotStart)), 0u);
}

// Two soaks at once in two processes on one folder, each restarting its program whenever it
// ends: the programs take turns through the folder's lock (a start waits for the other's run
// to end, or is refused and tried again), and every list stays whole records after every key
// of either. Each soak's report goes back through a pipe.
TEST(Soak, TwoProgramsOnOneFolderTakeTurnsAndKeepEveryListWhole) {
  TempFolder folder;
  for (const auto& [name, bytes] : soak::startingLists()) folder.write(name, bytes);
  struct Child {
    pid_t pid = -1;
    int report = -1;
  };
  std::vector<Child> children;
  for (const std::uint64_t seed : {std::uint64_t{31}, std::uint64_t{32}}) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(channel[0]);
      soak::SoakOptions o = options(seed, 20000);
      o.sharedFolder = folder.path().string();
      const soak::SoakReport report = soak::runSoak(o);
      const std::string text = (report.passed() ? "passed " : "FAILED ") + report.summary();
      for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(channel[1], text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::_exit(report.passed() ? 0 : 1);
    }
    ::close(channel[1]);
    children.push_back({pid, channel[0]});
  }
  for (const Child& child : children) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(child.report, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(got));
    ::close(child.report);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    std::cout << text << std::endl;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    EXPECT_EQ(text.rfind("passed ", 0), 0u) << text;
  }
  for (const std::string& name : folder.names()) {
    if (soak::isListName(name)) {
      EXPECT_EQ(listFault(folder.read(name)), "") << name;
    }
  }
}

}  // namespace
}  // namespace quillow::testing
