// The sample record: answers right more often as a card is asked again, like a learner's.
#include "sample_record.h"

#include <fstream>
#include <random>

#include "record/review_record.h"

namespace quillow::sample {

namespace {

// Makes up a learner's history: first the word lists as RUSS files, then answers day by day up to
// shape.end, recorded as one batch. Lists and answers pick their words from these two tables by
// the same arithmetic, so each card asked is a pair in its list; a change to one must be made in
// the other. One generator with a fixed seed decides days off, amounts, cards and outcomes, so an
// added or moved draw changes those after it.
const char* const kEnglish[] = {"yes",  "no",    "house",  "cat",  "water", "bread",
                                "day",  "night", "window", "door", "book",  "tea",
                                "milk", "city",  "river",  "sun"};
// Stored Russian: letter codes (128-174) and the Latin look-alikes.
const char* const kRussian[] = {
    "\x86"
    "a",
    "\x95"
    "e\x98",
    "\x86"
    "o\x97",
    "KOT",
    "\x84o\x86"
    "a",
    "x\x92"
    "e\x81",
    "\x86"
    "e\x95\x9c",
    "\x95o\x9d\x9c",
    "o\x97\x95o",
    "\x86\x84"
    "e\x98\x9c",
    "K\x95\x96\x81"
    "a",
    "\x9a"
    "a\x96",
    "\x94o\x92o\x91o",
    "\x81opo\x86",
    "pe\x91"
    "a",
    "co\x92\x95\x9b"
    "e"};

}  // namespace

bool writeSampleRecord(const std::string& folder, const SampleShape& shape, std::string& why) {
  std::mt19937 random(20270105);
  for (int list = 1; list <= shape.lists; ++list) {
    std::ofstream out(folder + "/RUSS" + std::to_string(list) + ".DAT", std::ios::binary);
    for (int pair = 0; pair < shape.pairsPerList; ++pair) {
      // Past 16 pairs the English word gets a number to stay unique, and the Russian one is
      // shifted by the list: pair 17 of list 1 is "no1" with kRussian[2].
      out << kEnglish[pair % 16] << (pair >= 16 ? std::to_string(pair / 16) : "") << ","
          << kRussian[(pair + list) % 16] << ",";
    }
    if (!out) {
      why = "cannot write the lists";
      return false;
    }
  }
  ReviewRecord record(folder, RecordClock(shape.end));
  if (!record.ensureOpen()) {
    why = record.problem();
    return false;
  }
  record.beginBatch();
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  for (int day = shape.days; day >= 1; --day) {
    const std::int64_t morning = shape.end - day * 86400 + 7 * 3600;
    // A day off now and then; more answers on some days than on others.
    if (!shape.everyDay && random() % 9 == 0) continue;
    // With 20 answers per list this gives 20 when everyDay is set, otherwise 10 to 30.
    const int answers =
        shape.everyDay
            ? shape.answersPerList
            : shape.answersPerList / 2 +
                  static_cast<int>(random() % static_cast<unsigned>(shape.answersPerList + 1));
    for (int list = 1; list <= shape.lists; ++list) {
      for (int k = 0; k < answers; ++k) {
        const int pair = static_cast<int>(random() % static_cast<unsigned>(shape.pairsPerList));
        AnswerEntry answer;
        answer.time = morning + (list * shape.answersPerList + k) * 7;
        answer.card = CardKey{
            list, std::string(kEnglish[pair % 16]) + (pair >= 16 ? std::to_string(pair / 16) : ""),
            kRussian[(pair + list) % 16],
            k % 2 == 0 ? CardDirection::EnglishToRussian : CardDirection::RussianToEnglish};
        // With the direction alternating and every third answer a choice, any six answers in a row
        // cover both tests in both directions.
        answer.test = k % 3 == 0 ? AnswerTest::Choice : AnswerTest::Typed;
        // Rises evenly with the days: over 10 days from 0.55 on the first to 0.91 on the last.
        const double skill = 0.55 + 0.4 * (shape.days - day) / shape.days;
        answer.right = chance(random) < skill;
        answer.rating = ratingOf(answer.test, answer.right);
        if (!record.recordAnswer(answer)) {
          why = record.problem();
          return false;
        }
      }
    }
  }
  record.endBatch();
  return true;
}

}  // namespace quillow::sample
