// Russian text in the old single-byte code pages: telling which one a file is in, and reading it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillow {

// The encodings an imported file may be in: UTF-8 (or UTF-16 with its mark), and the three
// code pages older Russian word lists come in.
enum class TextEncoding { Utf8, Windows1251, Koi8R, Cp866 };

// "UTF-8", "Windows-1251", "KOI8-R", "CP866".
const char* encodingName(TextEncoding encoding);

// The encoding of a name as --encoding takes it, in any letter case: utf-8 (utf8),
// windows-1251 (cp1251), koi8-r (koi8r), cp866 (ibm866); nothing for any other.
std::optional<TextEncoding> encodingOfName(std::string_view name);

// The names --encoding takes, for its help and its refusal: "utf-8, windows-1251, ...".
const char* encodingNamesText();

// The bytes read in the code page as UTF-8; nothing, and the line (from 1) of the first byte
// the code page has no character for. Not for Utf8.
std::optional<std::string> codePageText(std::string_view bytes, TextEncoding codePage,
                                        std::size_t& badLine);

// The code page in which bytes that are not UTF-8 read as Russian: every byte past ASCII a
// Russian letter or a punctuation mark Russian text uses, no word of Latin and Cyrillic
// letters together, and of the code pages that pass, the one whose letters are the most
// usual (lower case, by how often each letter stands in Russian). Nothing when none passes.
std::optional<TextEncoding> russianCodePageOf(std::string_view bytes);

}  // namespace quillow
