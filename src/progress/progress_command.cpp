// Gathering the progress figures and writing them out.
#include "progress/progress_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "console/errors.h"
#include "exchange/record_commands.h"
#include "exchange/review_choice.h"
#include "progress/progress_plot.h"
#include "record/record_time.h"
#include "wordlists/edit_moves.h"
#include "wordlists/list_file_name.h"

namespace quillow {

namespace {

// The number of a list file the tester reads, "RUSS12.DAT" in any letter case: 12.
std::optional<int> listNumberOfFile(const std::string& name) {
  const std::optional<std::string> numberText = listNumberTextOf(name);
  if (!numberText) return std::nullopt;
  return testedListNumber(*numberText);
}

// One cell of the chart: a block as high as the share right, a dot on a day without answers.
std::string chartCell(const std::optional<double>& share) {
  static const char* const blocks[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                       "\u2585", "\u2586", "\u2587", "\u2588"};
  if (!share) return "\u00b7";
  const int level = std::min(7, static_cast<int>(*share * 8.0));
  return blocks[level];
}

// The columns of a row of the text table, and the fewest days a chart beside it shows.
constexpr int kRowColumns = 60;
constexpr std::size_t kFewestChartDays = 7;

std::string shareText(const ListProgress& entry, bool tsv) {
  if (entry.recentAnswers == 0) return tsv ? "" : "-";
  const double share = static_cast<double>(entry.recentRight) / entry.recentAnswers;
  char text[32];
  if (tsv) {
    std::snprintf(text, sizeof text, "%.4f", share);
  } else {
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
  }
  return text;
}

}  // namespace

ProgressInput progressInput(Console& console, ReviewRecord& record, std::optional<int> list) {
  ProgressInput input;
  input.now = record.now();
  // Local days by quarter hours (no time zone moves its clocks at another time of the hour):
  // the answers of a year ask for a few thousand, not for each of their times.
  input.dayOf = [cache = std::make_shared<std::unordered_map<std::int64_t, std::int64_t>>()](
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
  input.cards = record.cards(input.now, true, list);
  input.answers = record.answers(list);
  for (const CardEntry& card : input.cards) numbers.insert(card.key.list);
  ListPairs pairs(console);
  for (int number : numbers) input.lists[number] = pairs.of(number);
  return input;
}

std::string progressText(const std::vector<ListProgress>& figures, bool tsv, bool terminal,
                         int width) {
  std::string text = tsv ? "list\tpairs\tseen\tdue\tlearned\tanswers_30d\tright_30d\tstreak\n"
                         : "list    pairs   seen    due  learned  answers  right  streak\n";
  for (const ListProgress& entry : figures) {
    const std::string name = entry.list ? std::to_string(*entry.list) : "total";
    char line[160];
    if (tsv) {
      std::snprintf(line, sizeof line, "%s\t%d\t%d\t%d\t%d\t%d\t%s\t%d\n", name.c_str(),
                    entry.pairs, entry.cardsSeen, entry.dueNow, entry.learned, entry.recentAnswers,
                    shareText(entry, true).c_str(), entry.streak);
      text += line;
      continue;
    }
    std::snprintf(line, sizeof line, "%-5s %7d %6d %6d %8d %8d %6s %7d", name.c_str(), entry.pairs,
                  entry.cardsSeen, entry.dueNow, entry.learned, entry.recentAnswers,
                  shareText(entry, false).c_str(), entry.streak);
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
    const std::string answers = "Answers and right: the last 30 days.";
    const std::string learned = "Learned: stable for 21 days or more.";
    const bool oneLine = width == 0 || answers.size() + 1 + learned.size() <= std::size_t(width);
    text += answers + (oneLine ? " " : "\n") + learned + "\n";
  }
  return text;
}

CommandStatus runProgress(Console& console, ReviewRecord& record, const ProgressRequest& request,
                          std::ostream& out, std::ostream& report) {
  reportRecordNotice(record, report);
  const ProgressInput input = progressInput(console, record, request.list);
  const CommandStatus status = recordReadStatus(record, report);
  if (status != CommandStatus::Done) return status;
  if (request.plotFile) {
    std::string why;
    const std::string title = request.list
                                  ? "Quillow progress: list " + std::to_string(*request.list)
                                  : std::string("Quillow progress: all lists");
    const std::string& shown = request.plotName.empty() ? *request.plotFile : request.plotName;
    if (!drawProgressPlot(progressSeriesOf(input), title, *request.plotFile, request.replace,
                          why)) {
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
  out << progressText(progressOf(input), request.tsv, request.terminal, request.width);
  return CommandStatus::Done;
}

}  // namespace quillow
