// One prepared SQLite statement, finalised when it goes: binding, stepping and reading columns.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace quillow {

// Runs one piece of SQL: the constructor prepares it, bind fills its places, numbered from 1, step
// goes to the next row or the end, and the column reads take that row's values, numbered from 0. A
// failed preparation is remembered and comes out of step, so callers check for errors only there.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW, SQLITE_DONE or the error; the error of the preparation when that failed.
  int step() {
    return statement_ == nullptr ? (code_ == SQLITE_OK ? SQLITE_ERROR : code_)
                                 : sqlite3_step(statement_);
  }
  void reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
  void bind(int index, double value) { sqlite3_bind_double(statement_, index, value); }
  void bind(int index, const std::string& bytes) {
    // Words are stored as blobs, and in SQLite a blob never equals a text, so they must be bound
    // this way to be found again. SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need
    // not last until step.
    sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                      SQLITE_TRANSIENT);
  }
  std::int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
  double real(int column) { return sqlite3_column_double(statement_, column); }
  std::string text(int column) {
    // The pointer is null for an empty blob as well as for NULL; both become an empty string.
    const void* bytes = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes == nullptr
               ? std::string()
               : std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int code_ = SQLITE_OK;
};

}  // namespace quillow
