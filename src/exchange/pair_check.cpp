// The checks of an imported pair against what the entry fields take.
#include "exchange/pair_check.h"

#include <optional>

#include "console/key_press.h"
#include "cyrillic/expression_field.h"
#include "cyrillic/russian_keys.h"
#include "exchange/character_names.h"
#include "exchange/cyrillic_text.h"
#include "exchange/unicode_text.h"

namespace quillow {

namespace {

// Turns an imported English and Russian text into the bytes a word list stores, or into the first
// reason it cannot. checkPair runs storeField on the English side and then, if that passed, on the
// Russian side; storeField settles blanks, emptiness and sound references before the character
// loops, and measures the length last, on the stored bytes. An empty Refusal means success
// throughout. fieldHolds asks the same question of one field, and the two text functions put a
// refusal into words.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isLatinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

using Refusal = std::optional<PairRefusal>;

// Appends the stored English text to `stored`, or says why the text is refused.
Refusal storeEnglish(std::string_view text, std::string& stored) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = nextCodePoint(text, at);
    const std::string character(text.substr(start, at - start));
    if (c == ',') return PairRefusal{PairField::English, RefusalReason::Comma, character};
    // The 0x80 test must come first: it keeps the cast to one byte from turning a wider character
    // into some unrelated ASCII key.
    if (c >= 0x80 || !isEnglishFieldKey(KeyPress::character(static_cast<std::uint8_t>(c)))) {
      return PairRefusal{PairField::English, RefusalReason::OtherCharacter,
                         characterName(character)};
    }
  }
  stored = std::string(text);
  return std::nullopt;
}

// Appends the stored Russian text (letter codes and look-alikes) to `stored`, or says why not.
Refusal storeRussian(std::string_view text, std::string& stored) {
  // Appends as it goes, so `stored` must come in empty, and after a refusal it may hold the
  // letters before the refused one.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = nextCodePoint(text, at);
    const std::string character(text.substr(start, at - start));
    if (const auto letter = storedRussianLetter(c)) {
      stored += static_cast<char>(*letter);
      continue;
    }
    // Comma and Latin letters are taken out before the key lookup below, so they get their own
    // reasons whatever their keys type in Russian.
    if (c == ',') return PairRefusal{PairField::Russian, RefusalReason::Comma, character};
    if (isLatinLetter(c))
      return PairRefusal{PairField::Russian, RefusalReason::LatinLetter, character};
    if (c >= 0x20 && c < 0x7F) {
      const auto byte = static_cast<std::uint8_t>(c);
      const RussianKeyResult typed = classifyRussianKey(KeyPress::character(byte));
      // A mark is stored only when its key types that very mark. For "-" the key gives ю instead,
      // so the refusal's detail reads "- (its key types ю)"; a key that is ignored falls through
      // to OtherCharacter.
      if (typed.kind == RussianKeyResult::Kind::Plain && typed.byte == byte) {
        stored += static_cast<char>(byte);
        continue;
      }
      if (typed.kind != RussianKeyResult::Kind::Ignored) {
        const std::string letter(1, static_cast<char>(typed.byte));
        return PairRefusal{
            PairField::Russian, RefusalReason::KeyTypesLetter,
            character + " (its key types " + russianAsUnicode(letter).value_or("") + ")"};
      }
    }
    return PairRefusal{PairField::Russian, RefusalReason::OtherCharacter, characterName(character)};
  }
  return std::nullopt;
}

// Checks one side: blanks trimmed unless kept, not empty, stored, at most kMaxExpressionLength
// bytes.
Refusal storeField(PairField field, std::string_view text, BlankEnds ends, std::string& stored) {
  if (ends == BlankEnds::Trim) text = withoutEndBlanks(text);
  // With BlankEnds::Keep a text of blanks alone is not empty here and goes on to the character
  // checks.
  if (text.empty()) return PairRefusal{field, RefusalReason::Empty, ""};
  // A flash card's sound is named as such, not by the first of its letters a field refuses.
  if (const std::string_view sound = soundReferenceIn(text); !sound.empty()) {
    return PairRefusal{field, RefusalReason::OtherCharacter,
                       "the sound reference " + std::string(sound)};
  }
  Refusal refusal =
      field == PairField::English ? storeEnglish(text, stored) : storeRussian(text, stored);
  if (refusal) return refusal;
  // Counted after conversion because a Russian letter is two bytes in UTF-8 but one when stored:
  // "дом" comes in as six bytes and counts as three. Exactly kMaxExpressionLength bytes still
  // pass.
  if (stored.size() > static_cast<std::size_t>(kMaxExpressionLength)) {
    return PairRefusal{field, RefusalReason::TooLong, std::to_string(stored.size())};
  }
  return std::nullopt;
}

}  // namespace

// The result is a view into the caller's characters, so it lives only as long as they do. Text of
// blanks alone gives an empty view; a no-break space is not a blank here and stays.
std::string_view withoutEndBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool fieldHolds(PairField field, std::string_view text) {
  std::string stored;
  return !storeField(field, text, BlankEnds::Trim, stored).has_value();
}

const char* refusalReasonName(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::Empty:
      return "empty";
    case RefusalReason::TooLong:
      return "too long";
    case RefusalReason::Comma:
      return "comma";
    case RefusalReason::KeyTypesLetter:
      return "untypeable mark";
    case RefusalReason::LatinLetter:
      return "Latin letter in Russian";
    case RefusalReason::OtherCharacter:
      return "other character";
    case RefusalReason::MissingColumn:
      return "missing column";
  }
  return "";
}

// Each text is a predicate without its subject, so the caller puts the field's name in front. What
// `detail` holds depends on the reason: a byte count for TooLong, the offending character for the
// others that print it.
std::string refusalText(const PairRefusal& refusal) {
  switch (refusal.reason) {
    case RefusalReason::Empty:
      return "is empty";
    case RefusalReason::TooLong:
      return "is " + refusal.detail + " bytes once stored, more than " + maxExpressionLengthText();
    case RefusalReason::Comma:
      return "holds a comma, which would end the field in the list";
    case RefusalReason::KeyTypesLetter:
      return "holds " + refusal.detail + ", which cannot be typed in Russian";
    case RefusalReason::LatinLetter:
      return "holds the Latin letter " + refusal.detail + "; Russian takes Cyrillic letters";
    case RefusalReason::OtherCharacter:
      return "holds " + refusal.detail + ", which the field does not take";
    case RefusalReason::MissingColumn:
      return "is missing from the row";
  }
  return "";
}

PairCheck checkPair(std::string_view english, std::string_view russian, BlankEnds ends) {
  PairCheck check;
  Refusal refusal = storeField(PairField::English, english, ends, check.pair.english);
  if (!refusal) refusal = storeField(PairField::Russian, russian, ends, check.pair.russian);
  if (refusal) {
    check.refusal = *refusal;
    // The English side may already be stored when the Russian one is refused, as with "house" and
    // "dom", so the pair is emptied to keep half a pair from getting out.
    check.pair = {};
  } else {
    check.accepted = true;
  }
  return check;
}

}  // namespace quillow
