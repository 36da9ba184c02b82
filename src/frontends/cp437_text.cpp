// The code-page-437 table, built once from iconv.
#include "frontends/cp437_text.h"

#include <iconv.h>

#include <array>

#include "console/utf8_codec.h"

namespace quillow {

namespace {

// Turns each of the 256 byte values into a UTF-8 string once, then answers lookups from that
// table. The first call of either public function builds it through table(); later calls read the
// same static object, so a returned string reference stays valid between calls. A flag kept beside
// the strings records whether a converter opened.
struct Cp437Table {
  std::array<std::string, 256> utf8{};
  bool converted = false;
};

Cp437Table buildTable() {
  Cp437Table table;
  iconv_t converter = iconv_open("UTF-8", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) converter = iconv_open("UTF-8", "IBM437");
  table.converted = converter != reinterpret_cast<iconv_t>(-1);
  for (int byte = 0; byte < 256; ++byte) {
    std::string& text = table.utf8[static_cast<std::size_t>(byte)];
    if (byte == 0) {
      text = " ";
    } else if (byte < 32) {
      // The pictures follow the control codes in order from U+2400, so byte 27 gives U+241B; 127
      // lies outside that run.
      text = utf8Of(0x2400 + static_cast<char32_t>(byte));  // the control picture
    } else if (byte == 127) {
      text = utf8Of(0x2421);
    } else if (byte < 127) {
      text = std::string(1, static_cast<char>(byte));
    } else if (table.converted) {
      char in = static_cast<char>(byte);
      char out[8] = {};
      char* inPointer = &in;
      char* outPointer = out;
      std::size_t inLeft = 1;
      std::size_t outLeft = sizeof out;
      // Null arguments return the converter to its initial state, so a failed byte cannot affect
      // the next.
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
      if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
          static_cast<std::size_t>(-1)) {
        text = "?";
      } else {
        text.assign(out, static_cast<std::size_t>(outPointer - out));
      }
    } else {
      text = "?";
    }
  }
  if (table.converted) iconv_close(converter);
  return table;
}

const Cp437Table& table() {
  static const Cp437Table built = buildTable();
  return built;
}

}  // namespace

const std::string& cp437Utf8(std::uint8_t byte) { return table().utf8[byte]; }

bool cp437ConversionAvailable() { return table().converted; }

}  // namespace quillow
