// Opening the review record: the database's settings, its schema and migrations, and the
// setting aside of a damaged one.
#include "record/review_record.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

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
// openDatabase uses the version as index into the steps, so a step added without raising the
// version, or the reverse, must stop the build.
static_assert(std::size(kMigrations) == kRecordSchemaVersion);

bool isDamage(int code) {
  // Extended codes carry the primary one in their low byte: SQLITE_CORRUPT_VTAB, 267, gives 11,
  // which is SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The reason a failure of SQLite gives, by its code and the host's error behind it.
std::string whatWentWrong(int code, int hostError) {
  if (hostError == ENOSPC || hostError == EDQUOT || (code & 0xff) == SQLITE_FULL)
    return "the disk is full";
  if (hostError == EROFS || hostError == EACCES || hostError == EPERM)
    return "the lists folder cannot be written";
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "the lists folder cannot be written";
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

// What a name of the record is when it is not a plain file; empty for a plain file or none.
// Whether anything (a file, a link, a folder, or a name that cannot be looked up) stands at
// `name`: a name to pass over when one is chosen.
bool nameTaken(HostFiles& files, const std::string& name) {
  HostFileFacts facts;
  return files.lookUp(name, facts) != 0 || facts.kind != HostFileKind::Missing;
}

std::string notPlainFile(HostFiles& files, const std::string& name) {
  HostFileFacts facts;
  if (const int failure = files.lookUp(name, facts))
    return std::string("out of reach (") + std::strerror(failure) + ")";
  switch (facts.kind) {
    case HostFileKind::Missing:
    case HostFileKind::Regular:
      return "";
    case HostFileKind::Folder:
      return "a folder";
    case HostFileKind::Pipe:
      return "a named pipe";
    case HostFileKind::Device:
      return "a device";
    case HostFileKind::Socket:
      return "a socket";
    case HostFileKind::Link:
      return "a symbolic link";
    case HostFileKind::Other:
      return "not a plain file";
  }
  return "";
}

// Whether the database file says it is in WAL mode (its header's read and write versions 2).
bool inWalMode(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char versions[2] = {0, 0};
  file.seekg(18);
  file.read(versions, 2);
  return file && versions[0] == 2 && versions[1] == 2;
}

// The names SQLite opens beside the record, checked as the record is before it opens them.
constexpr const char* kRecordSideNames[] = {"", "-wal", "-shm", "-journal"};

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

ReviewRecord::ReviewRecord(std::string folder, RecordClock clock, RecordUse use) {
  attach(std::move(folder), clock, use);
}

void ReviewRecord::attach(std::string folder, RecordClock clock, RecordUse use) {
  if (db_ != nullptr) return;
  folder_ = std::move(folder);
  clock_ = clock;
  use_ = use;
  if (!folder_.empty()) {
    files_ = std::make_unique<PosixHostFiles>(folder_);
    openDatabase(false);
  }
}

void ReviewRecord::attachUnopened(std::string folder, RecordClock clock) {
  if (db_ != nullptr) return;
  folder_ = std::move(folder);
  clock_ = clock;
  use_ = RecordUse::Write;
  if (!folder_.empty()) files_ = std::make_unique<PosixHostFiles>(folder_);
}

ReviewRecord::~ReviewRecord() {
  if (db_ == nullptr) return;
  if (use_ == RecordUse::Read) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
}

bool ReviewRecord::ensureOpen() {
  if (db_ != nullptr) return true;
  if (!configured()) return false;
  const bool opened = openDatabase(use_ == RecordUse::Write);
  if (changed_) changed_();
  return opened;
}

bool ReviewRecord::openIfThere() {
  if (db_ != nullptr) return true;
  if (!configured()) return false;
  const bool opened = openDatabase(false);
  if (changed_) changed_();
  return opened;
}

void ReviewRecord::fail(const std::string& what, int code) {
  const int hostError = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
  problem_ = "Quillow cannot " + what + " its review record " + kRecordFileName + ": " +
             whatWentWrong(code, hostError) + ".";
  if (what == "read") readFailed_ = true;
}

namespace {

// The record's check at opening and its version: SQLITE_OK and the version, or the error. Reads
// only, and only a bounded part of the file whatever its size: its header (which SQLite reads
// first) and its schema, every entry of it. Damage further in is found where it is met (a
// write's damage error sets the record aside then) and by checkWhole.
int checkRecord(sqlite3* db, int& version) {
  Statement schema(db, "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master");
  int code = SQLITE_OK;
  while ((code = schema.step()) == SQLITE_ROW) {
  }
  if (code != SQLITE_DONE) return code;
  Statement read(db, "PRAGMA user_version");
  code = read.step();
  if (code != SQLITE_ROW) return code;
  version = static_cast<int>(read.integer(0));
  return SQLITE_OK;
}

// What the database holds: Quillow's tables, nothing at all (a new record), or another kind.
enum class RecordKind { Ours, Empty, Foreign };

// SQLITE_OK and the kind of a database of `version`, or the error of the read. Reads only.
int kindOfRecord(sqlite3* db, int version, RecordKind& kind) {
  if (version > kRecordSchemaVersion) return SQLITE_OK;  // a newer schema: not read further
  if (version == 0) {
    Statement tables(db, "SELECT count(*) FROM sqlite_master");
    const int code = tables.step();
    if (code != SQLITE_ROW) return code;
    kind = tables.integer(0) == 0 ? RecordKind::Empty : RecordKind::Foreign;
    return SQLITE_OK;
  }
  // Every column the record reads, in the tables of this schema.
  Statement cards(db,
                  "SELECT id, list, english, russian, direction, phase, stability, difficulty,"
                  " due, last_review, learning_step, reps, lapses FROM card LIMIT 0");
  Statement answers(db,
                    "SELECT id, time, list, english, russian, direction, test, right, rating,"
                    " card, stability FROM answer LIMIT 0");
  const int code = cards.step() == SQLITE_DONE ? answers.step() : SQLITE_ERROR;
  if (isDamage(code) || (code & 0xff) == SQLITE_BUSY) return code;
  kind = code == SQLITE_DONE ? RecordKind::Ours : RecordKind::Foreign;
  return SQLITE_OK;
}

sqlite3* openFile(const std::string& name, int flags, int& code, int waitMilliseconds) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (db != nullptr) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, waitMilliseconds);
  }
  return db;
}

