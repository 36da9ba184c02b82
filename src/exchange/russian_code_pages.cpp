// Telling Windows-1251, KOI8-R and CP866 apart by how Russian their letters read, through iconv.
#include "exchange/russian_code_pages.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "console/utf8_codec.h"

namespace quillow {

namespace {

constexpr TextEncoding kCodePages[] = {TextEncoding::Windows1251, TextEncoding::Koi8R,
                                       TextEncoding::Cp866};

const char* iconvName(TextEncoding codePage) {
  switch (codePage) {
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Windows1251:
      return "CP1251";
    case TextEncoding::Koi8R:
      return "KOI8-R";
    case TextEncoding::Cp866:
      // Not "IBM866": the web build's iconv knows the code page by this name alone (with the
      // desktop's table, byte for byte).
      return "CP866";
  }
  return "UTF-8";
}

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

bool isAsciiLetter(char32_t code) { return (code | 0x20) >= 'a' && (code | 0x20) <= 'z'; }

bool isRussianLetter(char32_t code) {
  return (code >= 0x0410 && code <= 0x044F) || code == 0x0401 || code == 0x0451;
}

// The punctuation Russian text in these code pages holds: no-break space, guillemets, dashes,
// quotes, the ellipsis, the degree and the numero sign.
bool isRussianPunctuation(char32_t code) {
  switch (code) {
    case 0x00A0:
    case 0x00AB:
    case 0x00BB:
    case 0x00B0:
    case 0x2013:
    case 0x2014:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2026:
    case 0x2116:
      return true;
    default:
      return false;
  }
}

// How often each lower-case letter а to я stands in Russian text, in letters per thousand.
constexpr int kLetterFrequency[32] = {80, 16, 45, 17,  30, 85, 9,  16, 74, 12, 35,
                                      44, 32, 67, 110, 28, 47, 55, 63, 26, 3,  10,
                                      5,  14, 7,  4,   1,  19, 17, 3,  6,  20};

// How usual the text's letters are for Russian, or -1 when it does not read as Russian.
std::int64_t russianScore(std::string_view text) {
  const std::u32string codes = codePointsOf(text);
  std::int64_t score = 0;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    const char32_t code = codes[k];
    if (code < 0x80) continue;
    if (!isRussianLetter(code)) {
      if (!isRussianPunctuation(code)) return -1;
      continue;
    }
    const bool latinBeside = (k > 0 && isAsciiLetter(codes[k - 1])) ||
                             (k + 1 < codes.size() && isAsciiLetter(codes[k + 1]));
    if (latinBeside) return -1;
    const bool upper = code < 0x0430 || code == 0x0401;
    const char32_t lower = code == 0x0401 ? 0x0451 : upper ? code + 0x20 : code;
    const int frequency = lower == 0x0451 ? 1 : kLetterFrequency[lower - 0x0430];
    // Capitals begin words; most letters of a word list are small.
    score += upper ? frequency / 8 + 1 : frequency * 4 + 1;
  }
  return score;
}

}  // namespace

const char* encodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Windows1251:
      return "Windows-1251";
    case TextEncoding::Koi8R:
      return "KOI8-R";
    case TextEncoding::Cp866:
      return "CP866";
  }
  return "UTF-8";
}

std::optional<TextEncoding> encodingOfName(std::string_view name) {
  const std::string lower = lowerAscii(name);
  if (lower == "utf-8" || lower == "utf8") return TextEncoding::Utf8;
  if (lower == "windows-1251" || lower == "cp1251") return TextEncoding::Windows1251;
  if (lower == "koi8-r" || lower == "koi8r") return TextEncoding::Koi8R;
  if (lower == "cp866" || lower == "ibm866") return TextEncoding::Cp866;
  return std::nullopt;
}

const char* encodingNamesText() { return "utf-8, windows-1251, koi8-r or cp866"; }

std::optional<std::string> codePageText(std::string_view bytes, TextEncoding codePage,
                                        std::size_t& badLine) {
  badLine = 0;
  const iconv_t converter = ::iconv_open("UTF-8", iconvName(codePage));
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    badLine = 1;
    return std::nullopt;
  }
  // Every character of these code pages is at most three bytes of UTF-8.
  std::string text(bytes.size() * 3, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = text.data();
  std::size_t outLeft = text.size();
  const std::size_t done = ::iconv(converter, &in, &inLeft, &out, &outLeft);
  ::iconv_close(converter);
  if (done == static_cast<std::size_t>(-1)) {
    const std::size_t at = static_cast<std::size_t>(in - bytes.data());
    badLine = 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + at, '\n'));
    return std::nullopt;
  }
  text.resize(text.size() - outLeft);
  return text;
}

std::optional<TextEncoding> russianCodePageOf(std::string_view bytes) {
  std::optional<TextEncoding> best;
  std::int64_t bestScore = 0;
  for (const TextEncoding codePage : kCodePages) {
    std::size_t badLine = 0;
    const std::optional<std::string> text = codePageText(bytes, codePage, badLine);
    if (!text) continue;
    const std::int64_t score = russianScore(*text);
    if (score > bestScore) {
      best = codePage;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace quillow
