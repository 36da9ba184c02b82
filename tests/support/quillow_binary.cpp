// The real program in a child process, its streams caught in files outside its folder.
#include "quillow_binary.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace quillow::testing {

// The child enters the lists folder, points its three standard streams at /dev/null and two files,
// sets its environment and becomes the program; the parent waits, then reads the files back. The
// shell variant leaves this to a command line and catches only standard error.
Ran runQuillowBinary(const TempFolder& folder, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment) {
  const TempFolder streams;  // not in the lists folder, where a list or the lock could meet them
  const std::string outName = (streams.path() / "out").string();
  const std::string errName = (streams.path() / "err").string();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("TERM", "dumb", 1);
    // putenv keeps the pointer itself, and these strings last until execv. Coming after the lines
    // above, a setting can bring DISPLAY back.
    for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv = {const_cast<char*>(QUILLOW_BINARY)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(QUILLOW_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Ran ran;
  // A signal is reported as shells do: SIGKILL (9) gives 137.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ran.out = streams.read("out");
  ran.err = streams.read("err");
  return ran;
}

Ran runQuillowInShell(const TempFolder& folder, const std::string& before,
                      const std::string& arguments, const std::string& redirect) {
  const TempFolder streams;
  // `before` stands directly in front of exec, so a command there needs its own separator. exec
  // replaces the shell, so the status is the program's own.
  const std::string command = "cd '" + folder.path().string() + "' && " + before + " exec '" +
                              QUILLOW_BINARY + "' " + arguments + " " + redirect + " 2>'" +
                              (streams.path() / "err").string() + "'";
  const int status = std::system(command.c_str());
  Ran ran;
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.err = streams.read("err");
  return ran;
}

}  // namespace quillow::testing
