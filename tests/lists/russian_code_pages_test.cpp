// The three Russian code pages read through the host's iconv: every letter at its place in the
// code page's table, and the line of a byte the code page has no character for.
#include "exchange/russian_code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace quillow {
namespace {

// The capitals, then the small letters, in alphabetical order with Ё and ё last.
constexpr const char* kAlphabet =
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё";

std::string byteRun(int first, int last) {
  std::string bytes;
  for (int b = first; b <= last; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(RussianCodePages, EveryLetterReadsAtItsPlaceInTheTable) {
  // KOI8-R orders its letters by the Latin letters they sound like.
  const std::string koi8Small =
      "\xC1\xC2\xD7\xC7\xC4\xC5\xD6\xDA\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0"
      "\xD2\xD3\xD4\xD5\xC6\xC8\xC3\xDE\xDB\xDD\xDF\xD9\xD8\xDC\xC0\xD1";
  std::string koi8Capitals = koi8Small;
  for (char& b : koi8Capitals) b = static_cast<char>(b + 0x20);
  const struct {
    TextEncoding codePage;
    std::string bytes;
  } cases[] = {
      {TextEncoding::Windows1251, byteRun(0xC0, 0xFF) + "\xA8\xB8"},
      {TextEncoding::Koi8R, koi8Capitals + koi8Small + "\xB3\xA3"},
      {TextEncoding::Cp866, byteRun(0x80, 0xAF) + byteRun(0xE0, 0xF1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(encodingName(c.codePage));
    std::size_t badLine = 99;
    const std::string bytes = "yes\t" + c.bytes + "\n";
    EXPECT_EQ(codePageText(bytes, c.codePage, badLine), std::string("yes\t") + kAlphabet + "\n");
    EXPECT_EQ(badLine, 0u);
    EXPECT_EQ(russianCodePageOf(bytes), c.codePage);
  }
}

TEST(RussianCodePages, AByteWithoutACharacterIsRefusedAtItsLine) {
  // 0x98 is the one byte Windows-1251 leaves empty; KOI8-R and CP866 fill all 256.
  std::size_t badLine = 0;
  EXPECT_EQ(codePageText("yes\t\xE4\xE0\nno\t\xED\xE5\xF2\nx\t\x98\n", TextEncoding::Windows1251,
                         badLine),
            std::nullopt);
  EXPECT_EQ(badLine, 3u);
  for (const TextEncoding codePage : {TextEncoding::Koi8R, TextEncoding::Cp866}) {
    SCOPED_TRACE(encodingName(codePage));
    const std::optional<std::string> every = codePageText(byteRun(0, 0xFF), codePage, badLine);
    ASSERT_TRUE(every.has_value());
    EXPECT_EQ(badLine, 0u);
  }
}

}  // namespace
}  // namespace quillow
