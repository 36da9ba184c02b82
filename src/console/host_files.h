// The host's file system as the file services use it; one interface, so a test can put a
// failure at any single operation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

enum class HostOpenMode { Read, Write, Append };

// The operations the file services need from the host. Every operation returns 0 on success
// or the host's errno value on failure. Names are plain names in the working folder, except
// that read() of a whole file also takes a full path (for the blank picture file).
class HostFiles {
 public:
  virtual ~HostFiles() = default;
  virtual int open(const std::string& name, HostOpenMode mode, int& handle) = 0;
  virtual int readAll(int handle, std::string& bytes) = 0;
  virtual int write(int handle, std::string_view bytes) = 0;
  virtual int size(int handle, std::uint64_t& bytes) = 0;
  // Cuts the file to `bytes` and puts the write position at its new end.
  virtual int truncate(int handle, std::uint64_t bytes) = 0;
  virtual int flush(int handle) = 0;  // to the disk
  virtual int close(int handle) = 0;
  // Gives `from` the name `to`; fails with EEXIST, replacing nothing, when `to` exists.
  virtual int renameNoReplace(const std::string& from, const std::string& to) = 0;
  // Gives `from` the name `to` in one atomic step, replacing `to`.
  virtual int renameReplace(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& name) = 0;
  virtual int listNames(std::vector<std::string>& names) = 0;
  virtual int freeSpace(std::uint64_t& bytes) = 0;
  virtual std::string folderName() = 0;
};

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
  int close(int handle) override;
  int renameNoReplace(const std::string& from, const std::string& to) override;
  int renameReplace(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int listNames(std::vector<std::string>& names) override;
  int freeSpace(std::uint64_t& bytes) override;
  std::string folderName() override;

 private:
  std::string path(const std::string& name) const;
  std::string folder_;
};

// Host errno -> the program's error number (53 no such file, 58 exists, 61 no space, 70
// read-only or permission, 71 no medium, 68 no such device, 57 any other input/output failure).
int errorNumberForHostError(int hostError);

}  // namespace quillow
