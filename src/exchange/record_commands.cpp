// The due and history commands over the review record.
#include "exchange/record_commands.h"

#include <cstdio>

#include "exchange/cyrillic_text.h"
#include "record/record_time.h"
#include "schedule/schedule_names.h"
#include "wordlists/list_size.h"

namespace quillow {

namespace {

std::string fourDecimals(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

ListChoice recordListChoice(const std::optional<std::string>& numberText, std::ostream& report) {
  if (!numberText) return {};
  const std::string& text = *numberText;
  const bool digits = !text.empty() && text.size() <= 3 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  const int number = digits ? std::stoi(text) : 0;
  if (number < 1) {
    report << "quillow: \"" << text << "\" is no list number (" << listNumbersText() << ").\n";
    return {std::nullopt, true};
  }
  return {number, false};
}

const char* directionName(CardDirection direction) {
  return direction == CardDirection::EnglishToRussian ? "en-ru" : "ru-en";
}

std::string russianText(const std::string& stored) {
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

CommandStatus printDue(ReviewRecord& record, std::optional<int> list, bool all, std::int64_t now,
                       std::ostream& out, std::ostream& report) {
  reportRecordNotice(record, report);
  if (record.readFailed()) return recordReadStatus(record, report);
  out << "due\tlist\tdirection\tenglish\trussian\tstate\tstability\tdifficulty\n";
  record.visitCards(now, all, list, [&out](const CardEntry& card) {
    out << isoUtc(card.schedule.due) << '\t' << card.key.list << '\t'
        << directionName(card.key.direction) << '\t' << card.key.english << '\t'
        << russianText(card.key.russian) << '\t' << phaseName(card.schedule.phase) << '\t'
        << fourDecimals(card.schedule.stability) << '\t' << fourDecimals(card.schedule.difficulty)
        << '\n';
    return true;
  });
  return recordReadStatus(record, report);
}

CommandStatus printHistory(ReviewRecord& record, std::optional<int> list, std::ostream& out,
                           std::ostream& report) {
  reportRecordNotice(record, report);
  if (record.readFailed()) return recordReadStatus(record, report);
  out << "time\tlist\tdirection\tenglish\trussian\ttest\tanswer\trating\n";
  for (const AnswerEntry& answer : record.answers(list)) {
    out << isoUtc(answer.time) << '\t' << answer.card.list << '\t'
        << directionName(answer.card.direction) << '\t' << answer.card.english << '\t'
        << russianText(answer.card.russian) << '\t'
        << (answer.test == AnswerTest::Choice ? "choice" : "typed") << '\t'
        << (answer.right ? "right" : "wrong") << '\t' << ratingName(answer.rating) << '\n';
  }
  return recordReadStatus(record, report);
}

}  // namespace quillow
