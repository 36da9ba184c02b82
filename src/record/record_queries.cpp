// The review record's writes (an answer with its card, a pair's move) and its reads.
#include <sqlite3.h>

#include "record/record_statement.h"
#include "record/review_record.h"

namespace quillow {

namespace {

// Reads and writes the cards and answers of the record in SQLite. recordAnswer() stores an answer
// together with its card's new schedule in one transaction, and the visit methods hand rows to a
// callback one by one, which cards() and answers() use to gather them. Answers and batches go
// through ensureOpen(), the reads and moveCards() through openIfThere(). beginBatch(),
// writeAnswer() and endBatch() share batch_: while it is set, answers join the open transaction
// instead of committing one by one.
constexpr const char* kCardColumns =
    "list, english, russian, direction, phase, stability, difficulty, due, last_review,"
    " learning_step, reps, lapses, id";

// Fills four parameters in a row from `first`, which SQLite counts from 1; a statement using it
// must number list, english, russian and direction in that order.
void bindKey(Statement& statement, int first, const CardKey& key) {
  statement.bind(first, static_cast<std::int64_t>(key.list));
  statement.bind(first + 1, key.english);
  statement.bind(first + 2, key.russian);
  statement.bind(first + 3, static_cast<std::int64_t>(key.direction));
}

// Columns, unlike parameters, are counted from 0; the four must be selected in the order bindKey()
// binds them.
CardKey keyAt(Statement& row, int first) {
  return CardKey{static_cast<int>(row.integer(first)), row.text(first + 1), row.text(first + 2),
                 static_cast<CardDirection>(row.integer(first + 3))};
}

// Takes eight columns from `first` on by position, so scheduleOf() and kCardColumns must both name
// them in this order.
CardSchedule scheduleAt(Statement& row, int first) {
  CardSchedule card;
  card.phase = static_cast<CardPhase>(row.integer(first));
  card.stability = row.real(first + 1);
  card.difficulty = row.real(first + 2);
  card.due = row.integer(first + 3);
  card.lastReview = row.integer(first + 4);
  card.learningStep = static_cast<int>(row.integer(first + 5));
  card.reps = static_cast<int>(row.integer(first + 6));
  card.lapses = static_cast<int>(row.integer(first + 7));
  return card;
}

// Success has three codes here: a step ends in SQLITE_DONE or SQLITE_ROW, sqlite3_exec in
// SQLITE_OK.
bool done(int code) { return code == SQLITE_DONE || code == SQLITE_ROW || code == SQLITE_OK; }

}  // namespace

// A pair without a card gets the default schedule, which is where writeAnswer() starts from at a
// first answer.
CardSchedule ReviewRecord::scheduleOf(const CardKey& key) {
  if (!openIfThere()) return CardSchedule{};
  Statement read(
      db_,
      "SELECT phase, stability, difficulty, due, last_review, learning_step, reps, lapses"
      " FROM card WHERE list = ?1 AND english = ?2 AND russian = ?3 AND direction = ?4");
  bindKey(read, 1, key);
  if (read.step() != SQLITE_ROW) return CardSchedule{};
  return scheduleAt(read, 0);
}

bool ReviewRecord::recordAnswer(const AnswerEntry& answer) {
  // Without a record configured nothing is counted as lost and no problem is noted.
  if (!configured()) return false;
  int code = writeAnswer(answer);
  // Damage the opening's bounded check did not reach, met now: the record is set aside as at
  // opening, and the answer goes to the fresh one.
  const bool setAside = !done(code) && setAsideAfterDamage(code);
  if (setAside) code = writeAnswer(answer);
  if (done(code)) {
    if (setAside && changed_) changed_();
    return true;
  }
  // If the opening itself failed, there is no database and problem_ may already say why; that
  // reason is kept rather than replaced by a write error.
  if (problem_.empty() || db_ != nullptr) fail("write", code);
  ++lostAnswers_;
  if (changed_) changed_();
  return false;
}

int ReviewRecord::writeAnswer(const AnswerEntry& answer) {
  int code = ensureOpen() ? SQLITE_OK : SQLITE_CANTOPEN;
  // The write lock is taken at once, so no other connection can change the card between reading
  // its schedule and storing the next one.
  if (code == SQLITE_OK && !batch_)
    code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) {
    // The schedule is worked out from the stored card; the stability in the caller's entry is not
    // used.
    const CardSchedule next = scheduleAnswer(scheduleOf(answer.card), answer.rating, answer.time);
    // The card keeps its id through every answer, so its answers stay its own when it moves.
    Statement card(db_,
                   "INSERT INTO card (list, english, russian, direction, phase, stability,"
                   " difficulty, due, last_review, learning_step, reps, lapses)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"
                   " ON CONFLICT (list, english, russian, direction) DO UPDATE SET"
                   " phase = ?5, stability = ?6, difficulty = ?7, due = ?8, last_review = ?9,"
                   " learning_step = ?10, reps = ?11, lapses = ?12 RETURNING id");
    bindKey(card, 1, answer.card);
    card.bind(5, static_cast<std::int64_t>(next.phase));
    card.bind(6, next.stability);
    card.bind(7, next.difficulty);
    card.bind(8, next.due);
    card.bind(9, next.lastReview);
    card.bind(10, static_cast<std::int64_t>(next.learningStep));
    card.bind(11, static_cast<std::int64_t>(next.reps));
    card.bind(12, static_cast<std::int64_t>(next.lapses));
    code = card.step();
    const std::int64_t cardId = code == SQLITE_ROW ? card.integer(0) : 0;
    // The first step returns the id, the second brings the statement to its end: SQLite refuses a
    // COMMIT while a write is still pending.
    if (code == SQLITE_ROW) code = card.step();
    if (done(code)) {
      Statement write(db_,
                      "INSERT INTO answer (time, list, english, russian, direction, test, right,"
                      " rating, card, stability) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
      write.bind(1, answer.time);
      bindKey(write, 2, answer.card);
      write.bind(6, static_cast<std::int64_t>(answer.test));
      write.bind(7, static_cast<std::int64_t>(answer.right ? 1 : 0));
      write.bind(8, static_cast<std::int64_t>(answer.rating));
      write.bind(9, cardId);
      // The stability after this answer, which lets the progress figures tell when a card became
      // learned.
      write.bind(10, next.stability);
      code = write.step();
    }
    if (done(code) && !batch_) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A failure inside a batch takes back the whole batch, its earlier answers included. With
    // batch_ cleared, endBatch() returns false and a further answer gets a transaction of its own.
    if (!done(code)) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      batch_ = false;
    }
  }
  return code;
}