// How long a writer waits for another connection's write, and a reader for the moment a
// writer needs the record alone (a rollback journal's commit, a WAL's recovery).
constexpr int kWriteWaitMilliseconds = 5000;
constexpr int kReadWaitMilliseconds = 2000;

// Closes a database that is not used, leaving its file exactly as it is: no checkpoint.
void closeUntouched(sqlite3* db) {
  if (db == nullptr) return;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
}

}  // namespace

bool ReviewRecord::openDatabase(bool create) {
  const std::string path = folder_ + "/" + kRecordFileName;
  const std::string verb = use_ == RecordUse::Read ? "read" : "use";
  for (const char* side : kRecordSideNames) {
    const std::string name = std::string(kRecordFileName) + side;
    const std::string kind = notPlainFile(*files_, name);
    if (kind.empty()) continue;
    problem_ = "Quillow cannot " + verb + " its review record " + kRecordFileName + ": " + name +
               " is " + kind + ", not a file; nothing was done with it.";
    readFailed_ = use_ == RecordUse::Read;
    if (use_ == RecordUse::Write) notice_ = problem_;
    return false;
  }
  HostFileFacts facts;
  files_->lookUp(kRecordFileName, facts);
  const bool missing = facts.kind == HostFileKind::Missing;
  if (missing && !create) return false;
  if (use_ == RecordUse::Read) return openToRead(path);
  // SQLite would play a log it finds beside a new file into it: one left without its record (a
  // damaged record set aside by a run stopped before its log followed it) goes aside first.
  if (create && missing && !setAsideLeftLog()) {
    fail("write", SQLITE_CANTOPEN);
    return false;
  }
  int code = SQLITE_OK;
  int version = 0;
  bool write = true;
  RecordKind kind = RecordKind::Empty;
  sqlite3* db = openFile(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), code,
                         kWriteWaitMilliseconds);
  if (code == SQLITE_OK) code = checkRecord(db, version);
  if (code == SQLITE_OK) code = kindOfRecord(db, version, kind);
  if (code == SQLITE_OK && kind != RecordKind::Foreign && version <= kRecordSchemaVersion) {
    code = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                        nullptr);
  }
  if (code != SQLITE_OK && !create && !isDamage(code) && (code & 0xff) != SQLITE_BUSY) {
    // A folder that cannot be written keeps its record readable as it stands.
    readProblem_ = code;
    if (db != nullptr) readProblemHost_ = sqlite3_system_errno(db);
    closeUntouched(db);
    write = false;
    db = openFile("file:" + path + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code,
                  kReadWaitMilliseconds);
    if (code == SQLITE_OK) code = checkRecord(db, version);
    if (code == SQLITE_OK) code = kindOfRecord(db, version, kind);
  }
  if (code == SQLITE_OK && (kind == RecordKind::Foreign || version > kRecordSchemaVersion)) {
    closeUntouched(db);
    problem_ = std::string("Quillow cannot use its review record ") + kRecordFileName +
               (version > kRecordSchemaVersion
                    ? ": a newer Quillow made it."
                    : ": it is a database of another program; nothing was done with it.");
    notice_ = problem_;
    return false;
  }
  // Each step checks the version again inside its own transaction: another writer may have
  // taken the record a step further since it was read.
  while (code == SQLITE_OK && write && version < kRecordSchemaVersion) {
    code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int now = 0;
    if (code == SQLITE_OK) {
      Statement read(db, "PRAGMA user_version");
      code = read.step() == SQLITE_ROW ? SQLITE_OK : SQLITE_ERROR;
      now = static_cast<int>(read.integer(0));
    }
    if (code == SQLITE_OK && now < kRecordSchemaVersion) {
      const std::string step =
          std::string(kMigrations[now]) + "PRAGMA user_version=" + std::to_string(now + 1) + ";";
      code = sqlite3_exec(db, step.c_str(), nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      break;
    }
    version = now + 1;
  }
  if (code == SQLITE_OK && !write && version < kRecordSchemaVersion) {
    closeUntouched(db);
    return false;  // nothing written in it yet: an empty record
  }
  if (code != SQLITE_OK) {
    const int hostError = db != nullptr ? sqlite3_system_errno(db) : 0;
    // A damaged file is left exactly as it is: no checkpoint into it on closing.
    closeUntouched(db);
    if (isDamage(code) && !setAside_ && setAsideDamaged()) return openDatabase(true);
    problem_ = "Quillow cannot " + std::string(write ? "write" : "read") + " its review record " +
               kRecordFileName + ": " + whatWentWrong(code, hostError) + ".";
    return false;
  }
  db_ = db;
  problem_.clear();
  if (!write) {
    problem_ = std::string("Quillow cannot write its review record ") + kRecordFileName + ": " +
               whatWentWrong(readProblem_, readProblemHost_) + ".";
  }
  return true;
}

