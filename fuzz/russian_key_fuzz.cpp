// Fuzzes the Russian key layout with every one- and two-byte press against the letter table.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "cyrillic/russian_keys.h"
#include "fuzz_check.h"

using namespace quillow;

namespace {

using Kind = RussianKeyResult::Kind;

// The letter table by key code: the rows that are looked up (everything but m, Y, @ and =).
const std::map<int, RussianKeyResult>& tableByKeyCode() {
  static const std::map<int, RussianKeyResult> table = [] {
    std::map<int, RussianKeyResult> rows;
    const int shiftF[] = {84, 85, 86, 87, 88, 89, 90, 91, 92};  // Shift+F1..F9: Б Г Д Ё Ж З И Й Л
    const int shiftFLetters[] = {128, 131, 133, 135, 137, 139, 141, 143, 146};
    const int f[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68};  // F1..F10: б г д ё ж з и й л н
    const int fLetters[] = {129, 132, 134, 136, 138, 140, 142, 144, 147, 149};
    for (int i = 0; i < 9; ++i) rows[shiftF[i]] = RussianKeyResult::Letter(shiftFLetters[i]);
    for (int i = 0; i < 10; ++i) rows[f[i]] = RussianKeyResult::Letter(fLetters[i]);
    // The number row and its shifted characters.
    const std::string_view number = "1234567890-";  // п ф ц ч ш щ ъ ы ь э ю
    const int numberLetters[] = {151, 155, 157, 159, 161, 163, 165, 167, 168, 170, 172};
    for (std::size_t i = 0; i < number.size(); ++i) {
      rows[number[i]] = RussianKeyResult::Letter(numberLetters[i]);
    }
    const std::string_view shifted = "!#$%^&*)_+";  // П Ц Ч Ш Щ Ъ Ы Э Ю Я
    const int shiftedLetters[] = {150, 156, 158, 160, 162, 164, 166, 169, 171, 173};
    for (std::size_t i = 0; i < shifted.size(); ++i) {
      rows[shifted[i]] = RussianKeyResult::Letter(shiftedLetters[i]);
    }
    rows['b'] = RussianKeyResult::Letter(130);
    rows['k'] = RussianKeyResult::Letter(145);
    rows['t'] = RussianKeyResult::Letter(152);
    rows[93] = RussianKeyResult::Plain('H');   // Shift+F10: Н as the Latin H
    rows['('] = RussianKeyResult::Plain('b');  // Ь as the Latin b
    return rows;
  }();
  return table;
}

RussianKeyResult tableResult(int keyCode) {
  auto it = tableByKeyCode().find(keyCode);
  return it == tableByKeyCode().end() ? RussianKeyResult::Ignored() : it->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 2) return 0;
  const KeyPress key{std::string(reinterpret_cast<const char*>(data), size)};
  const RussianKeyResult result = classifyRussianKey(key);

  // The byte fits the kind.
  switch (result.kind) {
    case Kind::Letter:
      FUZZ_CHECK(result.byte >= 128 && result.byte <= 174);
      break;
    case Kind::Plain:
      FUZZ_CHECK(result.byte >= 0x20 && result.byte <= 0x7E);
      break;
    case Kind::Ignored:
      FUZZ_CHECK(result.byte == 0);
      break;
  }
  // The same press always gives the same result.
  FUZZ_CHECK(classifyRussianKey(key) == result);

  const int first = data[0];
  const int code = data[size - 1];
  if (size == 2 && first == 0) {
    // An extended key is exactly its row of the letter table, or ignored.
    FUZZ_CHECK(result == tableResult(code));
    return 0;
  }
  if (first >= 1 && first <= 32 && !(size == 1 && first == ' ')) {
    FUZZ_CHECK(result.kind == Kind::Ignored);  // control characters
    return 0;
  }
  if (first == 127) {
    FUZZ_CHECK(result.kind == Kind::Ignored);
    return 0;
  }
  if (size == 1) {
    const char c = static_cast<char>(first);
    const std::string_view lookAlike = " .;'?ABCEKMOPTXacepoxy";
    const std::map<char, int> ownRows = {{'@', 154}, {'m', 148}, {'=', 174}, {'Y', 153}};
    if (lookAlike.find(c) != std::string_view::npos) {
      FUZZ_CHECK(result == RussianKeyResult::Plain(data[0]));
    } else if (ownRows.count(c) != 0) {
      FUZZ_CHECK(result == RussianKeyResult::Letter(ownRows.at(c)));
    } else if (std::string_view("[\\/:<>]}{|`~,QWRUISDFGHJLZVNqwruisdfghjlzvn").find(c) !=
               std::string_view::npos) {
      FUZZ_CHECK(result.kind == Kind::Ignored);  // refused characters
    } else {
      FUZZ_CHECK(result == tableResult(code));  // b k t, the number row, the rest by code
    }
    return 0;
  }
  // Any other two-byte press is looked up by its last byte.
  FUZZ_CHECK(result == tableResult(code));
  return 0;
}
