// A file open on one channel for the life of its handle (see channel_file.h).
#include "console/channel_file.h"

namespace quillow {

ChannelFile::ChannelFile(Console& console, const std::string& name, FileMode mode, int channel)
    : channel_(channel) {
  FileServices& files = console.files();
  files.OpenFile(name, mode, channel);
  files_ = &files;
  opening_ = files.OpeningOf(channel);
}

ChannelFile::~ChannelFile() {
  if (files_ != nullptr) files_->CloseOpening(channel_, opening_);
}

ChannelFile::ChannelFile(ChannelFile&& other) noexcept
    : files_(other.files_), channel_(other.channel_), opening_(other.opening_) {
  other.files_ = nullptr;
}

void ChannelFile::close() {
  FileServices* files = files_;
  files_ = nullptr;
  if (files != nullptr && files->OpeningOf(channel_) == opening_) files->CloseFile(channel_);
}

}  // namespace quillow
