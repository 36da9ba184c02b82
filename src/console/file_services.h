// Numbered file channels over the host's files: open, write, read fields, rename, list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/host_files.h"

namespace quillow {

// Output and Append follow a list's link to its file; OutputNoLink (create or empty) refuses
// a link; CreateNew makes a new file exclusively (error 58 when the name is taken).
enum class FileMode { Input, Output, Append, OutputNoLink, CreateNew };

// One field as ReadField reads it from `at`.
struct FieldScan {
  bool found = false;  // false: only blanks and line ends were left
  std::string field;
  std::size_t next = 0;    // where the next field's reading starts
  bool delimited = false;  // a comma or line end after the field was consumed
  bool openQuote = false;  // the field began with a double quote that never closes
};
FieldScan scanField(std::string_view data, std::size_t at);

class FileServices {
 public:
  explicit FileServices(HostFiles& host) : host_(&host) {}
  ~FileServices();
  FileServices(const FileServices&) = delete;
  FileServices& operator=(const FileServices&) = delete;

  // Each raises the matching error number on failure (ErrorRaised).
  void OpenFile(const std::string& name, FileMode mode, int channel);
  // Appends bytes; all or nothing: a failed write leaves the file as it was before it.
  void WriteText(int channel, std::string_view text);
  // Appends bytes and pushes them to the disk; when either step fails the bytes are taken
  // back off, so the file holds them only when the call succeeds. A note of the append (the
  // file, its length before, the bytes) is on the disk first and removed after, so that a
  // crash in the middle, which can leave any part of the bytes, is undone at the next start.
  void WriteTextDurably(int channel, std::string_view text);
  // At start-up: a file that a crash left holding part of a noted append is cut back to its
  // length before it; every note is removed. Only a file of the folder whose name `mayCut`
  // takes (the program appends to its lists alone) is ever cut, and a note longer than
  // kMostAppendNoteBytes is not read: neither was written by an append. Never raises but for a
  // stop by a signal (77); what cannot be done now waits for the next start.
  void RecoverInterruptedAppends(const std::function<bool(std::string_view)>& mayCut);
  // Pushes what was written on the channel to the disk.
  void FlushFile(int channel);
  std::string ReadField(int channel);
  bool AtEndOfFile(int channel) const;
  // Closes every open channel; harmless when none is open. Never raises.
  void CloseAll();
  // Closes one channel and raises when the host reports that the close failed (the channel
  // is gone either way), for writers that must know their file is complete.
  void CloseFile(int channel);
  // Renaming, replacing and removing push the folder to the disk before they return, so the
  // change is kept whatever happens next; when that push fails, the change has been made and
  // the push's error is raised.
  void RenameFile(const std::string& oldName, const std::string& newName);
  // Replaces `target` with `source` in one atomic step.
  void ReplaceFile(const std::string& source, const std::string& target);
  // The host's names of the two files of a rename, looked up as RenameFile and ReplaceFile
  // look them up before they rename, and raising as they would: for a writer that renames on
  // the host itself.
  struct HostNames {
    std::string from;
    std::string to;
  };
  HostNames RenameNames(const std::string& oldName, const std::string& newName);
  HostNames ReplaceNames(const std::string& source, const std::string& target);
  void RemoveFile(const std::string& name);
  bool FileExists(const std::string& name);
  // Every plain file's name in the folder (regular files and links to them), as the host
  // stores it.
  std::vector<std::string> FileNames();
  // The lines that ListFiles prints: the folder, the names four to a line, the free space.
  std::vector<std::string> ListFileLines(const std::string& pattern);
  // Reads a saved memory image into buffer from its first byte; returns the bytes copied.
  std::size_t LoadImageFile(const std::string& name, std::span<std::uint8_t> buffer);

  // What the name is (links followed for the facts of the file it names); raises on failure.
  HostFileFacts LookUpFile(const std::string& name);
  // The full path of the file the name leads to, every link followed.
  std::string RealPath(const std::string& name);
  // Gives the file open on the channel the mode of a file the program makes (newFileMode).
  void GiveNewFileMode(int channel);
  // The whole file read by an input channel.
  std::string_view InputBytes(int channel) const;

  bool IsOpen(int channel) const { return channels_.count(channel) != 0; }
  // Which opening of a file the channel holds (every OpenFile counts one more, from 1); 0 when
  // the channel is not open.
  std::uint64_t OpeningOf(int channel) const;
  // Closes the channel when it still holds the file of that opening, and nothing else; never
  // raises.
  void CloseOpening(int channel, std::uint64_t opening);
  HostFiles& host() { return *host_; }
  void setHost(HostFiles& host) { host_ = &host; }

  // The host name a program name stands for: an existing name (of whatever it holds) that
  // matches ignoring case, otherwise the name in upper case; error 78 when two names match.
  // A path with a folder in it is left as it is. When the folder cannot be listed, its error is
  // raised: guessing the name could report a list stored in lower case as missing, or write beside
  // it to a second file of that number.
  std::string HostName(const std::string& name);

 private:
  struct Channel {
    std::string name;  // as the host names it
    int handle = -1;
    FileMode mode = FileMode::Input;
    std::string data;  // Input: the whole file
    std::size_t position = 0;
    std::uint64_t opening = 0;  // which OpenFile opened it
  };
  Channel& channel(int number);
  const Channel& channel(int number) const;
  void check(int hostResult);
  std::string writeAppendNote(const std::string& file, std::uint64_t length, std::string_view text);
  void removeQuietly(const std::string& name);

  HostFiles* host_ = nullptr;
  std::map<int, Channel> channels_;
  std::uint64_t openings_ = 0;  // the files opened so far
};

// The numbered scratch names tried in turn, the first free one taken: an append's note, and a
// picture's scratch file beside it. Only Quillow's own runs hold these names (the stale ones are
// settled or cleared first), so past this many taken the folder is at fault, and a picture's
// refusal names the range.
inline constexpr int kScratchTries = 100;
// The scratch names a safe write of a whole file (a list's rewrite, a new list, an export, a
// complete copy) tries beside it. A fact of its own beside kScratchTries: there the names may be
// held by links, folders and files Quillow never touches, and however many of them there are,
// a write must still find a free one.
inline constexpr int kSafeWriteScratchTries = 100000;

// The notes of appends in progress: "QUILLOW." + n + ".ADD", made exclusively with the first
// free n; like the rewrite's scratch files they fit no list pattern.
std::string appendNoteName(int n);
// The longest note an append makes: the list's name, two numbers and one record, with room.
inline constexpr std::uint64_t kMostAppendNoteBytes = 4096;

// Writes `bytes` on the open handle, all or nothing: a failed write is cut back to the length
// the file had before it. 0 or the host's error.
int writeAllOrNothing(HostFiles& host, int handle, std::string_view bytes);
// Gives the file open on the handle the owner and group of `facts` (where the process may) and
// their permission bits. 0 or the host's error.
int giveOwnerAndMode(HostFiles& host, int handle, const HostFileFacts& facts);

// True when name matches a DOS wildcard pattern such as "russ*.dat", ignoring case.
bool matchesPattern(const std::string& name, const std::string& pattern);

// The name in upper case, and names compared as the folder compares them: case aside.
std::string upperCase(std::string name);
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace quillow
