// The due and history commands over the review record.
#include "exchange/record_commands.h"

#include <cstdio>

#include "exchange/cyrillic_text.h"
#include "exchange/review_choice.h"
#include "record/record_time.h"
#include "schedule/schedule_names.h"
#include "wordlists/list_size.h"

namespace quillow {

namespace {

// Prints the review record as tab-separated tables, one of due cards and one of past answers, and
// reads the list number that narrows them. Both printers work alike: the record's notice goes to
// `report`, a header line to `out`, then one row per visited entry, and last the record's state
// becomes the command's status. Rows and header are written apart, so a column added or moved in
// one must change in the other.
std::string fourDecimals(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

// Keeps a field within its column and line. The backslash is doubled so that the escapes can be
// undone: a tab becomes a backslash and t, while a stored backslash before a t becomes two
// backslashes and t.
std::string tsvField(const std::string& text) {
  std::string field;
  field.reserve(text.size());
  for (char c : text) {
    switch (c) {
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

ListChoice recordListChoice(const std::optional<std::string>& numberText, std::ostream& report) {
  if (!numberText) return {};
  const std::string& text = *numberText;
  // Three digits at most keep std::stoi within range, and the digit test keeps out signs and
  // spaces. "007" gives 7; "0", "1000" and an empty text end in the refusal below.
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
  // The whole text is tried first; if that fails, each byte is converted alone, and one without a
  // character becomes U+FFFD, so a single bad byte does not lose the rest of the row.
  if (auto whole = russianAsUnicode(stored)) return *whole;
  std::string text;
  for (char byte : stored) text += russianAsUnicode(std::string(1, byte)).value_or("\xEF\xBF\xBD");
  return text;
}

void reportRecordNotice(const ReviewRecord& record, std::ostream& report) {
  if (!record.notice().empty()) report << record.notice() << "\n";
}

CommandStatus recordReadStatus(const ReviewRecord& record, std::ostream& report) {
  // A record that is not open but names no problem counts as Done, leaving a table with just its
  // header.
  if (record.isOpen() || record.problem().empty()) return CommandStatus::Done;
  report << record.problem() << "\n";
  return CommandStatus::FileError;
}

CommandStatus printDue(ReviewRecord& record, ListPairs& lists, std::optional<int> list, bool all,
                       std::int64_t now, std::ostream& out, std::ostream& report) {
  reportRecordNotice(record, report);
  out << "due\tlist\tdirection\tenglish\trussian\tstate\tstability\tdifficulty\tcard\n";
  record.visitCards(now, all, list, [&](const CardEntry& card) {
    // A card whose pair has left its list is passed over, even when `all` is set.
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
  out << "time\tlist\tdirection\tenglish\trussian\ttest\tanswer\trating\tcard\n";
  // Unlike the due table, answers are not checked against the lists, so those for pairs removed
  // since are still printed.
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
