// The review record's commands (due, history, progress) and the choice of a review's cards.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "app/startup.h"
#include "record/record_clock.h"

namespace quillow {

// The review record's clock: the host's, or from QUILLOW_NOW (ISO 8601 UTC) for repeatable runs.
RecordClock recordClock();

// Runs the due, history or progress command of `line` in the lists folder `folder`, under the
// folder's shared lock, and returns the exit status.
int runRecordCommand(const CommandLine& line, const std::string& folder);

// The program's run request in `folder`; for the review command its due cards, chosen before
// any display opens. Nothing, with the status to end with in `status`, when there is nothing to
// review (a line says when the next card is due) or the record or the folder cannot be read.
std::optional<RunRequest> programRunRequest(const CommandLine& line, const std::string& folder,
                                            int& status);

// On leaving a review that left due pairs out: how many pairs of its lists are still due.
void reportDueLeft(const CommandLine& line, const std::string& folder, const RunRequest& request,
                   std::ostream& out);

}  // namespace quillow
