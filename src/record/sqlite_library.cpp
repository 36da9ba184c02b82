// The SQLite functions the record uses, opened with the library when the record is first needed.
#include <sqlite3.h>

#include <cstdarg>

#include "console/shared_library.h"

// The program is not linked with SQLite: each function below has the header's own signature and
// passes its call on to the library, which is opened at the first call (the record is not
// touched at the title screen, so a start never maps it). A missing library makes every call
// fail as SQLite's own failures do, and the message of any error code names the package; the
// record then keeps that line as it keeps any other.

namespace {

const quillow::SharedLibrary& sqlite() {
  // Never closed: code of it may still run while the process ends.
  static const quillow::SharedLibrary& library =
      *new quillow::SharedLibrary({"libsqlite3.so.0"}, "libsqlite3-0");
  return library;
}

}  // namespace

// The real function of the same name, or `missing` from the enclosing function without it.
#define SQLITE_FORWARD(name, missing, ...)                            \
  static const auto real = sqlite().function<decltype(&name)>(#name); \
  if (real == nullptr) return missing;                                \
  return real(__VA_ARGS__)

extern "C" {

int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
  if (db != nullptr) *db = nullptr;
  SQLITE_FORWARD(sqlite3_open_v2, SQLITE_ERROR, filename, db, flags, vfs);
}

int sqlite3_close_v2(sqlite3* db) { SQLITE_FORWARD(sqlite3_close_v2, SQLITE_OK, db); }

int sqlite3_extended_result_codes(sqlite3* db, int onoff) {
  SQLITE_FORWARD(sqlite3_extended_result_codes, SQLITE_ERROR, db, onoff);
}

int sqlite3_busy_timeout(sqlite3* db, int ms) {
  SQLITE_FORWARD(sqlite3_busy_timeout, SQLITE_ERROR, db, ms);
}

int sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**),
                 void* argument, char** errmsg) {
  if (errmsg != nullptr) *errmsg = nullptr;
  SQLITE_FORWARD(sqlite3_exec, SQLITE_ERROR, db, sql, callback, argument, errmsg);
}

// Every option the record sets takes an int and an int* for the value it had.
int sqlite3_db_config(sqlite3* db, int op, ...) {
  va_list arguments;
  va_start(arguments, op);
  const int value = va_arg(arguments, int);
  int* previous = va_arg(arguments, int*);
  va_end(arguments);
  SQLITE_FORWARD(sqlite3_db_config, SQLITE_ERROR, db, op, value, previous);
}

const char* sqlite3_errstr(int code) {
  static const auto real = sqlite().function<decltype(&sqlite3_errstr)>("sqlite3_errstr");
  return real == nullptr ? sqlite().missing().c_str() : real(code);
}

const char* sqlite3_errmsg(sqlite3* db) {
  static const auto real = sqlite().function<decltype(&sqlite3_errmsg)>("sqlite3_errmsg");
  return real == nullptr ? sqlite().missing().c_str() : real(db);
}

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement,
                       const char** tail) {
  if (statement != nullptr) *statement = nullptr;
  SQLITE_FORWARD(sqlite3_prepare_v2, SQLITE_ERROR, db, sql, bytes, statement, tail);
}

int sqlite3_finalize(sqlite3_stmt* statement) {
  SQLITE_FORWARD(sqlite3_finalize, SQLITE_OK, statement);
}

int sqlite3_step(sqlite3_stmt* statement) { SQLITE_FORWARD(sqlite3_step, SQLITE_ERROR, statement); }

int sqlite3_reset(sqlite3_stmt* statement) { SQLITE_FORWARD(sqlite3_reset, SQLITE_OK, statement); }

int sqlite3_clear_bindings(sqlite3_stmt* statement) {
  SQLITE_FORWARD(sqlite3_clear_bindings, SQLITE_OK, statement);
}

int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value) {
  SQLITE_FORWARD(sqlite3_bind_int64, SQLITE_ERROR, statement, index, value);
}

int sqlite3_bind_int(sqlite3_stmt* statement, int index, int value) {
  SQLITE_FORWARD(sqlite3_bind_int, SQLITE_ERROR, statement, index, value);
}

int sqlite3_bind_double(sqlite3_stmt* statement, int index, double value) {
  SQLITE_FORWARD(sqlite3_bind_double, SQLITE_ERROR, statement, index, value);
}

int sqlite3_bind_blob(sqlite3_stmt* statement, int index, const void* bytes, int size,
                      void (*destructor)(void*)) {
  SQLITE_FORWARD(sqlite3_bind_blob, SQLITE_ERROR, statement, index, bytes, size, destructor);
}

int sqlite3_bind_text(sqlite3_stmt* statement, int index, const char* text, int size,
                      void (*destructor)(void*)) {
  SQLITE_FORWARD(sqlite3_bind_text, SQLITE_ERROR, statement, index, text, size, destructor);
}

int sqlite3_bind_null(sqlite3_stmt* statement, int index) {
  SQLITE_FORWARD(sqlite3_bind_null, SQLITE_ERROR, statement, index);
}

sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
  SQLITE_FORWARD(sqlite3_column_int64, 0, statement, column);
}

int sqlite3_column_int(sqlite3_stmt* statement, int column) {
  SQLITE_FORWARD(sqlite3_column_int, 0, statement, column);
}

double sqlite3_column_double(sqlite3_stmt* statement, int column) {
  SQLITE_FORWARD(sqlite3_column_double, 0.0, statement, column);
}

const void* sqlite3_column_blob(sqlite3_stmt* statement, int column) {
  SQLITE_FORWARD(sqlite3_column_blob, nullptr, statement, column);
}

const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
  SQLITE_FORWARD(sqlite3_column_text, nullptr, statement, column);
}

int sqlite3_column_bytes(sqlite3_stmt* statement, int column) {
  SQLITE_FORWARD(sqlite3_column_bytes, 0, statement, column);
}

int sqlite3_column_type(sqlite3_stmt* statement, int column) {
  SQLITE_FORWARD(sqlite3_column_type, SQLITE_NULL, statement, column);
}

int sqlite3_system_errno(sqlite3* db) { SQLITE_FORWARD(sqlite3_system_errno, 0, db); }

int sqlite3_changes(sqlite3* db) { SQLITE_FORWARD(sqlite3_changes, 0, db); }

sqlite3_int64 sqlite3_last_insert_rowid(sqlite3* db) {
  SQLITE_FORWARD(sqlite3_last_insert_rowid, 0, db);
}

}  // extern "C"
