// Naming characters for the reports: the invisible ones by code and name, letters by script.
#include "exchange/character_names.h"

#include <utf8proc.h>

#include <cstdio>

#include "exchange/unicode_text.h"

namespace quillow {

namespace {

// Turns one UTF-8 character into the words a report uses for it, trying the most exact name first.
// characterName decodes the code point, searches the two constant tables, then asks utf8proc for
// the general category and last tests two script ranges; what none of these catches is shown in
// quotes. The order matters, since several characters would match a later, vaguer step as well.
// soundReferenceIn stands apart: it finds a sound tag in a text and hands back a view of it, with
// no copy made.
struct NamedCharacter {
  char32_t code;
  const char* name;
};

// The characters that show as a blank or as nothing, by their Unicode names.
constexpr NamedCharacter kInvisibleNames[] = {{0x00A0, "NO-BREAK SPACE"},
                                              {0x00AD, "SOFT HYPHEN"},
                                              {0x034F, "COMBINING GRAPHEME JOINER"},
                                              {0x061C, "ARABIC LETTER MARK"},
                                              {0x1680, "OGHAM SPACE MARK"},
                                              {0x180E, "MONGOLIAN VOWEL SEPARATOR"},
                                              {0x2000, "EN QUAD"},
                                              {0x2001, "EM QUAD"},
                                              {0x2002, "EN SPACE"},
                                              {0x2003, "EM SPACE"},
                                              {0x2004, "THREE-PER-EM SPACE"},
                                              {0x2005, "FOUR-PER-EM SPACE"},
                                              {0x2006, "SIX-PER-EM SPACE"},
                                              {0x2007, "FIGURE SPACE"},
                                              {0x2008, "PUNCTUATION SPACE"},
                                              {0x2009, "THIN SPACE"},
                                              {0x200A, "HAIR SPACE"},
                                              {0x200B, "ZERO WIDTH SPACE"},
                                              {0x200C, "ZERO WIDTH NON-JOINER"},
                                              {0x200D, "ZERO WIDTH JOINER"},
                                              {0x200E, "LEFT-TO-RIGHT MARK"},
                                              {0x200F, "RIGHT-TO-LEFT MARK"},
                                              {0x2028, "LINE SEPARATOR"},
                                              {0x2029, "PARAGRAPH SEPARATOR"},
                                              {0x202A, "LEFT-TO-RIGHT EMBEDDING"},
                                              {0x202B, "RIGHT-TO-LEFT EMBEDDING"},
                                              {0x202C, "POP DIRECTIONAL FORMATTING"},
                                              {0x202D, "LEFT-TO-RIGHT OVERRIDE"},
                                              {0x202E, "RIGHT-TO-LEFT OVERRIDE"},
                                              {0x202F, "NARROW NO-BREAK SPACE"},
                                              {0x205F, "MEDIUM MATHEMATICAL SPACE"},
                                              {0x2060, "WORD JOINER"},
                                              {0x3000, "IDEOGRAPHIC SPACE"},
                                              {0xFEFF, "ZERO WIDTH NO-BREAK SPACE"},
                                              {0xFFFC, "OBJECT REPLACEMENT CHARACTER"},
                                              {0xFFFD, "REPLACEMENT CHARACTER"}};

// The controls a field most often holds by mistake, named in words alone. Kept whole in a
// table: a name built in place can be stored cut in pieces in the program.
constexpr NamedCharacter kControlNames[] = {
    {'\n', "a line break"}, {'\r', "a carriage return"}, {'\t', "a tab"}};

// Pads to at least four hex digits and lets longer codes grow: 0xAD gives "U+00AD", 0x1F600 gives
// "U+1F600". Even eight digits need only 11 bytes with the closing NUL, so the buffer of 16 cannot
// cut the text.
std::string codeText(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

std::string characterName(std::string_view character) {
  std::size_t at = 0;
  // An empty view is not decoded but taken as code 0, which ends as "U+0000, a control character".
  // Only the first code point is classified, so the caller has to pass exactly one.
  const char32_t code = character.empty() ? 0 : nextCodePoint(character, at);
  // Must come before the category test: a line break, a carriage return and a tab are control
  // characters too and would otherwise be reported by number.
  for (const NamedCharacter& named : kControlNames) {
    if (named.code == code) return named.name;
  }
  // Also ahead of the categories, which would say less or mislead: U+034F counts as a combining
  // mark, and U+FFFC as a symbol that would be printed in quotes.
  for (const NamedCharacter& named : kInvisibleNames) {
    if (named.code == code) return codeText(code) + " " + named.name;
  }
  // Whatever would print as nothing, or would attach itself to the quote mark before it, is given
  // by number. A plain space lands here too, as "U+0020, a character that cannot be seen".
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(code))) {
    case UTF8PROC_CATEGORY_CC:
      return codeText(code) + ", a control character";
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return codeText(code) + ", a character that cannot be seen";
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
      return codeText(code) + ", a combining mark";
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CS:
      return codeText(code) + ", a character with no picture";
    default:
      break;
  }
  const std::string text(character);
  // The script is spelled out because many of these letters look just like Latin ones, and quotes
  // alone would not show the difference. Combining marks inside the two ranges, such as U+0483,
  // have already returned above.
  if (code >= 0x0400 && code <= 0x052F) return "the Cyrillic letter " + text;
  if (code >= 0x0370 && code <= 0x03FF) return "the Greek letter " + text;
  return "\"" + text + "\"";
}

// Takes the first reference only. The result points into `text`, so it is good only as long as the
// characters behind `text` are.
std::string_view soundReferenceIn(std::string_view text) {
  const std::size_t start = text.find("[sound:");
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find(']', start);
  // The closing bracket is included: in "x[sound:a.mp3]y" start is 1 and end is 13, so 13
  // characters are taken. With no bracket the reference runs to the end of the text.
  return text.substr(start,
                     end == std::string_view::npos ? std::string_view::npos : end - start + 1);
}

}  // namespace quillow
