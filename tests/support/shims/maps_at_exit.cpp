// Preloaded into the program: copies its /proc/self/maps into $QUILLOW_MAPS_NOTE as it ends, so
// that a test sees which shared objects a command had mapped by then.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

[[gnu::destructor]] void noteMaps() {
  const char* note = std::getenv("QUILLOW_MAPS_NOTE");
  if (note == nullptr) return;
  const int in = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  const int out = ::open(note, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  char buffer[4096];
  ssize_t got = 0;
  while (in >= 0 && out >= 0 && (got = ::read(in, buffer, sizeof buffer)) > 0) {
    if (::write(out, buffer, static_cast<std::size_t>(got)) != got) break;
  }
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
}

}  // namespace
