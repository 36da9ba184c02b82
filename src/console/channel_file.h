// One file open on one channel for as long as its handle lives, which closes that file alone.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace quillow {

// Opens `name` on `channel` as OpenFile does (raising its error number, with nothing left
// open) and closes the channel when the handle goes out of scope, an error raised through it
// included. Only its own file is closed: the channels a caller holds stay open, and so does a
// file opened on the same channel after this one was closed.
class ChannelFile {
 public:
  ChannelFile(Console& console, const std::string& name, FileMode mode, int channel);
  ~ChannelFile();
  ChannelFile(ChannelFile&& other) noexcept;
  ChannelFile(const ChannelFile&) = delete;
  ChannelFile& operator=(const ChannelFile&) = delete;
  ChannelFile& operator=(ChannelFile&&) = delete;

  int channel() const { return channel_; }
  // Closes the file now and raises when the host reports that the close failed (CloseFile),
  // for writers that must know their file is complete.
  void close();

 private:
  FileServices* files_ = nullptr;  // nothing: moved from, or closed
  int channel_ = 0;
  std::uint64_t opening_ = 0;
};

}  // namespace quillow