bool ReviewRecord::openToRead(const std::string& path) {
  HostFileFacts facts;
  files_->lookUp(kRecordFileName, facts);
  if (facts.bytes == 0) return false;  // made, nothing written in it yet: an empty record
  int code = SQLITE_OK;
  int version = 0;
  RecordKind kind = RecordKind::Empty;
  // Read-only, never made, never switched to WAL, never migrated or set aside; one read
  // transaction from the check to the last read, so that every read sees one snapshot of what
  // writers confirmed. A record in WAL mode without a log beside it is open in no writer (the
  // program keeps its log while it runs, and a reader among readers keeps every writer out), so
  // it is read as it stands: a read-only connection would leave a log and a shared-memory file
  // behind. Any other file is read under SQLite's own locks.
  HostFileFacts log;
  files_->lookUp(std::string(kRecordFileName) + "-wal", log);
  const char* how =
      log.kind == HostFileKind::Missing && inWalMode(path) ? "?immutable=1" : "?mode=ro";
  sqlite3* db = openFile("file:" + path + how, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code,
                         kReadWaitMilliseconds);
  if (code == SQLITE_OK) code = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = checkRecord(db, version);
  const int primary = code & 0xff;
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) {
    // A WAL record in a folder that cannot be written and without its shared-memory file:
    // read as it stands.
    closeUntouched(db);
    db = openFile("file:" + path + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code,
                  kReadWaitMilliseconds);
    if (code == SQLITE_OK) code = checkRecord(db, version);
  }
  if (code == SQLITE_OK) code = kindOfRecord(db, version, kind);
  std::string why;
  if (code != SQLITE_OK) {
    why = whatWentWrong(code, db != nullptr ? sqlite3_system_errno(db) : 0);
    if (isDamage(code)) why += "; the next start of Quillow sets it aside and begins a new one";
  } else if (version > kRecordSchemaVersion) {
    why = "a newer Quillow made it";
  } else if (kind == RecordKind::Foreign) {
    why = "it is a database of another program";
  }
  if (!why.empty()) {
    closeUntouched(db);
    problem_ =
        std::string("Quillow cannot read its review record ") + kRecordFileName + ": " + why + ".";
    readFailed_ = true;
    return false;
  }
  if (kind == RecordKind::Empty) {
    closeUntouched(db);
    return false;  // nothing written in it yet
  }
  db_ = db;
  return true;
}

