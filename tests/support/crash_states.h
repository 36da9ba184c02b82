// The disk as a crash may leave it: a model of what is on the disk and what is still pending
// after each file operation, host files that keep that model beside the real folder, and
// every state a crash at one moment may leave.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/forwarding_files.h"
#include "console/host_files.h"

namespace quillow::testing {

// One change to a file's bytes that is not yet on the disk: a write at an offset, or a cut.
struct PendingBytes {
  bool cut = false;
  std::uint64_t at = 0;  // the offset written at, or the length cut to
  std::string bytes;
};

// A file (an inode): the bytes on the disk, the changes since its last flush, in order.
struct StoredFile {
  std::string durable;
  std::vector<PendingBytes> pending;
  std::string current;  // durable with every pending change made
};

// What a name stands for: a file (by its number) or a symbolic link.
struct NameEntry {
  int file = -1;       // -1 for a link
  std::string linkTo;  // the link's text
  bool operator==(const NameEntry&) const = default;
};

// Names are paths from the root folder ("RUSS1.DAT", "shared/REAL1.LST").
using Names = std::map<std::string, NameEntry>;

// A name made, moved (replacing whatever had the new name) or removed, not yet on the disk
// until its folder is flushed.
struct PendingName {
  std::string path;
  std::string newPath;  // a move: the new name; a removal: empty
  NameEntry entry;      // a creation: what the name stands for
  bool creation = false;
};

// One state a crash may leave: every name and the bytes of every file a name stands for.
struct CrashState {
  Names names;
  std::map<int, std::string> bytes;
  // The same text for states that look the same on the disk (file numbers left out).
  std::string fingerprint() const;
  // Makes the state in an empty folder: files, second names as hard links, links.
  void makeIn(const std::string& root) const;
  std::string describe() const;
};

// The disk under the usual rules of a crash: a file's bytes written since its last flush may
// be lost or kept up to any byte (in the order they were written); a name made, moved or
// removed may be lost, with the ones after it in the same folder, until that folder is
// flushed; a flushed file's name is not on the disk until its folder is.
class DiskModel {
 public:
  // The folder before the run, all of it on the disk.
  void addFile(const std::string& path, std::string bytes);
  void addLink(const std::string& path, std::string linkTo);
  void addSecondName(const std::string& path, const std::string& existing);

  // The file a path leads to now, links followed; -1 when there is none.
  int fileAt(const std::string& path) const;
  std::string resolvedPath(const std::string& path) const;
  const StoredFile& file(int number) const { return files_.at(number); }
  const Names& currentNames() const { return current_; }

  int create(const std::string& path);
  void write(int file, std::uint64_t at, std::string_view bytes);
  void cut(int file, std::uint64_t length);
  void flushFile(int file);
  void move(const std::string& from, const std::string& to);
  void remove(const std::string& path);
  void flushFolder(const std::string& folder);

  // Every state a crash now may leave, one per choice of kept names (per folder) and kept
  // bytes (per file one of them leads to); the same state may come more than once.
  std::vector<CrashState> crashStates() const;

 private:
  std::map<int, StoredFile> files_;
  Names durable_;
  Names current_;
  std::map<std::string, std::vector<PendingName>> pending_;  // by folder ("" the root)
  int nextFile_ = 0;
};

// The folder of a path from the root: "" for a plain name.
std::string folderOfPath(const std::string& path);

// Host files that pass every operation through to the real folder at `root` and keep a
// DiskModel of it in step, with a copy of the model after every operation that changed what
// is or will be on the disk: the moments a crash may strike.
class RecordingFiles : public ForwardingFiles {
 public:
  RecordingFiles(HostFiles& inner, std::string root, DiskModel start);

  // The moments so far: [0] before the first operation, [n] after the n-th that changed the
  // disk.
  const std::vector<DiskModel>& moments() const { return moments_; }
  std::size_t momentCount() const { return moments_.size(); }
  // What each moment came after ("write RUSS5.DAT 12 bytes at 0"), [0] "the start".
  const std::vector<std::string>& steps() const { return steps_; }
  const DiskModel& model() const { return model_; }

  int open(const std::string& name, HostOpenMode mode, int& handle) override;
  int write(int handle, std::string_view bytes) override;
  int truncate(int handle, std::uint64_t bytes) override;
  int flush(int handle) override;
  int flushFolder(const std::string& name) override;
  int close(int handle) override;
  int renameNoReplace(const std::string& from, const std::string& to) override;
  int renameReplace(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;

 private:
  struct OpenFile {
    std::string path;
    int file = -1;
    bool appending = false;
    std::uint64_t position = 0;
  };
  std::string pathOf(const std::string& name) const;  // from the root
  void moment(std::string step);
  int moved(int result, const std::string& from, const std::string& to);

  std::string root_;
  DiskModel model_;
  std::map<int, OpenFile> open_;
  std::vector<DiskModel> moments_;
  std::vector<std::string> steps_;
};

}  // namespace quillow::testing
