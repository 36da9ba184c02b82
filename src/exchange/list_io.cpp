// Whole lists and files read and written through the console's channels.
#include "exchange/list_io.h"

#include <optional>

#include "console/channel_file.h"
#include "console/errors.h"
#include "wordlists/records.h"

namespace quillow {

// Gets a list's pairs in two ways: record by record from a console channel, or by splitting bytes
// already in memory. The channel route also notes whether the file's tail needs repair; the memory
// route takes fields two at a time, English first.
ReadList readWholeList(Console& console, const std::string& name) {
  ReadList list;
  const ChannelFile file(console, name, FileMode::Input, kListChannel);
  list.cutShort = !tailRepairText(console.files().InputBytes(file.channel())).empty();
  while (auto pair = readRecord(console, file.channel())) list.pairs.push_back(std::move(*pair));
  return list;
}

namespace {

// One field at `at` (line ends before it skipped), moving `at` past its comma; nothing when
// only blanks and line ends are left.
std::optional<std::string> storedField(std::string_view bytes, std::size_t& at) {
  const std::size_t start = bytes.find_first_not_of("\r\n", at);
  if (start == std::string_view::npos ||
      bytes.find_first_not_of(" \r\n", start) == std::string_view::npos) {
    at = bytes.size();
    return std::nullopt;
  }
  at = start;
  std::string field;
  // The check above leaves a byte other than a blank or line end ahead, so this search always
  // finds one.
  const std::size_t quoteAt = bytes.find_first_not_of(' ', at);
  if (bytes[quoteAt] == '"') {
    const std::size_t close = bytes.find('"', quoteAt + 1);
    // An unclosed quote takes everything left, commas and line ends included.
    const std::size_t end = close == std::string_view::npos ? bytes.size() : close;
    field = std::string(bytes.substr(quoteAt + 1, end - quoteAt - 1));
    at = close == std::string_view::npos ? bytes.size() : close + 1;
    while (at < bytes.size() && bytes[at] == ' ') ++at;
  } else {
    // Blanks around an unquoted field are kept; its line end stays for the next call to skip.
    const std::size_t end = std::min(bytes.find_first_of(",\r\n", at), bytes.size());
    field = std::string(bytes.substr(at, end - at));
    at = end;
  }
  // Just one comma goes, so a,,b gives a, an empty field and b.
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
    // An odd last field gets an empty Russian side.
    pairs.push_back({std::move(*english), russian.value_or("")});
  }
  return pairs;
}

}  // namespace quillow
