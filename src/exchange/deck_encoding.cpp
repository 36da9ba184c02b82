// Telling what encoding an imported file is in, and reading UTF-16 and the code pages as UTF-8.
#include "exchange/deck_encoding.h"

#include <algorithm>
#include <cstdint>

#include "exchange/deck.h"
#include "exchange/unicode_text.h"

namespace quillow {

namespace {

// Turns the raw bytes of an imported file into UTF-8 text with line feeds, or throws DeckRefused
// with the reason. The tests run in a fixed order: a UTF-16 mark, then NUL bytes, then a forced
// code page, then UTF-8 validity, and only bytes that fail the last are guessed to be in a Russian
// code page. Whichever branch supplies the text, it then passes the same line-end and blank
// checks.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

std::uint16_t unitAt(std::string_view bytes, std::size_t at, bool little) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  // The bytes 3C 04 read little-endian give 0x043C (м), as 04 3C do big-endian. The caller must
  // make sure that at + 1 is inside the bytes.
  return static_cast<std::uint16_t>(little ? first | second << 8 : first << 8 | second);
}

// UTF-16 code units after the mark, as UTF-8; refuses a cut or unpaired surrogate.
std::string utf8OfUtf16(std::string_view units, bool little) {
  if (units.size() % 2 != 0) throw DeckRefused("not valid UTF-16: it ends inside a character");
  std::string text;
  text.reserve(units.size());
  std::size_t line = 1;
  for (std::size_t at = 0; at < units.size(); at += 2) {
    char32_t code = unitAt(units, at, little);
    if (code >= 0xD800 && code <= 0xDBFF && at + 2 < units.size()) {
      const std::uint16_t low = unitAt(units, at + 2, little);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of two
        // skips the low half, which the loop would otherwise meet alone and refuse.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    // Still in the surrogate range means not joined above: a low half alone, or a high half at the
    // end or without a low one after it.
    if (code >= 0xD800 && code <= 0xDFFF)
      throw DeckRefused("not valid UTF-16 (line " + std::to_string(line) + ")");
    if (code == '\n') ++line;
    text += utf8Of(code);
  }
  return text;
}

// Whether NUL bytes stand at every other byte, as ASCII does in UTF-16.
bool looksLikeUtf16(std::string_view bytes) {
  std::size_t even = 0;
  std::size_t odd = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\0') ++(at % 2 == 0 ? even : odd);
  }
  const std::size_t nuls = even + odd;
  // Nine tenths of the NULs must share a parity: of 20, 18 at odd places pass and 17 do not. The
  // answer only picks the wording of a refusal.
  return nuls > 0 && (even * 10 >= nuls * 9 || odd * 10 >= nuls * 9);
}

// The bytes in the code page, or the refusal that names the line it has no character for.
std::string codePageTextOrRefusal(std::string_view bytes, TextEncoding codePage) {
  std::size_t badLine = 0;
  std::optional<std::string> text = codePageText(bytes, codePage, badLine);
  if (!text) {
    throw DeckRefused(std::string("not valid ") + encodingName(codePage) + " (line " +
                      std::to_string(badLine) + ")");
  }
  return std::move(*text);
}

}  // namespace

DeckText decodedDeckText(std::string_view bytes, std::optional<TextEncoding> forced) {
  DeckText read;
  std::string& text = read.text;
  const bool utf16 = bytes.starts_with(kUtf16LittleMark) || bytes.starts_with(kUtf16BigMark);
  // A mark outranks a forced UTF-8, but not a forced code page: then the bytes go on to the tests
  // below.
  if (utf16 && (!forced || *forced == TextEncoding::Utf8)) {
    text = utf8OfUtf16(bytes.substr(2), bytes.starts_with(kUtf16LittleMark));
  } else if (bytes.find('\0') != std::string_view::npos) {
    throw DeckRefused(looksLikeUtf16(bytes) ? "UTF-16 without a byte-order mark (save it as UTF-8)"
                                            : "it holds NUL bytes, so it is no text file");
  } else if (forced && *forced != TextEncoding::Utf8) {
    text = codePageTextOrRefusal(bytes, *forced);
    read.codePage = forced;
  } else if (const std::size_t line = firstInvalidUtf8Line(bytes)) {
    // A forced encoding that gets this far is UTF-8, so no code page is tried in its place.
    const std::optional<TextEncoding> codePage = forced ? std::nullopt : russianCodePageOf(bytes);
    if (!codePage) {
      throw DeckRefused(
          "not valid UTF-8 (line " + std::to_string(line) + ")" +
          (forced ? std::string() : std::string(", nor Russian in Windows-1251, KOI8-R or CP866")));
    }
    text = codePageTextOrRefusal(bytes, *codePage);
    read.codePage = codePage;
  } else {
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    text = std::string(bytes);
  }
  // An old Mac ends its lines with a carriage return alone.
  if (text.find('\r') != std::string::npos && text.find('\n') == std::string::npos)
    std::replace(text.begin(), text.end(), '\r', '\n');
  // Tested after decoding, so a file holding nothing but a byte-order mark counts as empty.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw DeckRefused(text.empty() ? "the file is empty" : "the file holds only blanks");
  }
  return read;
}

std::string deckTextOf(std::string_view bytes) { return decodedDeckText(bytes).text; }

}  // namespace quillow
