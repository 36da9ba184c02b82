// Names of lists that are no plain files, in real folders: a named pipe, a folder, a socket,
// a link to a device. Every workflow refuses them at once (each run has a time limit, since
// an open of a pipe would block for ever), with a true message, and resumes where the other
// file errors resume; the self-test treats them as missing lists.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "harness.h"
#include "timed_run.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;

enum class OddKind { Pipe, Folder, Socket, LinkToDevice, LinkToPipe };

const char* nameOf(OddKind kind) {
  switch (kind) {
    case OddKind::Pipe:
      return "a named pipe";
    case OddKind::Folder:
      return "a folder";
    case OddKind::Socket:
      return "a socket";
    case OddKind::LinkToDevice:
      return "a link to /dev/zero";
    case OddKind::LinkToPipe:
      return "a link to a pipe";
  }
  return "?";
}

// Makes `name` in `folder` into that kind of thing; returns the socket to close, or -1.
int makeOdd(const fs::path& folder, const std::string& name, OddKind kind) {
  const fs::path path = folder / name;
  switch (kind) {
    case OddKind::Pipe:
      EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case OddKind::Folder:
      fs::create_directory(path);
      break;
    case OddKind::LinkToDevice:
      fs::create_symlink("/dev/zero", path);
      break;
    case OddKind::LinkToPipe:
      EXPECT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
      fs::create_symlink("pipe", path);
      break;
    case OddKind::Socket: {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
      return fd;
    }
  }
  return -1;
}

constexpr OddKind kKinds[] = {OddKind::Pipe, OddKind::Folder, OddKind::Socket,
                              OddKind::LinkToDevice, OddKind::LinkToPipe};

struct Workflow {
  const char* name;
  std::string keys;  // up to the moment the list is opened
};

// Looking, adding, editing, and a new list over a taken name with E (which opens the name).
const Workflow kWorkflows[] = {
    {"looking", "{Enter}247{Enter}"},
    {"adding", "{Enter}237{Enter}"},
    {"editing", "{Enter}227{Enter}"},
    {"new list, E", "{Enter}217{Enter}{Enter}E"},
};

TEST(OddListFiles, EveryWorkflowRefusesANameThatIsNoPlainFileAtOnceWithItsMessage) {
  for (const OddKind kind : kKinds) {
    for (const Workflow& workflow : kWorkflows) {
      SCOPED_TRACE(std::string(nameOf(kind)) + " named RUSS7.DAT, " + workflow.name);
      TempFolder folder;
      folder.write("RUSS1.DAT", "one,a,");
      const int socket = makeOdd(folder.path(), "RUSS7.DAT", kind);
      const std::vector<std::string> before = namesIn(folder.path());
      const TimedRun shown = runWithTimeLimit(folder.path(), workflow.keys, 5);
      ASSERT_TRUE(shown.finished) << "the program blocked";
      EXPECT_EQ(shown.status, ExitStatus::Normal) << shown.message;
      EXPECT_EQ(shown.at(8, 18, 45), "That name belongs to a folder, a link, a pipe");
      EXPECT_EQ(shown.at(9, 24, 33), "or a device, not to a plain file.");
      EXPECT_EQ(shown.at(12, 28, 24), "Press <Esc> to continue.");
      const TimedRun resumed = runWithTimeLimit(folder.path(), workflow.keys + "{Esc}", 5);
      ASSERT_TRUE(resumed.finished);
      EXPECT_EQ(resumed.at(9, 30, 25), "<1> make a new word list?");  // the file menu
      EXPECT_EQ(namesIn(folder.path()), before);
      EXPECT_EQ(folder.read("RUSS1.DAT"), "one,a,");
      if (socket >= 0) ::close(socket);
    }
  }
}

TEST(OddListFiles, TheSelfTestTreatsSuchANameAsAMissingList) {
  for (const OddKind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    TempFolder folder;
    folder.write("RUSS1.DAT", "one,a,two,b,three,c,four,d,");
    const int socket = makeOdd(folder.path(), "RUSS2.DAT", kind);
    const std::string range = "{Enter}111{Enter}2{Enter}";  // lists 1 to 2
    const TimedRun shown = runWithTimeLimit(folder.path(), range, 5);
    ASSERT_TRUE(shown.finished) << "the program blocked";
    EXPECT_EQ(shown.status, ExitStatus::Normal) << shown.message;
    EXPECT_EQ(shown.at(10, 21, 37), "You are trying to load a file that is");
    EXPECT_EQ(shown.at(11, 25, 29), "not in the current directory.");
    const TimedRun resumed = runWithTimeLimit(folder.path(), range + "{Esc}", 5);
    ASSERT_TRUE(resumed.finished);
    EXPECT_EQ(resumed.at(12, 29, 30), "<2> look at your test results?");  // the TestMenu
    if (socket >= 0) ::close(socket);
  }
}

TEST(OddListFiles, TheDirectoryListingShowsOnlyPlainFiles) {
  TempFolder folder;
  folder.write("RUSS1.DAT", "one,a,");
  ASSERT_EQ(::mkfifo((folder.path() / "RUSS7.DAT").c_str(), 0644), 0);
  fs::create_directory(folder.path() / "RUSS8.DAT");
  const TimedRun run = runWithTimeLimit(folder.path(), "{Enter}24{F1}", 5);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.at(4, 1, 18), "RUSS1   .DAT      ");
  EXPECT_EQ(run.at(4, 19, 18), std::string(18, ' '));
}

}  // namespace
}  // namespace quillow::testing