// Batches do not nest: a second call returns false and leaves the running one as it is.
bool ReviewRecord::beginBatch() {
  if (!ensureOpen() || batch_) return false;
  batch_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  return batch_;
}

bool ReviewRecord::endBatch() {
  if (!batch_) return false;
  batch_ = false;
  const int code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return true;
  // A COMMIT that fails, on a busy database for instance, can leave the transaction open, and the
  // next BEGIN would then fail.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  fail("write", code);
  return false;
}

// Moves the pair's cards in both directions, as the condition leaves the direction out. The
// answers keep the words they were given under and stay tied to the card by its id.
bool ReviewRecord::moveCards(int list, const std::string& oldEnglish, const std::string& oldRussian,
                             const std::string& newEnglish, const std::string& newRussian) {
  if (oldEnglish == newEnglish && oldRussian == newRussian) return true;
  // No record yet means nothing to move, which is a success; a record that could not be opened is
  // not.
  if (!openIfThere()) return problem_.empty();
  // Where the new words already have a card in the same direction, that card stays and the old one
  // keeps its old words.
  Statement move(db_,
                 "UPDATE OR IGNORE card SET english = ?4, russian = ?5"
                 " WHERE list = ?1 AND english = ?2 AND russian = ?3");
  move.bind(1, static_cast<std::int64_t>(list));
  move.bind(2, oldEnglish);
  move.bind(3, oldRussian);
  move.bind(4, newEnglish);
  move.bind(5, newRussian);
  const int code = move.step();
  if (done(code)) return true;
  fail("write", code);
  return false;
}

