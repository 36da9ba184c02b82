// The review record: every answer given and every card's schedule, in a SQLite database in
// the lists folder. A record that cannot be opened or written costs nothing but itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/host_files.h"
#include "record/record_clock.h"
#include "schedule/fsrs.h"

struct sqlite3;

namespace quillow {

// The record's file in the lists folder: no list number names it, no import can take it.
inline constexpr const char* kRecordFileName = "QUILLOW.DB";
// The schema this program writes; an older record is brought up to it when opened.
inline constexpr int kRecordSchemaVersion = 1;

enum class CardDirection { EnglishToRussian = 0, RussianToEnglish = 1 };
enum class AnswerTest { Choice = 0, Typed = 1 };

// One pair of one list in one direction, with its bytes as the list stores them.
struct CardKey {
  int list = 0;
  std::string english;
  std::string russian;
  CardDirection direction = CardDirection::EnglishToRussian;
};

struct CardEntry {
  CardKey key;
  CardSchedule schedule;
  std::int64_t id = 0;
};

struct AnswerEntry {
  std::int64_t time = 0;  // UTC seconds
  CardKey card;
  AnswerTest test = AnswerTest::Choice;
  bool right = false;
  Rating rating = Rating::Again;
  // As read back: the card the answer was given to, and its stability after it.
  std::int64_t cardId = 0;
  double stability = 0.0;
};

// Wrong is Again; right is Good, by multiple choice as typed.
Rating ratingOf(AnswerTest test, bool right);

// How a program uses the record: a reader (the due, history and progress commands, the choice
// of a review's cards) opens it read-only and never migrates, switches or sets it aside; only
// a writer (the program's run, under the folder's exclusive lock) does.
enum class RecordUse { Write, Read };

class ReviewRecord {
 public:
  // No record: nothing is read or written (the tests of the screens run so).
  ReviewRecord() = default;
  // The record in `folder`, opened now if it is there and, for writing, made when it is first
  // written. A writer sets a damaged one aside under a new name first, with `notice()` saying
  // so, and opens one in a folder that cannot be written to be read as it stands. A name
  // QUILLOW.DB (or its -wal, -shm or -journal) that is not a plain file, and a database that
  // another program made, are never opened to be written nor changed: `problem()` says so.
  ReviewRecord(std::string folder, RecordClock clock, RecordUse use = RecordUse::Write);
  // Gives a record made without one its folder, as the constructor above does.
  void attach(std::string folder, RecordClock clock, RecordUse use = RecordUse::Write);
  // Gives it its folder without opening anything: the record is opened (and a damaged one set
  // aside) at its first use, so that a start does not wait on the record, however large.
  void attachUnopened(std::string folder, RecordClock clock);
  ~ReviewRecord();
  ReviewRecord(const ReviewRecord&) = delete;
  ReviewRecord& operator=(const ReviewRecord&) = delete;

  bool configured() const { return !folder_.empty(); }
  // Whether the record is open now (it may be made later, at the first write).
  bool isOpen() const { return db_ != nullptr; }
  // Opens (and, for writing, makes) the record now; false and `problem()` when it cannot.
  bool ensureOpen();
  // Opens the record now if its file is there, without making it.
  bool openIfThere();
  // The line that says what is wrong with the record, empty while nothing is.
  const std::string& problem() const { return problem_; }
  // The line a writer says on leaving: a damaged record set aside, or a record it left alone
  // (not a plain file, another program's database, a newer schema); empty when neither.
  const std::string& notice() const { return notice_; }
  std::int64_t now() const { return clock_.now(); }
  // Whether a read of the record failed (at the open, or a statement after it): the answer a
  // command gave from it is not whole.
  bool readFailed() const { return readFailed_; }
  // How many answers could not be written in this run.
  int lostAnswers() const { return lostAnswers_; }
  // Called after each opening and each answer, which may have changed notice(), problem() or
  // lostAnswers(): for a run that says them as they come. None by default.
  void watch(std::function<void()> changed) { changed_ = std::move(changed); }

  // Writes the answer and the card's new schedule in one transaction, committed before it
  // returns; false (and the answer counted as lost) when the record cannot take it.
  bool recordAnswer(const AnswerEntry& answer);
  // For tools that write many answers at once: one transaction from here to endBatch, not
  // one for each answer.
  bool beginBatch();
  bool endBatch();
  // Moves the cards of a pair of `list` to its new text; a card that the new text already has
  // is kept, the moved one then stays with the old text. False when the record refused it.
  bool moveCards(int list, const std::string& oldEnglish, const std::string& oldRussian,
                 const std::string& newEnglish, const std::string& newRussian);

  // Cards due at `now` (every card with `all`), of `list` or of all lists, by due time.
  std::vector<CardEntry> cards(std::int64_t now, bool all, std::optional<int> list);
  // The same cards one by one, in the same order, while `visit` returns true; with `lastList`,
  // those of the lists from `list` to `lastList`.
  void visitCards(std::int64_t now, bool all, std::optional<int> list,
                  const std::function<bool(const CardEntry&)>& visit,
                  std::optional<int> lastList = std::nullopt);
  // Checks every page of the record (the opening checks only its header and schema), for a
  // reader that reads it all anyway: false, with problem() saying it is damaged and the record
  // closed, when it is. True when there is no record or it is whole.
  bool checkWhole();

  // Every answer of `list` or of all, in the order they were given (which a clock set back
  // makes other than the order of their times), one by one while `visit` returns true.
  void visitAnswers(std::optional<int> list, const std::function<bool(const AnswerEntry&)>& visit);
  // The same answers, all at once.
  std::vector<AnswerEntry> answers(std::optional<int> list);
  // The card's stored schedule, a new card's when there is none.
  CardSchedule scheduleOf(const CardKey& key);

  // Remembers a failure of the database: the line for the commands, and whether it was damage.
  void fail(const std::string& what, int code);

 private:
  bool openDatabase(bool create);
  bool openToRead(const std::string& path);
  bool setAsideDamaged();
  bool setAsideLeftLog();
  // After a write met damage in the open record: set aside and a fresh one opened, once a run.
  bool setAsideAfterDamage(int code);
  int writeAnswer(const AnswerEntry& answer);

  std::string folder_;
  RecordClock clock_;
  sqlite3* db_ = nullptr;
  std::string problem_;
  std::string notice_;
  int lostAnswers_ = 0;
  std::function<void()> changed_;
  RecordUse use_ = RecordUse::Write;
  bool setAside_ = false;
  bool batch_ = false;
  bool readFailed_ = false;
  int readProblem_ = 0;  // why a record open only to be read could not be opened to write
  int readProblemHost_ = 0;
  std::unique_ptr<HostFiles> files_;  // the lists folder's files, for the record's own names
};

}  // namespace quillow
