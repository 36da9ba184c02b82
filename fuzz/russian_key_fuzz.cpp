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

// The rows of the layout that are looked up by key code, or by their one character alone.
const std::map<int, RussianKeyResult>& rowsMatching(LayoutKey::Match match) {
  static const auto rowsOf = [](LayoutKey::Match wanted) {
    std::map<int, RussianKeyResult> rows;
    for (const LayoutLetter& row : kRussianLayout) {
      if (row.key.match == wanted) rows[row.key.code] = russianKeyResultOf(row.letter);
    }
    return rows;
  };
  static const std::map<int, RussianKeyResult> byKeyCode = rowsOf(LayoutKey::Match::KeyCode);
  static const std::map<int, RussianKeyResult> byCharacter =
      rowsOf(LayoutKey::Match::OnlyCharacter);
  return match == LayoutKey::Match::KeyCode ? byKeyCode : byCharacter;
}

const std::map<int, RussianKeyResult>& tableByKeyCode() {
  return rowsMatching(LayoutKey::Match::KeyCode);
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
  if (first == keys::kCtrlBackspace) {
    FUZZ_CHECK(result.kind == Kind::Ignored);
    return 0;
  }
  if (size == 1) {
    const char c = static_cast<char>(first);
    const std::map<int, RussianKeyResult>& ownRows = rowsMatching(LayoutKey::Match::OnlyCharacter);
    if (kLookAlikeKeys.find(c) != std::string_view::npos) {
      FUZZ_CHECK(result == RussianKeyResult::Plain(data[0]));
    } else if (ownRows.count(first) != 0) {
      FUZZ_CHECK(result == ownRows.at(first));
    } else if (kRefusedKeys.find(c) != std::string_view::npos) {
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