// `now` matters only when `all` is false, and `lastList` only together with `list`: 3 and 5 visit
// lists 3, 4 and 5.
void ReviewRecord::visitCards(std::int64_t now, bool all, std::optional<int> list,
                              const std::function<bool(const CardEntry&)>& visit,
                              std::optional<int> lastList) {
  if (!openIfThere()) return;
  // Only the conditions asked for, so that the index on due serves both the choice and the
  // order.
  std::string sql = std::string("SELECT ") + kCardColumns + " FROM card WHERE 1";
  if (!all) sql += " AND due <= ?1";
  if (list) sql += lastList ? " AND list BETWEEN ?2 AND ?3" : " AND list = ?2";
  sql += " ORDER BY due, id";
  Statement read(db_, sql.c_str());
  // Each value is bound under the condition that put its parameter into the text; the fixed
  // numbers keep ?2 and ?3 in place when ?1 is absent.
  if (!all) read.bind(1, now);
  if (list) read.bind(2, static_cast<std::int64_t>(*list));
  if (list && lastList) read.bind(3, static_cast<std::int64_t>(*lastList));
  int code = SQLITE_OK;
  while ((code = read.step()) == SQLITE_ROW) {
    // By the order of kCardColumns the key is at 0 to 3, the schedule at 4 to 11 and the id at 12.
    // A visitor returning false ends the read without an error.
    if (!visit(CardEntry{keyAt(read, 0), scheduleAt(read, 4), read.integer(12)})) return;
  }
  // The rows before a failure have been visited by then, so a caller must look at the record's
  // state before it relies on them.
  if (code != SQLITE_DONE) fail("read", code);
}

std::vector<CardEntry> ReviewRecord::cards(std::int64_t now, bool all, std::optional<int> list) {
  std::vector<CardEntry> found;
  visitCards(now, all, list, [&found](const CardEntry& card) {
    found.push_back(card);
    return true;
  });
  return found;
}

void ReviewRecord::visitAnswers(std::optional<int> list,
                                const std::function<bool(const AnswerEntry&)>& visit) {
  if (!openIfThere()) return;
  // By id, which is the order the answers were given in: a clock set back dates an answer
  // before the one given ahead of it, and the schedule took them in the order given.
  Statement read(
      db_,
      "SELECT time, list, english, russian, direction, test, right, rating, card, stability"
      " FROM answer WHERE (?1 OR list = ?2) ORDER BY id");
  // ?1 set to 1 lets every list through, and the 0 bound to ?2 then plays no part.
  read.bind(1, static_cast<std::int64_t>(list ? 0 : 1));
  read.bind(2, static_cast<std::int64_t>(list.value_or(0)));
  int code = SQLITE_OK;
  // One entry is refilled for each row, so a visitor must copy what it wants to keep, as answers()
  // does.
  AnswerEntry answer;
  while ((code = read.step()) == SQLITE_ROW) {
    answer.time = read.integer(0);
    answer.card = keyAt(read, 1);
    answer.test = static_cast<AnswerTest>(read.integer(5));
    answer.right = read.integer(6) != 0;
    answer.rating = static_cast<Rating>(read.integer(7));
    answer.cardId = read.integer(8);
    answer.stability = read.real(9);
    if (!visit(answer)) return;
  }
  if (code != SQLITE_DONE) fail("read", code);
}

// Holds all the answers in memory at once; visitAnswers() is the way to go through a long record.
std::vector<AnswerEntry> ReviewRecord::answers(std::optional<int> list) {
  std::vector<AnswerEntry> found;
  visitAnswers(list, [&found](const AnswerEntry& answer) {
    found.push_back(answer);
    return true;
  });
  return found;
}

}  // namespace quillow
