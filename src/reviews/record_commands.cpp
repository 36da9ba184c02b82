// The due and history commands over the review record.
#include "reviews/record_commands.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "console/errors.h"
#include "exchange/cyrillic_text.h"
#include "record/record_time.h"
#include "reviews/review_choice.h"
#include "schedule/schedule_names.h"
#include "wordlists/list_file_name.h"
#include "wordlists/list_size.h"

namespace quillow {

namespace {

// Prints the review record as tab-separated rows, cards through printDue and answers through
// printHistory, with helpers that check a list number and turn stored fields into text. Both
// printers pass on the record's notice first, stop before the header line if the record could not
// be read, and ask again after the visit, since a read may fail midway with rows already written.
// Rows go to `out` and messages to `report`, so the two can be kept apart.
std::string fourDecimals(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

std::string tsvField(const std::string& text) {
  std::string field;
  field.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // Without this case a stored backslash followed by the letter t would come out just like an
      // escaped tab; with it the two give \\t and \t.
      case '\\':
        field += "\\\\";
        break;
      case '\t':
        field += "\\t";
        break;
      case '\n':
        field += "\\n";
        break;
      case '\r':
        field += "\\r";
        break;
      default:
        field += c;
    }
  }
  return field;
}

ListChoice recordListChoice(const std::optional<std::string>& numberText,
                            const std::string& command, std::ostream& report) {
  // An empty list here means all lists, but beside `refused` it means nothing usable, so a caller
  // has to test `refused` before it reads `list`.
  if (!numberText) return {};
  if (refusedListNumber(*numberText, ListNumberUse::Plain, command, report))
    return {std::nullopt, true};
  return {std::stoi(*numberText), false};
}

bool refusedTwoFiles(Console& console, std::optional<int> list, std::ostream& report) {
  std::map<int, std::vector<std::string>> files;
  try {
    for (const std::string& name : console.files().FileNames()) {
      const std::optional<std::string> text = listNumberTextOf(name);
      // One to three digits without a leading zero, which also keeps std::stoi from throwing: "12"
      // counts, while "012", "1234" and an empty text do not.
      const bool plain =
          text && !text->empty() && text->size() <= 3 && (*text)[0] != '0' &&
          std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
      const std::optional<int> number = plain ? std::optional<int>(std::stoi(*text)) : std::nullopt;
      if (number && (!list || *number == *list)) files[*number].push_back(name);
    }
  } catch (const ErrorRaised&) {
    return false;  // a folder that cannot be listed: each read says what it meets
  }
  // The map runs in rising list number and the first clash ends the loop: with lists 2 and 7 both
  // doubled, only list 2 is told.
  for (auto& [number, names] : files) {
    if (names.size() < 2) continue;
    // Sorted so that the line reads the same whatever order the folder gave the names in.
    std::sort(names.begin(), names.end());
    report << "quillow: " << names.size() << " files stand for list " << number << " (";
    for (std::size_t k = 0; k < names.size(); ++k) report << (k == 0 ? "" : ", ") << names[k];
    report << "); rename or remove all but one.\n";
    return true;
  }
  return false;
}

const char* directionName(CardDirection direction) {
  return direction == CardDirection::EnglishToRussian ? "en-ru" : "ru-en";
}

std::string russianText(const std::string& stored) {
  // The whole text is tried first. If that fails, each byte is converted by itself, so a byte
  // without a character costs only its own place and not the whole field.
  if (auto whole = russianAsUnicode(stored)) return *whole;
  std::string text;
  for (char byte : stored) text += russianAsUnicode(std::string(1, byte)).value_or("\xEF\xBF\xBD");
  return text;
}

void reportRecordNotice(const ReviewRecord& record, std::ostream& report) {
  if (!record.notice().empty()) report << record.notice() << "\n";
}

CommandStatus recordReadStatus(const ReviewRecord& record, std::ostream& report) {
  if (!record.readFailed()) return CommandStatus::Done;
  report << record.problem() << "\n";
  return CommandStatus::FileError;
}

CommandStatus printDue(ReviewRecord& record, ListPairs& lists, std::optional<int> list, bool all,
                       std::int64_t now, std::ostream& out, std::ostream& report) {
  reportRecordNotice(record, report);
  if (record.readFailed()) return recordReadStatus(record, report);
  out << "due\tlist\tdirection\tenglish\trussian\tstate\tstability\tdifficulty\tcard\n";
  record.visitCards(now, all, list, [&](const CardEntry& card) {
    // The record selects by time and list only, so the pair is looked up here. Returning true
    // passes over this card; false would end the visit and lose the rest.
    if (!lists.holds(card.key)) return true;
    out << isoUtc(card.schedule.due) << '\t' << card.key.list << '\t'
        << directionName(card.key.direction) << '\t' << tsvField(card.key.english) << '\t'
        << tsvField(russianText(card.key.russian)) << '\t' << phaseName(card.schedule.phase) << '\t'
        << fourDecimals(card.schedule.stability) << '\t' << fourDecimals(card.schedule.difficulty)
        << '\t' << card.id << '\n';
    return true;
  });
  return recordReadStatus(record, report);
}

CommandStatus printHistory(ReviewRecord& record, std::optional<int> list, std::ostream& out,
                           std::ostream& report) {
  reportRecordNotice(record, report);
  if (record.readFailed()) return recordReadStatus(record, report);
  out << "time\tlist\tdirection\tenglish\trussian\ttest\tanswer\trating\tcard\n";
  // No test against the lists here, unlike printDue: an answer stays in the history after its pair
  // has left the list.
  record.visitAnswers(list, [&out](const AnswerEntry& answer) {
    out << isoUtc(answer.time) << '\t' << answer.card.list << '\t'
        << directionName(answer.card.direction) << '\t' << tsvField(answer.card.english) << '\t'
        << tsvField(russianText(answer.card.russian)) << '\t'
        << (answer.test == AnswerTest::Choice ? "choice" : "typed") << '\t'
        << (answer.right ? "right" : "wrong") << '\t' << ratingName(answer.rating) << '\t'
        << answer.cardId << '\n';
    return true;
  });
  return recordReadStatus(record, report);
}

}  // namespace quillow
