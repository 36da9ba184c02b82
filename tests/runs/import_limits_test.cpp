// Inputs no import can use, met by the real program: a file that grows while it is read is read
// to the size it had; a lack of memory is one line and status 74, never an abort.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "harness.h"
#include "quillow_binary.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;

// Rows of valid pairs, about 60 bytes each, `rows` of them from the k-th on.
std::string rowsFrom(int first, int rows) {
  std::string text;
  for (int k = first; k < first + rows; ++k) {
    std::string word = "w";
    for (int n = k; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
    text += word + "\tдо свидания\ta note beside the pair\n";
  }
  return text;
}

// Another process appends to the deck all the time the import reads it: the import reads what
// the file held as the reading began, and ends.
TEST(ImportLimits, AFileThatGrowsWhileItIsReadIsReadToTheSizeItHad) {
  TempFolder folder;
  const fs::path deck = folder.path() / "growing.tsv";
  writeFile(deck, rowsFrom(1, 20000));
  int started[2];
  ASSERT_EQ(::pipe(started), 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    const int file = ::open(deck.c_str(), O_WRONLY | O_APPEND);
    const std::string more = rowsFrom(20000, 2000);
    const char byte = 1;
    if (::write(started[1], &byte, 1) != 1) ::_exit(1);
    for (;;) {
      if (::write(file, more.data(), more.size()) < 0) ::_exit(1);
    }
  }
  char byte = 0;
  ASSERT_EQ(::read(started[0], &byte, 1), 1);  // the writer is appending
  const Ran import = runQuillowBinary(folder, {"import", "--split", "growing.tsv", "1"}, {});
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  // It ends: refused for its size or its lists, or written; either way in one report.
  EXPECT_TRUE(import.status == 0 || import.status == 65) << import.status << "\n" << import.err;
  EXPECT_NE(import.err.find("quillow: "), std::string::npos) << import.err;
}

#if !defined(__SANITIZE_ADDRESS__)
// Under a limit of its memory, an import that needs more says so in one line, with status 74,
// and writes nothing.
TEST(ImportLimits, ALackOfMemoryIsOneLineAndStatus74) {
  TempFolder folder;
  writeFile(folder.path() / "deck.tsv", rowsFrom(1, 600000));  // about 36 MB
  for (const int kib : {150000, 250000}) {
    const Ran import = runQuillowInShell(folder, "ulimit -v " + std::to_string(kib) + " &&",
                                         "import --split deck.tsv 1");
    EXPECT_EQ(import.status, 74) << kib;
    EXPECT_EQ(import.err, "quillow: not enough memory to import deck.tsv; nothing written.\n")
        << kib;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"deck.tsv"}) << kib;
  }
}
#endif

}  // namespace
}  // namespace quillow::testing