bool ReviewRecord::setAsideAfterDamage(int code) {
  if (!isDamage(code) || setAside_ || batch_ || db_ == nullptr) return false;
  // Closed as it stands: its last answers stay in its log, which goes aside with it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
  return setAsideDamaged() && openDatabase(true);
}

bool ReviewRecord::checkWhole() {
  if (db_ == nullptr) return true;
  Statement check(db_, "PRAGMA quick_check(1)");
  int code = check.step();
  if (code == SQLITE_ROW && check.text(0) != "ok") code = SQLITE_CORRUPT;
  if (!isDamage(code)) return true;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  fail("read", code);
  return false;
}

bool ReviewRecord::setAsideLeftLog() {
  const auto taken = [this](const std::string& name) { return nameTaken(*files_, name); };
  const std::string record = kRecordFileName;
  if (!taken(record + "-wal") && !taken(record + "-shm")) return true;
  const char* shown = taken(record + "-wal") ? "-wal" : "-shm";
  const std::string stamp = utcStamp(clock_.now());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        "QUILLOW-LEFT-" + stamp + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".DB";
    if (taken(name) || taken(name + "-wal") || taken(name + "-shm")) continue;
    for (const char* side : {"-wal", "-shm"}) {
      if (taken(record + side) && files_->renameNoReplace(record + side, name + side) != 0)
        return false;
    }
    files_->flushFolder(kRecordFileName);
    if (!notice_.empty()) notice_ += "\n";
    notice_ += std::string("Quillow found the log of its review record ") + kRecordFileName +
               " without the record, set it aside as " + name + shown + " and started a new one.";
    return true;
  }
  return false;
}

bool ReviewRecord::setAsideDamaged() {
  setAside_ = true;
  const std::string stamp = utcStamp(clock_.now());
  const auto taken = [this](const std::string& name) { return nameTaken(*files_, name); };
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        "QUILLOW-DAMAGED-" + stamp + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".DB";
    if (taken(name) || taken(name + "-wal") || taken(name + "-shm")) continue;
    // The seam's rename that never replaces a name, as the lists' own: one step where the
    // disk can, a link and an unlink where it cannot.
    const int failure = files_->renameNoReplace(kRecordFileName, name);
    if (failure == EEXIST) continue;
    if (failure != 0) return false;
    for (const char* side : {"-wal", "-shm"}) {
      const std::string from = std::string(kRecordFileName) + side;
      if (taken(from)) files_->renameNoReplace(from, name + side);
    }
    files_->flushFolder(kRecordFileName);
    notice_ = std::string("Quillow found its review record ") + kRecordFileName +
              " damaged, set it aside as " + name + " and started a new one.";
    return true;
  }
  return false;
}

}  // namespace quillow
