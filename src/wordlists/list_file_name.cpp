// The file name of a word list (see list_file_name.h).
#include "wordlists/list_file_name.h"

#include "console/file_services.h"

namespace quillow {

namespace {

// Builds a list's file name from its number text and takes such a name apart again, with letter
// case set aside when matching. Neither direction checks the number text; only testedListNumber
// judges it.
constexpr std::string_view kListNameStem = "Russ";
constexpr std::string_view kListNameExtension = ".DAT";

}  // namespace

std::string listFileName(std::string_view numberText, ListNameCase letterCase) {
  const std::string shown =
      std::string(kListNameStem) + std::string(numberText) + std::string(kListNameExtension);
  switch (letterCase) {
    case ListNameCase::Shown:
      return shown;
    case ListNameCase::AddingTo:
      return upperCase(std::string(kListNameStem)) + std::string(numberText) +
             std::string(kListNameExtension);
    case ListNameCase::Stored:
      return upperCase(shown);
  }
  return shown;
}

std::optional<std::string> listNumberTextOf(std::string_view fileName) {
  const std::size_t around = kListNameStem.size() + kListNameExtension.size();
  // Turning shorter names away first keeps the start and the end from overlapping and the
  // subtraction below from wrapping round. The bare "RUSS.DAT" passes and gives an empty text.
  if (fileName.size() < around) return std::nullopt;
  const std::string upper = upperCase(std::string(fileName));
  if (!upper.starts_with(upperCase(std::string(kListNameStem))) ||
      !upper.ends_with(upperCase(std::string(kListNameExtension)))) {
    return std::nullopt;
  }
  return std::string(fileName.substr(kListNameStem.size(), fileName.size() - around));
}

std::optional<int> testedListNumber(std::string_view numberText) {
  // Three digits at most and no leading zero keep the result within 1 to 999: "0" and "1000" give
  // nothing.
  if (numberText.empty() || numberText.size() > 3 || numberText[0] == '0') return std::nullopt;
  int number = 0;
  for (char c : numberText) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace quillow
