// Whole files through the console (see whole_file.h).
#include "wordlists/whole_file.h"

#include "console/channel_file.h"

namespace quillow {

namespace {

// Callers must leave this channel free while either function runs: opening a channel already in
// use raises kFileAlreadyOpen.
constexpr int kWholeFileChannel = 2;

}  // namespace

std::string readWholeFile(Console& console, const std::string& name) {
  const ChannelFile file(console, name, FileMode::Input, kWholeFileChannel);
  return std::string(console.files().InputBytes(file.channel()));
}

void writeWholeFile(Console& console, const std::string& name, const std::string& bytes) {
  ChannelFile file(console, name, FileMode::Output, kWholeFileChannel);
  // Opening for output has already made or emptied the file, so empty `bytes` need no write.
  if (!bytes.empty()) console.WriteText(file.channel(), bytes);
  console.FlushFile(file.channel());
  file.close();
}

}  // namespace quillow
