// Preloaded into the program: every hard link is refused with EPERM, as a file system without
// them (vfat, exFAT) or a hard-link policy refuses it; everything else is the host's own.
#include <errno.h>
#include <unistd.h>

extern "C" int link(const char*, const char*) {
  errno = EPERM;
  return -1;
}

extern "C" int linkat(int, const char*, int, const char*, int) {
  errno = EPERM;
  return -1;
}
