// Opening the review record: the database's settings, its schema and migrations, and the
// setting aside of a damaged one.
#include "record/review_record.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "record/record_statement.h"
#include "record/record_time.h"

namespace quillow {

namespace {

// Each step brings the schema from its index to the next version, in one transaction.
const char* const kMigrations[] = {
    // 0 -> 1: the cards with their schedules, and the answers.
    "CREATE TABLE card (id INTEGER PRIMARY KEY, list INTEGER NOT NULL, english BLOB NOT NULL,"
    " russian BLOB NOT NULL, direction INTEGER NOT NULL, phase INTEGER NOT NULL,"
    " stability REAL NOT NULL, difficulty REAL NOT NULL, due INTEGER NOT NULL,"
    " last_review INTEGER NOT NULL, learning_step INTEGER NOT NULL, reps INTEGER NOT NULL,"
    " lapses INTEGER NOT NULL, UNIQUE (list, english, russian, direction));"
    "CREATE INDEX card_by_due ON card (due);"
    "CREATE TABLE answer (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, list INTEGER NOT NULL,"
    " english BLOB NOT NULL, russian BLOB NOT NULL, direction INTEGER NOT NULL,"
    " test INTEGER NOT NULL, right INTEGER NOT NULL, rating INTEGER NOT NULL,"
    " card INTEGER NOT NULL REFERENCES card (id), stability REAL NOT NULL);"
    "CREATE INDEX answer_by_time ON answer (time);",
};
static_assert(std::size(kMigrations) == kRecordSchemaVersion);

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string whatWentWrong(int code) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "the lists folder cannot be written";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "it is damaged";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds it";
    case SQLITE_IOERR:
      return "the disk failed";
    default:
      return sqlite3_errstr(code);
  }
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Gives `from` the name `to` without ever replacing a file of that name.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
#ifdef __EMSCRIPTEN__
  // The web build's memory file system has no hard links: the name is looked at, then the file
  // renamed. The page's program is the one writer of its folder (the origin's lock).
  if (errno != EMLINK && errno != EPERM && errno != ENOSYS && errno != ENOTSUP) return false;
  if (exists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
#else
  return false;
#endif
}

// "20270105T102000Z": the ISO time without its marks, for a file name.
std::string utcStamp(std::int64_t seconds) {
  std::string stamp;
  for (char c : isoUtc(seconds)) {
    if (c != '-' && c != ':') stamp += c;
  }
  return stamp;
}

}  // namespace

// Hard repeats a learning step, so a right choice rated Hard would never leave its steps; the
// kind of test stays in the answer for a model that may weigh it.
Rating ratingOf(AnswerTest /*test*/, bool right) { return right ? Rating::Good : Rating::Again; }

ReviewRecord::ReviewRecord(std::string folder, RecordClock clock) {
  attach(std::move(folder), clock);
}

void ReviewRecord::attach(std::string folder, RecordClock clock) {
  if (db_ != nullptr) return;
  folder_ = std::move(folder);
  clock_ = clock;
  if (!folder_.empty() && exists(folder_ + "/" + kRecordFileName)) openDatabase(false);
}

ReviewRecord::~ReviewRecord() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

bool ReviewRecord::ensureOpen() {
  if (db_ != nullptr) return true;
  if (!configured()) return false;
  return openDatabase(true);
}

bool ReviewRecord::openIfThere() {
  if (db_ != nullptr) return true;
  return configured() && openDatabase(false);
}

void ReviewRecord::fail(const std::string& what, int code) {
  problem_ = "Quillow cannot " + what + " its review record " + kRecordFileName + ": " +
             whatWentWrong(code) + ".";
}

namespace {

// The record's check and version: SQLITE_OK and the version, or the error. Reads only.
int checkRecord(sqlite3* db, int& version) {
  Statement check(db, "PRAGMA quick_check(1)");
  int code = check.step();
  if (code == SQLITE_ROW && check.text(0) != "ok") return SQLITE_CORRUPT;
  if (code != SQLITE_ROW && code != SQLITE_DONE) return code;
  Statement read(db, "PRAGMA user_version");
  code = read.step();
  if (code != SQLITE_ROW) return code;
  version = static_cast<int>(read.integer(0));
  return SQLITE_OK;
}

sqlite3* openFile(const std::string& name, int flags, int& code) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (db != nullptr) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
  }
  return db;
}

}  // namespace

bool ReviewRecord::openDatabase(bool create) {
  const std::string path = folder_ + "/" + kRecordFileName;
  if (!create && !exists(path)) return false;
  int code = SQLITE_OK;
  int version = 0;
  bool write = true;
  sqlite3* db = openFile(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), code);
  if (code == SQLITE_OK) code = checkRecord(db, version);
  if (code == SQLITE_OK && version <= kRecordSchemaVersion) {
    code = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                        nullptr);
  }
  if (code != SQLITE_OK && !create && !isDamage(code)) {
    // A folder that cannot be written keeps its record readable as it stands.
    sqlite3_close_v2(db);
    write = false;
    readProblem_ = code;
    db = openFile("file:" + path + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code);
    if (code == SQLITE_OK) code = checkRecord(db, version);
  }
  if (code == SQLITE_OK && version > kRecordSchemaVersion) {
    sqlite3_close_v2(db);
    problem_ = std::string("Quillow cannot use its review record ") + kRecordFileName +
               ": a newer Quillow made it.";
    return false;
  }
  for (; code == SQLITE_OK && write && version < kRecordSchemaVersion; ++version) {
    const std::string step = std::string("BEGIN IMMEDIATE;") + kMigrations[version] +
                             "PRAGMA user_version=" + std::to_string(version + 1) + ";COMMIT;";
    code = sqlite3_exec(db, step.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (code == SQLITE_OK && !write && version < kRecordSchemaVersion) {
    sqlite3_close_v2(db);
    return false;  // nothing written in it yet: an empty record
  }
  if (code != SQLITE_OK) {
    if (db != nullptr) {
      // A damaged file is left exactly as it is: no checkpoint into it on closing.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_close_v2(db);
    }
    if (isDamage(code) && !setAside_ && setAsideDamaged()) return openDatabase(true);
    fail(write ? "write" : "read", code);
    return false;
  }
  db_ = db;
  problem_.clear();
  if (!write) fail("write", readProblem_);
  return true;
}

bool ReviewRecord::setAsideDamaged() {
  setAside_ = true;
  const std::string base = folder_ + "/";
  const std::string stamp = utcStamp(clock_.now());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        "QUILLOW-DAMAGED-" + stamp + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".DB";
    if (exists(base + name) || exists(base + name + "-wal") || exists(base + name + "-shm"))
      continue;
    if (!renameNoReplace(base + kRecordFileName, base + name)) {
      if (errno == EEXIST) continue;
      return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
      const std::string from = base + kRecordFileName + side;
      if (exists(from)) renameNoReplace(from, base + name + side);
    }
    notice_ = std::string("Quillow found its review record ") + kRecordFileName +
              " damaged, set it aside as " + name + " and started a new one.";
    return true;
  }
  return false;
}

}  // namespace quillow
