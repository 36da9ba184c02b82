// What every field that ReadField returns must satisfy, whatever bytes the file holds.
#pragma once

#include <string>
#include <string_view>

#include "fuzz_check.h"

namespace quillow::fuzzing {

inline bool isBlankOrLineEnd(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Follows the reads through the file: each field must be the next piece of the file after
// what was read before, taken whole from it, shaped as a quoted or an unquoted field, and
// followed by its delimiter, which the read uses up.
class FieldTracker {
 public:
  explicit FieldTracker(std::string_view file) : file_(file) {}

  void checkField(const std::string& field) {
    std::size_t at = position_;
    while (at < file_.size() && isBlankOrLineEnd(file_[at])) ++at;
    FUZZ_CHECK(at < file_.size());  // a field was returned, so something was left
    if (file_[at] == '"') {
      // Runs to the next double quote (or the end), the quotes not included.
      FUZZ_CHECK(field.find('"') == std::string::npos);
      FUZZ_CHECK(file_.substr(at + 1, field.size()) == field);
      at += 1 + field.size();
      FUZZ_CHECK(at == file_.size() || file_[at] == '"');
      if (at < file_.size()) ++at;  // the closing quote
      while (at < file_.size() && file_[at] == ' ') ++at;
    } else {
      // Runs to the next comma or line end; no blanks at either end.
      FUZZ_CHECK(field.find_first_of(",\r\n") == std::string::npos);
      FUZZ_CHECK(field.empty() || (field.front() != ' ' && field.back() != ' '));
      FUZZ_CHECK(file_.substr(at, field.size()) == field);
      at += field.size();
      while (at < file_.size() && file_[at] == ' ') ++at;
      FUZZ_CHECK(at == file_.size() || file_[at] == ',' || file_[at] == '\r' || file_[at] == '\n');
    }
    // The delimiter, and a line feed after a carriage return.
    if (at < file_.size() && (file_[at] == ',' || file_[at] == '\n')) {
      ++at;
    } else if (at < file_.size() && file_[at] == '\r') {
      ++at;
      if (at < file_.size() && file_[at] == '\n') ++at;
    }
    FUZZ_CHECK(at > position_);  // every read uses up at least one byte
    position_ = at;
    ++fields_;
  }

  // Reading past the end is only allowed when nothing but blanks and line ends is left.
  void checkPastEnd() const {
    for (std::size_t at = position_; at < file_.size(); ++at) {
      FUZZ_CHECK(isBlankOrLineEnd(file_[at]));
    }
  }

  bool onlyBlanksLeft() const {
    for (std::size_t at = position_; at < file_.size(); ++at) {
      if (!isBlankOrLineEnd(file_[at])) return false;
    }
    return true;
  }
  bool atEnd() const { return position_ >= file_.size(); }
  std::size_t fields() const { return fields_; }

 private:
  std::string_view file_;
  std::size_t position_ = 0;  // where the next read begins
  std::size_t fields_ = 0;
};

}  // namespace quillow::fuzzing
