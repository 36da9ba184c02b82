// Writes the review-log fixture of the card scheduler with the reference ts-fsrs 5.4.2: many
// cards, each a sequence of answers at chosen times, with the schedule after every answer.
//
// Run by hand, never by the tests:  cd tools/fsrs_fixture && npm ci && npm run fixture
// The cards come from a generator with a fixed seed, so the file is the same on every run.
import { writeFileSync } from "node:fs";
import { createEmptyCard, fsrs, FSRSVersion, generatorParameters, Rating, State } from "ts-fsrs";

if (!FSRSVersion.startsWith("v5.4.2 ")) throw new Error(`${FSRSVersion}: the fixture needs ts-fsrs 5.4.2`);

const scheduler = fsrs(generatorParameters({ enable_fuzz: false }));

const SECOND = 1000;
const MINUTE = 60 * SECOND;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;
const YEAR = 365 * DAY;

// A small generator with a fixed seed (mulberry32): the same cards on every run.
function seededRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = seededRandom(20270101);
const between = (low, high) => low + Math.floor(random() * (high - low + 1));
const pick = (items) => items[Math.floor(random() * items.length)];

const ratingName = { [Rating.Again]: "again", [Rating.Hard]: "hard", [Rating.Good]: "good" };
const stateName = {
  [State.New]: "new", [State.Learning]: "learning", [State.Review]: "review",
  [State.Relearning]: "relearning",
};

// An answer as a learner gives them: half by multiple choice, half typed, a quarter wrong.
function someAnswer() {
  const r = random();
  return { test: random() < 0.5 ? "choice" : "typed", right: r >= 0.25 };
}
// Quillow's rating of an answer: wrong is Again, right is Good, whatever the kind of test.
const ratingOfAnswer = (given) => (given.right ? Rating.Good : Rating.Again);

// When the next answer comes, relative to the card's last review and its due time.
function nextTime(card, last) {
  const due = card.due.getTime();
  const kind = random();
  if (kind < 0.35) return due;                                       // exactly when due
  if (kind < 0.5) return due + between(1, 59) * SECOND;               // seconds late
  if (kind < 0.6) return last + between(0, (due - last) / SECOND) * SECOND; // early, maybe at once
  if (kind < 0.72) return due + between(1, 12 * 60) * MINUTE;         // hours late
  if (kind < 0.82) return due + between(1, 90) * DAY + between(0, DAY / SECOND) * SECOND;
  if (kind < 0.87) return due + between(1, 12) * YEAR + between(0, DAY / SECOND) * SECOND;
  if (kind < 0.93) {                                                  // just before a UTC midnight
    const midnight = Math.ceil((last + 1) / DAY) * DAY;
    return Math.max(last, midnight - between(1, 120) * SECOND);
  }
  const midnight = Math.ceil((last + 1) / DAY) * DAY;                 // just after one
  return midnight + between(0, 120) * SECOND;
}

const rows = [];
// `given` is the test and the answer that gave the rating, when the rating came from one.
function answer(id, card, time, rating, given) {
  const now = new Date(time);
  const recall = card.state === State.New ? "-" : scheduler.get_retrievability(card, now, false);
  const next = scheduler.next(card, now, rating).card;
  rows.push([id, time / SECOND, ratingName[rating], next.due.getTime() / SECOND, next.stability,
    next.difficulty, stateName[next.state], next.learning_steps, next.reps, next.lapses, recall,
    given ? given.test : "-", given ? (given.right ? "right" : "wrong") : "-"]
    .join("\t"));
  return next;
}

// Card 1: Good, Good, Again, Good, Hard from 2027-01-01T10:00:00Z, each when due.
{
  let card = createEmptyCard(new Date(Date.UTC(2027, 0, 1, 10)));
  for (const rating of [Rating.Good, Rating.Good, Rating.Again, Rating.Good, Rating.Hard])
    card = answer(1, card, card.due.getTime(), rating);
}
// Cards 2-4: right every time, each answer when due, then late, so the interval reaches the
// maximum; then Hard and Good at the maximum.
for (const [id, lateness] of [[2, 0], [3, 30 * DAY], [4, YEAR]]) {
  let card = createEmptyCard(new Date(Date.UTC(2026, 5, 1, 8, 30, 15)));
  let time = card.due.getTime();
  for (let k = 0; k < 24; ++k) {
    card = answer(id, card, time, k % 7 === 3 ? Rating.Hard : Rating.Good);
    time = card.due.getTime() + (k > 1 ? lateness : 0);
  }
  card = answer(id, card, card.due.getTime(), Rating.Hard);
  card = answer(id, card, card.due.getTime(), Rating.Good);
  card = answer(id, card, card.due.getTime() + 2 * DAY, Rating.Again);
}
// Card 5: wrong again and again, then answers within the same minute and the same day.
{
  let card = createEmptyCard(new Date(Date.UTC(2026, 11, 31, 23, 58, 1)));
  let time = card.due.getTime();
  for (const rating of [1, 1, 2, 2, 3, 1, 3, 3, 1, 1, 2, 3, 3, 2, 1, 3]) {
    card = answer(5, card, time, rating);
    time += between(0, 40) * SECOND;
  }
}
// Cards 6 on: random answers at random times.
for (let id = 6; id < 406; ++id) {
  const created = Date.UTC(2026, 0, 1) + between(0, 4 * 365) * DAY + between(0, DAY / SECOND) * SECOND;
  let card = createEmptyCard(new Date(created));
  let time = created + pick([0, 0, between(1, 600) * SECOND, between(1, 400) * DAY]);
  const answers = between(1, 30);
  for (let k = 0; k < answers; ++k) {
    const last = time;
    const given = someAnswer();
    card = answer(id, card, time, ratingOfAnswer(given), given);
    time = nextTime(card, last);
  }
}

const output = process.argv[2] ?? "fsrs_reviews.tsv";
const header = [
  "# Card schedules after each answer, made by tools/fsrs_fixture/make_fixture.mjs with ts-fsrs",
  "# 5.4.2 (enable_fuzz false). Times in seconds since 1970-01-01 UTC; a card starts new and",
  "# takes its answers in the order of its rows. recall is the probability of recall just before",
  "# the answer ('-' for a new card). test and answer are the kind of test and the answer that",
  "# gave the rating, '-' where a card takes chosen ratings (Hard among them) instead.",
  "card\ttime\trating\tdue\tstability\tdifficulty\tstate\tstep\treps\tlapses\trecall\ttest\tanswer",
];
writeFileSync(output, header.concat(rows).join("\n") + "\n");
console.log(`${rows.length} answers written to ${output}`);
