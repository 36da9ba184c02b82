// The figures of a table in one of the docs, read for the tests that keep them true.
#pragma once

#include <string>
#include <vector>

namespace quillow::testing {

// One row of a table: its first cell (without bold marks) and the whole numbers of the cells
// after its text cells, thousands separators dropped.
struct DocTableRow {
  std::string name;
  std::vector<long> figures;
  bool total = false;  // the row in bold, "**12 workflows**"
};

// The rows of the table of docs/`doc` whose header row is `header` exactly, with `textCells`
// cells of words before the figures of each row. A table not there, or a cell that is no
// whole number where one should be, fails the calling test.
std::vector<DocTableRow> docTable(const std::string& doc, const std::string& header,
                                  std::size_t textCells);

// A row as a test measures it.
struct MeasuredRow {
  std::string name;
  std::vector<long> figures;
};

// Expects the table's rows to be these, in this order, with these figures, and its total row
// to be "N workflows" with the sum of every column.
void expectTableHolds(const std::vector<DocTableRow>& table, const std::vector<MeasuredRow>& rows);

}  // namespace quillow::testing
