// Whole lists and files read and written through the console's channels.
#include "exchange/list_io.h"

#include <optional>

#include "console/channel_file.h"
#include "console/errors.h"
#include "wordlists/records.h"

namespace quillow {

// Turns a list into pairs in two ways, and error numbers into words. One way opens the file on a
// channel and lets the record reader split it; the other splits bytes already in memory, taking
// two fields a pair through one shared position that each field moves on. The error words are a
// plain table lookup apart from both.
ReadList readWholeList(Console& console, const std::string& name) {
  ReadList list;
  const ChannelFile file(console, name, FileMode::Input, kListChannel);
  // Judged on the bytes of the whole input, apart from the record loop, so the pairs are still
  // returned when the tail is cut short.
  list.cutShort = !tailRepairText(console.files().InputBytes(file.channel())).empty();
  while (auto pair = readRecord(console, file.channel())) list.pairs.push_back(std::move(*pair));
  return list;
}

namespace {

// One field at `at` (line ends before it skipped), moving `at` past its comma; nothing when
// only blanks and line ends are left.
std::optional<std::string> storedField(std::string_view bytes, std::size_t& at) {
  const std::size_t start = bytes.find_first_not_of("\r\n", at);
  // This test also lets the quote search below index its result, since something other than a
  // blank is known to follow.
  if (start == std::string_view::npos ||
      bytes.find_first_not_of(" \r\n", start) == std::string_view::npos) {
    at = bytes.size();
    return std::nullopt;
  }
  at = start;
  std::string field;
  const std::size_t quoteAt = bytes.find_first_not_of(' ', at);
  // A quoted field may hold commas: from `cat, "a,b"` the second call starts at 4, finds the
  // quotes at 5 and 9 and returns a,b. With no closing quote the field runs to the end of the
  // bytes.
  if (bytes[quoteAt] == '"') {
    const std::size_t close = bytes.find('"', quoteAt + 1);
    const std::size_t end = close == std::string_view::npos ? bytes.size() : close;
    field = std::string(bytes.substr(quoteAt + 1, end - quoteAt - 1));
    at = close == std::string_view::npos ? bytes.size() : close + 1;
    while (at < bytes.size() && bytes[at] == ' ') ++at;
  } else {
    // The blanks before and after an unquoted field stay in it; min turns "not found" into the end
    // of the bytes.
    const std::size_t end = std::min(bytes.find_first_of(",\r\n", at), bytes.size());
    field = std::string(bytes.substr(at, end - at));
    at = end;
  }
  if (at < bytes.size() && bytes[at] == ',') ++at;
  return field;
}

}  // namespace

std::vector<WordPair> storedPairs(std::string_view bytes) {
  std::vector<WordPair> pairs;
  for (std::size_t at = 0; at < bytes.size();) {
    auto english = storedField(bytes, at);
    if (!english) break;
    auto russian = storedField(bytes, at);
    // A last English field with nothing after it still makes a pair, with empty Russian.
    pairs.push_back({std::move(*english), russian.value_or("")});
  }
  return pairs;
}

std::string errorText(int number) {
  struct ErrorWords {
    int number;
    const char* words;
  };
  static constexpr ErrorWords kErrorWords[] = {
      {error::kFileNotFound, "no such file"},
      {error::kFileAlreadyExists, "the name is taken"},
      {error::kDiskFull, "the disk is full"},
      {error::kPermissionDenied, "permission denied (write-protected)"},
      {error::kDiskNotReady, "the drive is not ready"},
      {error::kDeviceIoError, "an input/output error"},
      {error::kDeviceUnavailable, "the device is unavailable"},
      {error::kNotPlainFile,
       "not a plain file (a folder, a device, a pipe or a link where none may be)"},
      {error::kFolderInUse, "another Quillow is using the lists folder"},
      {error::kOutOfMemory, "not enough memory"},
      {error::kStoppedBySignal, "stopped by a signal"},
      {error::kTwoFilesForOneName, "two files whose names differ only in letter case stand for it"},
      {error::kDeviceFault, "the device failed"},
      {error::kBadFileFormat, "the file is not in the form expected"}};
  for (const ErrorWords& known : kErrorWords) {
    if (known.number == number) return known.words;
  }
  // Numbers outside the table share this wording, so the result is never empty.
  return "the file could not be used";
}

}  // namespace quillow
