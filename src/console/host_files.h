// The host's file system as the file services use it; one interface, so a test can put a
// failure at any single operation.
#pragma once

#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

// Read, Write (create or empty) and Append follow a list's symbolic link to the file it names;
// they never create a file through a link. WriteNoLink (create or empty) refuses a link;
// CreateNew makes a new file only, exclusively, never through a link (mode 0600).
enum class HostOpenMode { Read, Write, Append, WriteNoLink, CreateNew };

// What a name in the folder is.
enum class HostFileKind { Missing, Regular, Folder, Pipe, Device, Socket, Link, Other };

// What stands at a name that is no plain file, for the line that says why it is left alone:
// "a folder", "a pipe", "a device", "a socket", "a symbolic link", else "not a plain file".
std::string notPlainFileText(HostFileKind kind);

// One name in the folder: plainFile for a regular file or a link to one.
struct HostEntry {
  std::string name;
  bool plainFile = false;
};

// The facts lookUp gives about a name.
struct HostFileFacts {
  HostFileKind kind = HostFileKind::Missing;  // the name itself: Link for a symbolic link
  std::uint64_t links = 0;                    // hard links of the file it names
  std::uint32_t mode = 0;                     // that file's permission bits
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint64_t bytes = 0;  // that file's size
};

// The locks a program takes on its lists folder. Exclusive: a run or a writing command, one
// at a time. Shared: a command that only reads, beside other readers while no Exclusive holder
// is there. KeepReadersOut: held beside Exclusive while lists or the record are written in
// more than one step that a reader must not see half done (a writing command for its whole
// run, the program while its start settles the folder). ReadersWelcome: held by the program
// once it has started, whose every write a reader may see at any moment. BesideTheProgram: a
// reader's lock while an Exclusive holder runs: had only while ReadersWelcome is held and
// KeepReadersOut is not (EWOULDBLOCK otherwise), and holding it keeps a writer from taking
// KeepReadersOut.
enum class HostLockKind { Shared, Exclusive, KeepReadersOut, ReadersWelcome, BesideTheProgram };

// The file in the lists folder whose advisory lock stands for the folder; its name fits no list
// pattern and no list number forms it.
inline constexpr const char* kFolderLockName = "QUILLOW.LCK";

// The host errors of a name that is not a plain file: a folder gives EISDIR, a pipe, a device
// or a socket EMEDIUMTYPE (the host has no errno of its own for them), a link where none may
// be ELOOP. No open of such a name is tried, so none can block.
inline constexpr int kHostNotPlainFile = EMEDIUMTYPE;
// The host error of an operation that a signal stopped (StoppableFiles).
inline constexpr int kHostStoppedBySignal = ECANCELED;

