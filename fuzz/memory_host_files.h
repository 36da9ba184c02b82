// Host files kept in memory, so the fuzz targets never touch the disk.
#pragma once

#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/host_files.h"

namespace quillow::fuzzing {

// Keeps a folder as a map from file name to bytes and answers the host file calls from it with 0
// or an errno value. A handle is a number that open_ ties to a name, not to bytes, so reads and
// writes look the bytes up again on each call, and two handles on one name see each other's
// writes. Reading, writing, sizing or closing through a handle that open_ does not hold gives
// EBADF. The map is public, so a caller can place or inspect a file without opening it.
class MemoryHostFiles : public HostFiles {
 public:
  std::map<std::string, std::string> files;

  // next_ keeps counting, so a handle from before the reset is not given out again and gets EBADF.
  void reset() {
    files.clear();
    open_.clear();
  }

  int open(const std::string& name, HostOpenMode mode, int& handle) override {
    auto it = files.find(name);
    if (mode == HostOpenMode::Read && it == files.end()) return ENOENT;
    if (mode == HostOpenMode::CreateNew && it != files.end()) return EEXIST;
    if (mode == HostOpenMode::Write || mode == HostOpenMode::WriteNoLink ||
        mode == HostOpenMode::CreateNew) {
      files[name].clear();
    }
    // Indexing the map creates an empty file for a new name and leaves the bytes of an existing
    // one alone.
    if (mode == HostOpenMode::Append) files[name];
    handle = next_++;
    open_[handle] = name;
    return 0;
  }
  int readAll(int handle, std::string& bytes) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return EBADF;
    bytes = files[it->second];
    return 0;
  }
  int write(int handle, std::string_view bytes) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return EBADF;
    files[it->second].append(bytes);
    return 0;
  }
  int size(int handle, std::uint64_t& bytes) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return EBADF;
    bytes = files[it->second].size();
    return 0;
  }
  int truncate(int handle, std::uint64_t bytes) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return EBADF;
    std::string& file = files[it->second];
    // Only shortens: asking for 9 bytes of a 5-byte file leaves its 5 bytes as they are.
    if (bytes < file.size()) file.resize(bytes);
    return 0;
  }
  int flush(int handle) override { return open_.count(handle) != 0 ? 0 : EBADF; }
  int flushFolder(const std::string&) override { return 0; }
  int close(int handle) override { return open_.erase(handle) != 0 ? 0 : EBADF; }
  int renameNoReplace(const std::string& from, const std::string& to) override {
    if (files.count(from) == 0) return ENOENT;
    if (files.count(to) != 0) return EEXIST;
    return renameReplace(from, to);
  }
  int renameReplace(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return ENOENT;
    // The bytes are moved out before the erase makes `it` unusable; storing them last also keeps
    // the file when both names are the same.
    std::string bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return 0;
  }
  int remove(const std::string& name) override { return files.erase(name) != 0 ? 0 : ENOENT; }
  int listNames(std::vector<HostEntry>& entries) override {
    entries.clear();
    for (const auto& [name, bytes] : files) entries.push_back(HostEntry{name, true});
    return 0;
  }
  int freeSpace(std::uint64_t& bytes) override {
    bytes = 1u << 20;
    return 0;
  }
  std::string folderName() override { return "/memory"; }
  int lookUp(const std::string& name, HostFileFacts& facts) override {
    facts = HostFileFacts{};
    // A missing name is a successful look-up with default facts, whereas resolve answers ENOENT
    // for it.
    if (files.count(name) == 0) return 0;
    facts.kind = HostFileKind::Regular;
    facts.links = 1;
    facts.mode = 0644;
    return 0;
  }
  int resolve(const std::string& name, std::string& realPath) override {
    if (files.count(name) == 0) return ENOENT;
    realPath = name;
    return 0;
  }
  int setMode(int handle, std::uint32_t) override { return open_.count(handle) != 0 ? 0 : EBADF; }
  int setOwner(int handle, std::uint32_t, std::uint32_t) override {
    return open_.count(handle) != 0 ? 0 : EBADF;
  }
  // One program only ever uses the folder in memory: the lock is always free.
  int lockFolder(HostLockKind, int, int& handle) override {
    // Drawn from the same counter as file handles so the two never coincide, but not entered in
    // open_.
    handle = next_++;
    return 0;
  }
  int unlockFolder(int) override { return 0; }
  int lockFile(int handle, bool) override { return open_.count(handle) != 0 ? 0 : EBADF; }

 private:
  std::map<int, std::string> open_;
  int next_ = 3;
};

}  // namespace quillow::fuzzing
