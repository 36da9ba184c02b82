// Gathering the progress figures and writing them out.
#include "progress/progress_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "console/errors.h"
#include "progress/progress_plot.h"
#include "record/record_time.h"
#include "reviews/live_cards.h"
#include "reviews/record_commands.h"
#include "wordlists/list_file_name.h"

namespace quillow {

namespace {

// The number of a list file the tester reads, "RUSS12.DAT" in any letter case: 12.
std::optional<int> listNumberOfFile(const std::string& name) {
  // A name without a list number gives nullopt, so progressInput passes over other files in the
  // folder.
  const std::optional<std::string> numberText = listNumberTextOf(name);
  if (!numberText) return std::nullopt;
  return testedListNumber(*numberText);
}

// One cell of the chart: a block as high as the share right, a dot on a day without answers.
std::string chartCell(const std::optional<double>& share) {
  static const char* const blocks[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                       "\u2585", "\u2586", "\u2587", "\u2588"};
  if (!share) return "\u00b7";
  // Eight levels from shares of 0 to 1: 0.5 gives level 4, the fifth block. A share of exactly 1
  // would give 8, past the array, hence the cap at 7. A share of 0 still shows the lowest block,
  // unlike a day without answers.
  const int level = std::min(7, static_cast<int>(*share * 8.0));
  return blocks[level];
}

// The lines of plain ASCII text, each broken at blanks into lines of at most `width` columns
// (0: as they are).
std::string wrapped(const std::string& text, int width) {
  if (width <= 0) return text;
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    std::string line = text.substr(from, end - from);
    while (line.size() > static_cast<std::size_t>(width)) {
      const std::size_t cut = line.rfind(' ', static_cast<std::size_t>(width));
      if (cut == std::string::npos || cut == 0) break;
      out += line.substr(0, cut) + "\n";
      line = line.substr(cut + 1);
    }
    out += line + "\n";
    from = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

// The columns of a row of the text table, and the fewest days a chart beside it shows.
constexpr int kRowColumns = 75;
constexpr std::size_t kFewestChartDays = 7;

std::string shareText(int right, int of, bool tsv) {
  if (of == 0) return tsv ? "" : "-";
  const double share = static_cast<double>(right) / of;
  char text[32];
  if (tsv) {
    std::snprintf(text, sizeof text, "%.4f", share);
  } else {
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
  }
  return text;
}

}  // namespace

ProgressBasis progressBasis(Console& console, ReviewRecord& record, std::optional<int> list) {
  ProgressBasis basis;
  basis.now = record.now();
  // Local days by quarter hours (no time zone moves its clocks at another time of the hour):
  // the answers of a year ask for a few thousand, not for each of their times.
  basis.dayOf = [cache = std::make_shared<std::unordered_map<std::int64_t, std::int64_t>>()](
                    std::int64_t time) {
    const std::int64_t quarter = time >= 0 ? time / 900 : (time - 899) / 900;
    const auto found = cache->find(quarter);
    if (found != cache->end()) return found->second;
    return cache->emplace(quarter, localDay(quarter * 900)).first->second;
  };
  std::set<int> numbers;
  if (list) {
    numbers.insert(*list);
  } else {
    try {
      for (const std::string& name : console.files().FileNames()) {
        if (const auto number = listNumberOfFile(name)) numbers.insert(*number);
      }
    } catch (const ErrorRaised&) {
      // A folder that cannot be listed: the record's lists are still counted below.
    }
  }
  ListPairs pairs(console);
  record.visitCards(basis.now, true, list, [&](const CardEntry& card) {
    numbers.insert(card.key.list);
    if (pairs.holds(card.key)) basis.cards.push_back(card);
    return true;
  });
  for (int number : numbers) basis.lists[number] = pairs.of(number);
  return basis;
}

ProgressTally progressTally(Console& console, ReviewRecord& record, std::optional<int> list) {
  ProgressTally tally(progressBasis(console, record, list));
  record.visitAnswers(list, [&tally](const AnswerEntry& answer) {
    tally.add(answer);
    return true;
  });
  return tally;
}

std::string progressText(const std::vector<ListProgress>& figures, bool tsv, bool terminal,
                         int width) {
  std::string text = tsv ? "list\tpairs\tseen\tdue\tlearned\tanswers_30d\tright_30d\tstreak"
                           "\treviews_choice_30d\tretention_choice_30d\treviews_typed_30d"
                           "\tretention_typed_30d\n"
                         : "list    pairs   seen    due  learned  answers  right  streak  choice"
                           "  typed\n";
  for (const ListProgress& entry : figures) {
    const std::string name = entry.list ? std::to_string(*entry.list) : "total";
    const Retention& choice = entry.recentRetention[0];
    const Retention& typed = entry.recentRetention[1];
    char line[200];
    if (tsv) {
      std::snprintf(line, sizeof line, "%s\t%d\t%d\t%d\t%d\t%d\t%s\t%d\t%d\t%s\t%d\t%s\n",
                    name.c_str(), entry.pairs, entry.cardsSeen, entry.dueNow, entry.learned,
                    entry.recentAnswers,
                    shareText(entry.recentRight, entry.recentAnswers, true).c_str(), entry.streak,
                    choice.reviews, shareText(choice.right, choice.reviews, true).c_str(),
                    typed.reviews, shareText(typed.right, typed.reviews, true).c_str());
      text += line;
      continue;
    }
    std::snprintf(line, sizeof line, "%-5s %7d %6d %6d %8d %8d %6s %7d %7s %6s", name.c_str(),
                  entry.pairs, entry.cardsSeen, entry.dueNow, entry.learned, entry.recentAnswers,
                  shareText(entry.recentRight, entry.recentAnswers, false).c_str(), entry.streak,
                  shareText(choice.right, choice.reviews, false).c_str(),
                  shareText(typed.right, typed.reviews, false).c_str());
    text += line;
    if (terminal && entry.list) {
      // The row, two blanks, then the days that fit: the most recent ones.
      const std::size_t room =
          width > 0 ? static_cast<std::size_t>(std::max(0, width - kRowColumns - 2)) : 9999;
      const std::size_t days = std::min(room, entry.recentShare.size());
      if (days >= kFewestChartDays || days == entry.recentShare.size()) {
        text += "  ";
        for (std::size_t k = entry.recentShare.size() - days; k < entry.recentShare.size(); ++k)
          text += chartCell(entry.recentShare[k]);
      }
    }
    text += "\n";
  }
  if (!tsv) {
    text += wrapped(
        "Answers and right: " + recentDaysText() + ". Learned: stable for " +
            learnedStabilityText() +
            ".\nChoice and typed: right of the reviews of cards past their learning steps, " +
            recentDaysText() + ".\n",
        width);
  }
  return text;
}

CommandStatus runProgress(Console& console, ReviewRecord& record, const ProgressRequest& request,
                          std::ostream& out, std::ostream& report) {
  reportRecordNotice(record, report);
  // Progress reads the whole record anyway: the whole of it is checked first.
  record.openIfThere();
  if (!record.checkWhole()) return recordReadStatus(record, report);
  const ProgressTally tally = progressTally(console, record, request.list);
  const CommandStatus status = recordReadStatus(record, report);
  if (status != CommandStatus::Done) return status;
  if (request.plotFile) {
    const std::string title = request.list
                                  ? "Quillow progress: list " + std::to_string(*request.list)
                                  : std::string("Quillow progress: all lists");
    const std::string& shown = request.plotName.empty() ? *request.plotFile : request.plotName;
    if (const std::string why = drawProgressPlot(tally.series(), tally.figures(), title,
                                                 *request.plotFile, request.replace);
        !why.empty()) {
      // As an export: a file that is there is the learner's until --replace says otherwise.
      if (why == "exists") {
        report << "quillow: " << shown << " exists; --replace writes over it.\n";
        return CommandStatus::NothingWritten;
      }
      report << "quillow: cannot draw " << shown << ": " << why << ".\n";
      return CommandStatus::FileError;
    }
    return CommandStatus::Done;
  }
  out << progressText(tally.figures(), request.tsv, request.terminal, request.width);
  return CommandStatus::Done;
}

}  // namespace quillow
