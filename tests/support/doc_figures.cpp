// Reading a table of figures out of a Markdown file of docs/.
#include "doc_figures.h"

#include <gtest/gtest.h>

#include <sstream>

#include "harness.h"

namespace quillow::testing {

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Without this, a cell of blanks would make substr throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string withoutBold(const std::string& cell, bool& bold) {
  // The length check keeps the opening and closing marks from overlapping, as they would in "***".
  bold = cell.size() >= 4 && cell.starts_with("**") && cell.ends_with("**");
  return bold ? cell.substr(2, cell.size() - 4) : cell;
}

// The line must not be empty, or substr throws; docTable passes only lines that start with a bar.
// "| a | 1,204 |" gives "a" and "1,204", with no empty cell after the last bar.
std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line.substr(1));  // past the first '|'
  while (std::getline(in, cell, '|')) cells.push_back(trimmed(cell));
  return cells;
}

}  // namespace

std::vector<DocTableRow> docTable(const std::string& doc, const std::string& header,
                                  std::size_t textCells) {
  std::istringstream lines(readFile(std::string(QUILLOW_SOURCE_DIR) + "/docs/" + doc));
  std::string line;
  while (std::getline(lines, line) && line != header) {
  }
  std::vector<DocTableRow> rows;
  // The loop also ends at the end of the file, so the text of the line tells whether the header
  // was found.
  if (line != header) {
    ADD_FAILURE() << "docs/" << doc << " has no table headed " << header;
    return rows;
  }
  std::getline(lines, line);  // the line under the header
  while (std::getline(lines, line) && line.starts_with("|")) {
    const std::vector<std::string> cells = cellsOf(line);
    DocTableRow row;
    row.name = withoutBold(cells.empty() ? "" : cells[0], row.total);
    for (std::size_t k = textCells; k < cells.size(); ++k) {
      bool bold = false;
      std::string digits;
      for (char c : withoutBold(cells[k], bold))
        if (c != ',') digits += c;
      // stol stops at the first character that is no digit: "12a" gives 12 with 2 of 3 characters
      // used, which is reported below. The figure is added even then, so later columns keep their
      // places.
      std::size_t used = 0;
      long figure = -1;
      try {
        figure = std::stol(digits, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (digits.empty() || used != digits.size())
        ADD_FAILURE() << "docs/" << doc << ": \"" << cells[k] << "\" is no figure in: " << line;
      row.figures.push_back(figure);
    }
    rows.push_back(row);
  }
  return rows;
}

void expectTableHolds(const std::vector<DocTableRow>& table, const std::vector<MeasuredRow>& rows) {
  std::vector<long> sums;
  std::size_t at = 0;
  for (const MeasuredRow& row : rows) {
    // The first measured row sets the number of columns summed.
    if (sums.empty()) sums.assign(row.figures.size(), 0);
    for (std::size_t k = 0; k < row.figures.size() && k < sums.size(); ++k)
      sums[k] += row.figures[k];
    // The total row or the table's end is not stepped over, so each measured row left is reported
    // as missing, though its figures still count in the sums.
    if (at >= table.size() || table[at].total) {
      ADD_FAILURE() << "the doc's table has no row for " << row.name;
      continue;
    }
    EXPECT_EQ(table[at].name, row.name) << "row " << at + 1;
    EXPECT_EQ(table[at].figures, row.figures) << row.name;
    ++at;
  }
  // With 12 measured rows matched, the total is at index 12 of 13 rows. A failed ASSERT leaves the
  // function, so the lines below never read past the table.
  ASSERT_EQ(at + 1, table.size()) << "the table's rows past the measured ones and its total";
  EXPECT_TRUE(table[at].total) << table[at].name;
  EXPECT_EQ(table[at].name, std::to_string(rows.size()) + " workflows");
  EXPECT_EQ(table[at].figures, sums) << "the total row";
}

}  // namespace quillow::testing
