// The page's host files: a folder of the browser's memory file system, kept file by file in
// IndexedDB by the page's store, with the origin's one-writer lock for the folder's lock.
#pragma once

#include <string>

#include "console/forwarding_files.h"
#include "console/host_files.h"

namespace quillow {

// The lock that makes one page of an origin its lists' only writer (a Web Lock in the browser).
class OriginLock {
 public:
  virtual ~OriginLock() = default;
  // Waits at most `waitMilliseconds` for the lock; true once this page holds it.
  virtual bool acquire(int waitMilliseconds) = 0;
  virtual void release() = 0;
};

// The POSIX files the page's host files hand their operations to, made before them.
struct WebPosixFiles {
  PosixHostFiles posix;
};

// The POSIX host files on the memory file system, but for what that file system does not do as
// a disk does or what the page does otherwise:
// - renameNoReplace never makes a hard link (there are none): the POSIX files of the web build
//   look the name up, then rename the file; nothing else writes the folder meanwhile, as the
//   origin's lock keeps every other page of the origin out and the program is one thread;
// - a file's mode bits are kept as set (and stored with its bytes); there is no other owner, so
//   setOwner has nothing to do and succeeds;
// - the folder's lock is the origin's lock, for a run and a command alike and whatever its kind;
//   a command the page runs beside the program shares the program's hold on it.
class WebHostFiles : private WebPosixFiles, public ForwardingFiles {
 public:
  WebHostFiles(std::string folder, OriginLock& lock);
  // The memory file system's flush stores the folder's changed files in IndexedDB and returns
  // once the browser has them on its disk; its flock always succeeds, as the page's program is
  // the origin's one program, so no other holds a lock on its files: both are handed on.
  std::string folderName() override;
  int setOwner(int handle, std::uint32_t owner, std::uint32_t group) override;
  int lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) override;
  int unlockFolder(int handle) override;

 private:
  std::string folder_;
  OriginLock& lock_;
  // The program's lock and those of the page's import and export beside it: the origin's lock
  // is let go with the last.
  int holders_ = 0;
};

}  // namespace quillow
