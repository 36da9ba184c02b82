// Host files that pass every operation through to other host files, log it, and can make any
// single one of them fail with a chosen errno (for tests that sweep every file operation).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/forwarding_files.h"

namespace quillow {

// "open", "readAll", ... as the operations are named in HostFiles.
const char* operationName(FileOperation kind);

// One operation as it reached the host files.
struct FileOperationRecord {
  FileOperation kind = FileOperation::Open;
  std::string name;       // the file: the name opened (also for operations on its handle), the
                          // old name of a rename; empty for listNames and freeSpace
  std::string newName;    // the new name of a rename, else empty
  int result = 0;         // 0 or the errno the operation returned
  bool injected = false;  // the failure was injected, the inner files never saw the call
                          // (except for the bytes a failed write lets through)
};

// "write RUSS1.DAT -> ENOSPC (injected)": one record in words, for test messages.
std::string describe(const FileOperationRecord& record);

class FaultInjectingFiles : public ForwardingFiles {
 public:
  explicit FaultInjectingFiles(HostFiles& inner) : ForwardingFiles(inner) {}

  // Makes the n-th operation (counted from 1 over all kinds, since construction or the last
  // reset()) fail with hostError. One fault at a time: a later call replaces the earlier one.
  void failOperation(std::size_t n, int hostError = EIO);
  // Makes the n-th operation of one kind fail with hostError.
  void failOperation(FileOperation kind, std::size_t n, int hostError = EIO);
  // Makes the next operation of that kind fail.
  void failNext(FileOperation kind, int hostError = EIO);
  // Makes every operation of that kind from now on fail (a disk that stays full).
  void failEvery(FileOperation kind, int hostError = EIO);
  // A failed write first lets this many bytes of its text through to the file (as a disk that
  // fills up midway does); the rest is lost. Default 0.
  void setBytesBeforeWriteFailure(std::size_t bytes) { bytesBeforeFailure_ = bytes; }
  // Clears the fault, the log and the counts.
  void reset();

  // Every operation so far, in order, failed ones included.
  const std::vector<FileOperationRecord>& log() const { return log_; }
  std::size_t operationCount() const { return log_.size(); }
  std::size_t operationCount(FileOperation kind) const;
  // How many operations of this kind named this file (ignoring case), e.g. opens of a file.
  std::size_t operationCount(FileOperation kind, const std::string& name) const;
  // True once the planned fault has struck.
  bool faultStruck() const { return struck_; }
  // The log in words, one operation a line.
  std::string logText() const;

  // Beside the log and the fault every operation meets: a handle's name is its file's from the
  // open; a failed write lets bytes through; a failed close or unlock lets the handle or the
  // lock go all the same, as on the host.
  int open(const std::string& name, HostOpenMode mode, int& handle) override;
  int write(int handle, std::string_view bytes) override;
  int close(int handle) override;
  int unlockFolder(int handle) override;

 protected:
  // Logs the operation; the errno to fail it with, or 0 to hand it on.
  int refuse(const ForwardedOperation& operation) override;
  int passed(int result) override { return finish(result); }

 private:
  struct Fault {
    std::optional<FileOperation> kind;  // nullopt: any operation
    std::size_t ordinal = 0;            // 0: every matching operation
    int hostError = EIO;
  };
  // Logs the operation; returns the errno to fail it with, or 0 to pass it through.
  int begin(FileOperation kind, std::string name, std::string newName = {});
  int finish(int result);
  std::string handleName(int handle) const;

  std::optional<Fault> fault_;
  std::size_t bytesBeforeFailure_ = 0;
  bool struck_ = false;
  std::vector<FileOperationRecord> log_;
  std::map<FileOperation, std::size_t> counts_;
  std::map<int, std::string> handleNames_;
};

}  // namespace quillow
