// The review record's commands: the due cards and the history, tab-separated UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "exchange/list_commands.h"
#include "record/review_record.h"
#include "reviews/review_choice.h"

namespace quillow {

// The list a record command was given: nothing for all lists; a usage error (reported) for a
// text that is no plain list number (refusedListNumber).
struct ListChoice {
  std::optional<int> list;
  bool refused = false;
};
ListChoice recordListChoice(const std::optional<std::string>& numberText,
                            const std::string& command, std::ostream& report);
// Whether two or more files (RUSS2.DAT and russ2.dat) stand for `list`, or for any list when
// none is given: the one line that says so is on `report`, as `lists` and `export` refuse them,
// so that no command reads one of them as the list.
bool refusedTwoFiles(Console& console, std::optional<int> list, std::ostream& report);

// "en-ru" or "ru-en".
const char* directionName(CardDirection direction);
// A stored Russian field as Cyrillic, a byte without one as U+FFFD.
std::string russianText(const std::string& stored);

// A field of a tab-separated line: a backslash, a tab, a line feed and a carriage return as
// \\, \t, \n and \r, so that a line is one record and a tab ends a field.
std::string tsvField(const std::string& text);

// due: the live cards due at `now` (every live card with `all`) of `list` or of all, by due
// time; a card whose pair `lists` no longer holds is left out.
CommandStatus printDue(ReviewRecord& record, ListPairs& lists, std::optional<int> list, bool all,
                       std::int64_t now, std::ostream& out, std::ostream& report);
// history: every answer in the order given, each with its card's id.
CommandStatus printHistory(ReviewRecord& record, std::optional<int> list, std::ostream& out,
                           std::ostream& report);
// What a command says first of the record: a damaged one set aside; and the status a record
// that could not be read gives.
void reportRecordNotice(const ReviewRecord& record, std::ostream& report);
CommandStatus recordReadStatus(const ReviewRecord& record, std::ostream& report);

}  // namespace quillow