// The operations the file services need from the host. Every operation returns 0 on success
// or the host's errno value on failure. Names are plain names in the working folder, except
// that read() of a whole file also takes a full path (for the blank picture file).
class HostFiles {
 public:
  virtual ~HostFiles() = default;
  virtual int open(const std::string& name, HostOpenMode mode, int& handle) = 0;
  // The bytes of the file just opened, up to the size it has as the read starts.
  virtual int readAll(int handle, std::string& bytes) = 0;
  virtual int write(int handle, std::string_view bytes) = 0;
  virtual int size(int handle, std::uint64_t& bytes) = 0;
  // Cuts the file to `bytes` and puts the write position at its new end.
  virtual int truncate(int handle, std::uint64_t bytes) = 0;
  virtual int flush(int handle) = 0;  // to the disk
  // Pushes the folder that holds `name` to the disk (fsync of the folder), so that the names
  // made, renamed or removed in it are kept: a flushed file's data is on the disk, but its
  // name is not until its folder is flushed. A plain name stands for the working folder.
  virtual int flushFolder(const std::string& name) = 0;
  virtual int close(int handle) = 0;
  // Gives `from` the name `to` in one step; fails with EEXIST, replacing nothing, when `to`
  // exists.
  virtual int renameNoReplace(const std::string& from, const std::string& to) = 0;
  // Gives `from` the name `to` in one atomic step, replacing `to`.
  virtual int renameReplace(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& name) = 0;
  // Every name in the folder, whatever it names.
  virtual int listNames(std::vector<HostEntry>& entries) = 0;
  virtual int freeSpace(std::uint64_t& bytes) = 0;
  virtual std::string folderName() = 0;
  // lstat, and stat through a link: what the name is. A missing name is no failure: its kind
  // is Missing.
  virtual int lookUp(const std::string& name, HostFileFacts& facts) = 0;
  // The full path of the file a name leads to, every link followed (realpath).
  virtual int resolve(const std::string& name, std::string& realPath) = 0;
  virtual int setMode(int handle, std::uint32_t mode) = 0;  // fchmod
  // fchown; where the owner cannot be given, the group alone where it can; EPERM when neither.
  virtual int setOwner(int handle, std::uint32_t owner, std::uint32_t group) = 0;
  // Takes the folder's advisory lock (flock on kFolderLockName, made by a writer when missing,
  // and an Exclusive one on the folder itself beside it; a reader that finds no lock file, and
  // every holder where it cannot be made or is no plain file, on the folder itself;
  // KeepReadersOut, ReadersWelcome and BesideTheProgram are record locks of the whole lock
  // file, on an open of their own),
  // waiting at most `waitMilliseconds` for the other holders to let it go: EWOULDBLOCK when the
  // wait ran out. The lock stays with `handle` until unlockFolder, or until the process ends.
  // Where no record lock can be had (a lock file that cannot be written, the folder itself),
  // KeepReadersOut and ReadersWelcome succeed with the handle -1 and BesideTheProgram waits.
  virtual int lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) = 0;
  virtual int unlockFolder(int handle) = 0;
  // Takes an exclusive advisory lock (flock) on the open file, for as long as it is open:
  // waiting for another holder when `wait`, else EWOULDBLOCK while one holds it. ENOENT when
  // the file has lost its last name by then (another program removed it).
  virtual int lockFile(int handle, bool wait) = 0;
};

// The permission bits a file made by the program takes, as the process's umask gives them
// (`requested`, 0644 for a list, less the umask's bits), for a file that is made private
// first and then handed over.
std::uint32_t newFileMode(std::uint32_t requested = 0644);

// The real file system, in one folder.
class PosixHostFiles : public HostFiles {
 public:
  explicit PosixHostFiles(std::string folder = ".");
  int open(const std::string& name, HostOpenMode mode, int& handle) override;
  int readAll(int handle, std::string& bytes) override;
  int write(int handle, std::string_view bytes) override;
  int size(int handle, std::uint64_t& bytes) override;
  int truncate(int handle, std::uint64_t bytes) override;
  int flush(int handle) override;
  int flushFolder(const std::string& name) override;
  int close(int handle) override;
  int renameNoReplace(const std::string& from, const std::string& to) override;
  int renameReplace(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int listNames(std::vector<HostEntry>& entries) override;
  int freeSpace(std::uint64_t& bytes) override;
  std::string folderName() override;
  int lookUp(const std::string& name, HostFileFacts& facts) override;
  int resolve(const std::string& name, std::string& realPath) override;
  int setMode(int handle, std::uint32_t mode) override;
  int setOwner(int handle, std::uint32_t owner, std::uint32_t group) override;
  int lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) override;
  int unlockFolder(int handle) override;
  int lockFile(int handle, bool wait) override;

 private:
  std::string path(const std::string& name) const;
  std::string folder_;
  // The folder's own descriptor that an Exclusive lock holds beside its lock file's, by the
  // lock file's handle.
  std::map<int, int> folderLocks_;
};

// Host errno -> the program's error number (53 no such file, 58 exists, 61 no space, 70
// read-only or permission, 71 no medium, 68 no such device, 75 not a plain file, 76 the folder
// locked by another program, 7 out of memory, 57 any other input/output failure).
int errorNumberForHostError(int hostError);

}  // namespace quillow
