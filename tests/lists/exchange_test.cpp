// Import and export of word lists: the checks of a pair, the readers, round trips, the reports.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "case_names.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "console/version.h"
#include "cyrillic/letter_codes.h"
#include "exchange/cyrillic_text.h"
#include "exchange/deck_pairs.h"
#include "exchange/list_commands.h"
#include "exchange/pair_check.h"
#include "exchange/unicode_text.h"
#include "exchange_fixture.h"
#include "frontends/headless_display.h"
#include "harness.h"
#include "wordlists/records.h"

namespace quillow {
namespace {

using testing::deckRequest;
using testing::fixture;
using testing::ListsFolder;

// Two ranges of stored bytes stand for Russian letters: the codes from kFirstLetterCode to
// kLastLetterCode, and the Latin letters of kLookAlikeLetters, which are stored in place of the
// Cyrillic letters they resemble. Both are walked here, because neither gives the whole alphabet
// alone.
TEST(UnicodeLetters, EveryStoredLetterHasItsOwnCyrillicLetterAndBack) {
  std::set<std::string> letters;
  // Turns one stored byte into UTF-8 and that text back into a byte, which must be the one it
  // started from. A byte without a letter makes value() throw, so a gap in the code range fails
  // the test at once.
  auto backAndForth = [&](std::uint8_t byte) {
    const std::string unicode = russianAsUnicode(std::string(1, static_cast<char>(byte))).value();
    letters.insert(unicode);
    std::size_t at = 0;
    EXPECT_EQ(storedRussianLetter(nextCodePoint(unicode, at)), byte) << unicode;
  };
  // The counter is an int and is narrowed only in the call, so the loop would still end if the
  // last code were the highest value of a byte.
  for (int code = kFirstLetterCode; code <= kLastLetterCode; ++code)
    backAndForth(static_cast<std::uint8_t>(code));
  for (const LookAlikeLetter& alike : kLookAlikeLetters)
    backAndForth(static_cast<std::uint8_t>(alike.latin));
  // Two bytes that gave the same letter would leave the set short of 66, that is 33 letters in two
  // cases, even if each byte came back correctly by itself.
  EXPECT_EQ(letters.size(), 66u);  // the whole alphabet in both cases, each once
  // H and b are stored look-alikes and come out as Cyrillic Н and Ь; the blank and the marks pass
  // through unchanged.
  EXPECT_EQ(russianAsUnicode("H b ;.'?"), "Н Ь ;.'?");
  EXPECT_FALSE(russianAsUnicode("\xAF").has_value());  // 175: no letter
  // One byte that cannot be shown refuses the whole text, although the a before it is a valid
  // look-alike; no part of the text is returned.
  EXPECT_FALSE(russianAsUnicode("a\x01").has_value());
}

// One row of the table for checkPair. An accepted row is compared by its stored bytes and a
// refused row by field and reason, so the members of the other outcome are fill-ins that the test
// does not read.
struct PairCase {
  const char* name;
  const char* english;
  const char* russian;
  bool accepted;
  // Together with reason this is read for refused rows only; accepted rows carry English and Empty
  // here without meaning them.
  PairField field;
  RefusalReason reason;
  const char* stored;  // the Russian bytes when accepted
};

class PairChecks : public ::testing::TestWithParam<PairCase> {};

// Calls checkPair without its third argument, so the rows show the default treatment of blanks at
// the ends: "  no  " with " нет " is stored without them. Callers that need the blanks pass
// BlankEnds::Keep.
TEST_P(PairChecks, AcceptOrRefuseForTheReason) {
  const PairCase& c = GetParam();
  const PairCheck check = checkPair(c.english, c.russian);
  // An assertion rather than an expectation: with the wrong outcome the checks below would compare
  // a pair or a refusal that does not belong to the row.
  ASSERT_EQ(check.accepted, c.accepted) << c.name << ": " << refusalText(check.refusal);
  if (c.accepted) {
    EXPECT_EQ(check.pair.russian, c.stored) << c.name;
  } else {
    EXPECT_EQ(check.refusal.field, c.field) << c.name;
    EXPECT_EQ(check.refusal.reason, c.reason) << c.name << ": " << refusalText(check.refusal);
  }
}

constexpr auto kEnglish = PairField::English;
constexpr auto kRussian = PairField::Russian;
// The limit is 32 stored bytes, not UTF-8 bytes: 32 letters д take 64 bytes of UTF-8 and are
// accepted, 33 are refused. A hyphen, a digit or ! is refused in the Russian field because its key
// types a letter there, while ? . ; ' are taken. Any Latin letter is refused too, whether it looks
// Cyrillic (o) or not (z). Stored bytes are split as "\x86" "a" because a hex escape takes every
// hex digit that follows, so "\x86a" would be one escape.
INSTANTIATE_TEST_SUITE_P(
    Table, PairChecks,
    ::testing::Values(
        PairCase{"lookalikes", "yes", "да", true, kEnglish, RefusalReason::Empty,
                 "\x86"
                 "a"},
        PairCase{"capital soft sign and en", "Soft N", "Ь Н", true, kEnglish, RefusalReason::Empty,
                 "b H"},
        PairCase{"blanks trimmed", "  no  ", " нет ", true, kEnglish, RefusalReason::Empty,
                 "\x95"
                 "e\x98"},
        PairCase{"Russian marks", "what?", "что?.;'", true, kEnglish, RefusalReason::Empty,
                 "\x9F\x98o?.;'"},
        PairCase{"English marks", "(it's) up-to-date; ok.", "да", true, kEnglish,
                 RefusalReason::Empty,
                 "\x86"
                 "a"},
        PairCase{"32 stored bytes", "abcdefghijklmnopqrstuvwxyzabcdef",
                 "дддддддддддддддддддддддддддддддд", true, kEnglish, RefusalReason::Empty,
                 "\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86"
                 "\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86\x86"},
        PairCase{"English empty", "   ", "да", false, kEnglish, RefusalReason::Empty, ""},
        PairCase{"Russian empty", "yes", "", false, kRussian, RefusalReason::Empty, ""},
        PairCase{"English 33 bytes", "abcdefghijklmnopqrstuvwxyzabcdefg", "да", false, kEnglish,
                 RefusalReason::TooLong, ""},
        PairCase{"Russian 33 letters", "yes", "ддддддддддддддддддддддддддддддддд", false, kRussian,
                 RefusalReason::TooLong, ""},
        PairCase{"English comma", "yes, sir", "да", false, kEnglish, RefusalReason::Comma, ""},
        PairCase{"Russian comma", "tea", "чай, кофе", false, kRussian, RefusalReason::Comma, ""},
        PairCase{"Russian hyphen", "somebody", "кто-нибудь", false, kRussian,
                 RefusalReason::KeyTypesLetter, ""},
        PairCase{"Russian digit", "one", "1 раз", false, kRussian, RefusalReason::KeyTypesLetter,
                 ""},
        PairCase{"Russian bang", "thanks", "спасибо!", false, kRussian,
                 RefusalReason::KeyTypesLetter, ""},
        PairCase{"Russian Latin o", "cat", "кoшка", false, kRussian, RefusalReason::LatinLetter,
                 ""},
        PairCase{"Russian Latin z", "zebra", "zебра", false, kRussian, RefusalReason::LatinLetter,
                 ""},
        PairCase{"English digit", "route 66", "шоссе", false, kEnglish,
                 RefusalReason::OtherCharacter, ""},
        PairCase{"English accent", "café", "кафе", false, kEnglish, RefusalReason::OtherCharacter,
                 ""},
        PairCase{"English Cyrillic", "да", "да", false, kEnglish, RefusalReason::OtherCharacter,
                 ""},
        PairCase{"Russian other script", "dog", "σκύλος", false, kRussian,
                 RefusalReason::OtherCharacter, ""},
        PairCase{"Russian quote", "say", "\"да\"", false, kRussian, RefusalReason::OtherCharacter,
                 ""}),
    testing::caseName<PairCase>);

// A list with every letter code, every look-alike and the marks each field takes.
std::vector<WordPair> everyLetterList() {
  std::vector<WordPair> pairs;
  std::string codes;
  // Collects the stored codes themselves, not Unicode text, since recordText is given the bytes as
  // the list file holds them.
  for (int code = kFirstLetterCode; code <= kLastLetterCode; ++code)
    codes += static_cast<char>(code);
  // Cuts the codes into fields of at most 30 bytes, which stays under the limit of 32. substr
  // shortens the last piece by itself, so the codes need not be a multiple of 30.
  for (std::size_t at = 0; at < codes.size(); at += 30)
    pairs.push_back({"letters", codes.substr(at, 30)});
  std::string alikes;
  for (const LookAlikeLetter& alike : kLookAlikeLetters) alikes += alike.latin;
  // The look-alikes share a single field, so a longer kLookAlikeLetters table must still fit into
  // 32 bytes or the import will refuse this pair.
  pairs.push_back({"look alikes", alikes});
  // The marks differ by field: brackets and the hyphen appear in the English only, because the
  // Russian field refuses the hyphen. The semicolon and the apostrophe also put the quoting of the
  // text formats to work.
  pairs.push_back({"(what's) up-to-date; right? ok.", "\x9F\x98o . ; ' ? H b"});
  // The shortest possible fields, one byte each.
  pairs.push_back({"Z", "\xAE"});
  return pairs;
}

class RoundTrip : public ::testing::TestWithParam<DeckFormat> {};

// Writes a list file, exports it, imports the export over the same list and compares bytes. Any
// letter, mark or blank that export and import treat differently shows up as a changed file.
TEST_P(RoundTrip, ExportThenImportReplaceGivesTheSameBytes) {
  ListsFolder lists;
  std::string bytes;
  for (const WordPair& pair : everyLetterList()) bytes += recordText(pair);
  lists.folder.write("RUSS7.DAT", bytes);
  const std::string exported = lists.exported("7", GetParam());
  // UTF-8 starts Cyrillic letters with D0 or D1. C3 starts the accented Latin letters U+00C0 to
  // U+00FF, which is what would appear if stored bytes had been taken for characters of a Western
  // code page.
  EXPECT_EQ(exported.find("\xC3"), std::string::npos);  // real Cyrillic, no code page bytes
  lists.folder.write("deck", exported);
  ImportRequest request = deckRequest("deck", "7");
  // The file is called just "deck", with no ending that could tell its format, so the request
  // names it.
  request.format = GetParam();
  // List 7 is still there from the start of the test, and an import does not overwrite an existing
  // list unless replace is set.
  request.replace = true;
  ASSERT_EQ(lists.import(request), CommandStatus::Done) << lists.report.str();
  EXPECT_EQ(lists.folder.read("RUSS7.DAT"), bytes);
  // Five pairs: two pieces of letter codes, the look-alikes, the marks and the single letter. If
  // the letter table grows past 60 codes, everyLetterList returns more pairs and this number has
  // to change.
  EXPECT_NE(lists.report.str().find("Wrote 5 pairs; refused 0 rows"), std::string::npos)
      << lists.report.str();
  const std::string out = "out" + std::to_string(static_cast<int>(GetParam()));
  // The whole folder is compared, so one leftover file fails the test. The expected order is that
  // of the bytes, capitals before small letters.
  EXPECT_EQ(lists.folder.names(),
            (std::vector<std::string>{"RUSS7.DAT", "deck", out}));  // no scratch file
}

// Names a case by using the format's enum value as an index, so the names must stand in the order
// of DeckFormat. A further format needs a name here before it is added to the cases below, or the
// index would run past the array.
std::string formatName(const ::testing::TestParamInfo<DeckFormat>& info) {
  const char* names[] = {"Tsv", "Csv", "Kvtml"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         ::testing::Values(DeckFormat::Tsv, DeckFormat::Csv, DeckFormat::Kvtml),
                         formatName);

// Fixes the exact bytes for the two text formats, including line ends: a bare line feed in the tab
// form, a carriage return and line feed in the comma form. The number text "07" is kept as written
// and finds RUSS07.DAT.
TEST(ExportFormats, HeadersAndQuotingAsOtherProgramsReadThem) {
  ListsFolder lists;
  lists.folder.write("RUSS07.DAT", recordText({"what; now", "\x9F\x98o"}) + recordText({"yes",
                                                                                        "\x86"
                                                                                        "a"}));
  EXPECT_EQ(lists.exported("07", DeckFormat::Tsv),
            "#separator:tab\n#html:false\n#columns:English\tRussian\nwhat; now\tчто\nyes\tда\n");
  // "what; now" is quoted although the separator is a comma, so a reader that splits at semicolons
  // still sees one field. The tab form above leaves the same field unquoted.
  EXPECT_EQ(lists.exported("07", DeckFormat::Csv),
            "English,Russian\r\n\"what; now\",что\r\nyes,да\r\n");
  // Only the parts that matter to a reader are looked for, so indentation and the order of other
  // elements may change without breaking the test.
  const std::string kvtml = lists.exported("07", DeckFormat::Kvtml);
  for (const std::string& part : std::vector<std::string>{
           "<kvtml version=\"2.0\">", "<generator>" + std::string(kProgramTitle) + "</generator>",
           "<locale>en</locale>", "<locale>ru</locale>", "<name>Russian</name>",
           "<translation id=\"1\">", "<text>что</text>"}) {
    EXPECT_NE(kvtml.find(part), std::string::npos) << part;
  }
}

// The fixture mixes rows that can be stored with three that cannot. The good rows are written even
// so, and each refused row is reported with its line number and the cause.
TEST(ImportDecks, AFlashCardExportWithHtmlStressMarksAndATagsColumn) {
  ListsFolder lists;
  lists.folder.write("deck.txt", fixture("flashcard_deck.txt"));
  ASSERT_EQ(lists.import(deckRequest("deck.txt", "3")), CommandStatus::Done) << lists.report.str();
  // The six rows as stored bytes. The stress marks of the deck do not appear in them; the summary
  // counts three as dropped, and the rows that carried them are not refused for it.
  const std::string expected = recordText({"yes",
                                           "\x86"
                                           "a"}) +
                               recordText({"no",
                                           "\x95"
                                           "e\x98"}) +
                               recordText({"milk", "\x94o\x93o\x91o"}) +
                               recordText({"bread",
                                           "x\x93"
                                           "e\x81"}) +
                               recordText({"goodbye",
                                           "\x86o c\x82\x8E\x86"
                                           "a\x95\x8E\xAE"}) +
                               recordText({"yoghurt", "\x90o\x84yp\x98"});
  EXPECT_EQ(lists.folder.read("RUSS3.DAT"), expected);
  const std::string report = lists.report.str();
  // Line numbers are those of the file. The message also names the letter the refused key would
  // type, which tells the user why a plain hyphen cannot be stored.
  EXPECT_NE(report.find("line 10: Russian holds - (its key types ю)"), std::string::npos) << report;
  EXPECT_NE(report.find("line 12: Russian holds a comma"), std::string::npos) << report;
  EXPECT_NE(report.find("line 13: Russian holds ! (its key types П)"), std::string::npos) << report;
  EXPECT_NE(
      report.find(
          "Wrote 6 pairs; refused 3 rows (comma 1, untypeable mark 2); dropped 3 stress marks."),
      std::string::npos)
      << report;
}

// The refused rows are listed up to a bound, then counted, and the summary still counts all.
TEST(ImportDecks, RefusedRowsAreListedUpToTwentyThenCounted) {
  // The cases stand on both sides of the bound: 20 refused rows are listed in full with no further
  // line, and the 21st is the first to be counted instead.
  const struct {
    int refused;
    int listed;
    const char* more;  // the line after the listed rows, or nothing
  } cases[] = {{0, 0, nullptr},
               {20, 20, nullptr},
               {21, 20, "d.tsv: and 1 more refused row\n"},
               {250, 20, "d.tsv: and 230 more refused rows\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    std::string deck = "yes\tда\n";
    // The separator is a tab, so the comma stays inside the Russian field and refuses the row.
    for (int k = 0; k < c.refused; ++k) deck += "w" + std::to_string(k) + "\tда, нет\n";
    ListsFolder lists;
    ASSERT_EQ(lists.importWritten("d.tsv", deck, "1"), CommandStatus::Done) << lists.report.str();
    const std::string report = lists.report.str();
    std::size_t rows = 0;
    // Counts the listed rows by their common start. The search goes on one place after the last
    // find, since starting at the same place would find it for ever.
    for (std::size_t at = report.find("d.tsv: line "); at != std::string::npos;
         at = report.find("d.tsv: line ", at + 1))
      ++rows;
    EXPECT_EQ(rows, static_cast<std::size_t>(c.listed)) << report;
    if (c.listed > 0) {
      EXPECT_NE(report.find("d.tsv: line 21: "), std::string::npos) << report;
    }
    EXPECT_EQ(report.find("d.tsv: line 22: "), std::string::npos) << report;
    // The text stops before the plural s and so finds both "row" and "rows"; the exact wording,
    // with the count and the line end, is checked through c.more.
    const std::size_t more = report.find(" more refused row");
    if (c.more) {
      EXPECT_NE(report.find(c.more), std::string::npos) << report;
      EXPECT_LT(more, report.find("Wrote 1 pair")) << "before the summary";
    } else {
      EXPECT_EQ(more, std::string::npos) << report;
    }
    // The summary gives the full number: with 250 refused rows, 20 are listed, 230 are counted on
    // the extra line and the summary still says 250.
    EXPECT_NE(report.find("Wrote 1 pair; refused " + std::to_string(c.refused)), std::string::npos)
        << report;
  }
}

// The column holding Russian is found by its letters, not by its place: it comes first in this
// file, yet the records have the English first.
TEST(ImportDecks, AKvtmlFileOfTheTrainersWithRussianFirst) {
  ListsFolder lists;
  lists.folder.write("animals.kvtml", fixture("trainer_deck.kvtml"));
  ASSERT_EQ(lists.import(deckRequest("animals.kvtml", "12")), CommandStatus::Done)
      << lists.report.str();
  EXPECT_EQ(lists.folder.read("RUSS12.DAT"), recordText({"dog",
                                                         "co\x81"
                                                         "a\x91"
                                                         "a"}) +
                                                 recordText({"cat",
                                                             "\x91o\xA1\x91"
                                                             "a"}) +
                                                 recordText({"pike",
                                                             "\xA2y\x91"
                                                             "a"}));
  // A KVTML file has no rows of text to point to, so a refusal names the entry by its number.
  EXPECT_NE(lists.report.str().find("entry 3: English holds \"&\""), std::string::npos)
      << lists.report.str();
  EXPECT_NE(lists.report.str().find("refused 1 row (other character 1); dropped 1 stress mark."),
            std::string::npos)
      << lists.report.str();
  // The report gives both ways of counting: columns from 1, as in the options, and the translation
  // ids of the file from 0. Column 2 is therefore translation 1.
  EXPECT_NE(lists.report.str().find(
                "English from column 2 (translation 1), Russian from column 1 (translation 0)."),
            std::string::npos)
      << lists.report.str();
}

// One small deck and the list it must become. The bytes are a C string, which ends at the first
// NUL, so a deck holding NUL bytes cannot be a row here.
struct DeckCase {
  const char* name;
  const char* file;
  const char* bytes;
  // Counted from 1; 0 leaves the choice of the column to the import.
  int russianColumn;
  const char* records;  // the list written, or "" when nothing may be
};

// The records of yes / да and no / нет.
constexpr const char* kYesRecord =
    "yes,\x86"
    "a,";
// Each field in a list file is closed by a comma, the last one too. That is why a comma inside a
// field is refused: it would end the field early.
constexpr const char* kNoRecord =
    "no,\x95"
    "e\x98,";
constexpr const char* kYesNoRecords =
    "yes,\x86"
    "a,no,\x95"
    "e\x98,";

class ImportCases : public ::testing::TestWithParam<DeckCase> {};

// Imports into list 5 of a fresh folder. When nothing may be written, the test also checks that no
// RUSS5.DAT came into being, not even an empty one.
TEST_P(ImportCases, ReadAsTheFileSays) {
  const DeckCase& c = GetParam();
  ListsFolder lists;
  ImportRequest request;
  request.russianColumn = c.russianColumn;
  const CommandStatus status = lists.importWritten(c.file, c.bytes, "5", request);
  if (std::string(c.records).empty()) {
    EXPECT_EQ(status, CommandStatus::NothingWritten) << lists.report.str();
    EXPECT_FALSE(lists.folder.exists("RUSS5.DAT"));
  } else {
    ASSERT_EQ(status, CommandStatus::Done) << lists.report.str();
    EXPECT_EQ(lists.folder.read("RUSS5.DAT"), c.records);
  }
}

// The ending does not settle the separator: a .csv file whose rows hold tabs is split at tabs, so
// "да, да" is one field and is refused for its comma. In "csv quoted" the doubled quote becomes a
// real one, which the English field refuses. Decomposed letters are joined first: и with U+0306 is
// stored as й, е with U+0308 as ё. A row that lacks a column is refused alone, but broken quoting
// refuses the whole file.
INSTANTIATE_TEST_SUITE_P(
    Table, ImportCases,
    ::testing::Values(
        DeckCase{"csv header", "d.csv", "English,Russian\r\nyes,да\r\n", 0, kYesRecord},
        DeckCase{"csv Russian first", "d.csv", "да,yes\nнет,no\n", 0, kYesNoRecords},
        DeckCase{"csv semicolons", "d.csv", "yes;да;note, with comma\nno;нет;x\n", 0,
                 kYesNoRecords},
        DeckCase{"csv sep line", "d.csv", "sep=|\nyes|да\n", 0, kYesRecord},
        DeckCase{"csv tab sep line", "d.csv", "sep=\t\nyes\tда\n", 0, kYesRecord},
        DeckCase{"csv with tabs", "d.csv", "yes\tда, да\nno\tнет\n", 0, kNoRecord},
        DeckCase{"csv quoted", "d.csv", "\"yes\",\"да\"\n\"no\"\"\",нет\n", 0, kYesRecord},
        DeckCase{"csv byte order mark", "d.csv", "\xEF\xBB\xBFyes,да\n", 0, kYesRecord},
        DeckCase{"csv unclosed quote", "d.csv", "yes,\"да\n", 0, ""},
        DeckCase{"csv text after quote", "d.csv", "yes,\"да\"x\n", 0, ""},
        DeckCase{"txt sniffed csv", "d.txt", "yes,да\n", 0, kYesRecord},
        DeckCase{"txt sniffed kvtml", "d.txt",
                 "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><entries><entry><translation "
                 "id=\"0\"><text>yes</text>"
                 "</translation><translation "
                 "id=\"1\"><text>да</text></translation></entry></entries></kvtml>",
                 0, kYesRecord},
        DeckCase{"tsv columns header", "d.tsv", "#columns:Notes\tRussian\tEnglish\nx\tда\tyes\n", 0,
                 kYesRecord},
        DeckCase{"tsv separator semicolon", "d.tsv", "#separator:semicolon\nyes;да\n", 0,
                 kYesRecord},
        DeckCase{"tsv html off keeps tags", "d.tsv", "yes\t<b>да</b>\nno\tнет\n", 0, kNoRecord},
        DeckCase{"tsv decomposed letters", "d.tsv",
                 "yoghurt\tи\xCC\x86огурт\nhedgehog\tе\xCC\x88ж\n", 0,
                 "yoghurt,\x90o\x84yp\x98,hedgehog,\x88\x8A,"},
        DeckCase{"tsv russian column given", "d.tsv", "a\tb\tда\n", 3,
                 "a,\x86"
                 "a,"},
        DeckCase{"tsv russian column not given", "d.tsv", "a\tb\tда\n", 0,
                 "a,\x86"
                 "a,"},
        DeckCase{"tsv russian column named", "d.tsv", "yes\tда\n", 2, kYesRecord},
        DeckCase{"tsv missing column", "d.tsv", "yes\tда\nno\n", 0, kYesRecord},
        DeckCase{"no Cyrillic anywhere", "d.tsv", "yes\tno\n", 0, ""},
        DeckCase{"Windows-1251", "d.tsv", "yes\t\xE4\xE0\n", 0, kYesRecord},
        DeckCase{"neither UTF-8 nor Russian", "d.tsv", "caf\xE9\t\xE4\xE0\n", 0, ""},
        DeckCase{"empty file", "d.tsv", "", 0, ""},
        DeckCase{"every row refused", "d.tsv", "yes\tда-да\n", 0, ""},
        DeckCase{"kvtml not xml", "d.kvtml", "<kvtml><entries>", 0, ""},
        DeckCase{"kvtml wrong root", "d.kvtml", "<html><body>да</body></html>", 0, ""}),
    testing::caseName<DeckCase>);

// The most pairs of a list, as the refusal of a longer deck and the listing of a longer list
// word it.
TEST(ImportLists, TheLimitOfAListInTheWordsOfTheCommands) {
  ListsFolder lists;
  std::string deck;
  std::string list;
  // 201 is one more than a list may hold, the smallest number that brings out both messages.
  for (int k = 0; k < 201; ++k) {
    deck += "word\tслово\n";
    list += recordText({"word", "\x86"});
  }
  lists.folder.write("big.tsv", deck);
  lists.folder.write("RUSS3.DAT", list);
  // Nothing is cut down to fit: a deck that is too long is refused as a whole, and the message
  // offers --split with the number that was asked for.
  EXPECT_EQ(lists.import(deckRequest("big.tsv", "8")), CommandStatus::NothingWritten);
  EXPECT_NE(lists.report.str().find("quillow: 201 pairs are more than the 200 of one list; "
                                    "--split writes lists of 200 from 8 on.\n"),
            std::string::npos)
      << lists.report.str();
  std::ostringstream out;
  EXPECT_EQ(listLists(lists.console, out, lists.report), CommandStatus::Done);
  // A list that is already too long is still counted and shown, but as damaged, and the damage
  // takes the place of the first pair.
  EXPECT_EQ(out.str(), "3   201 pairs  damaged: more than 200 pairs\n");
}

// The refusals that name the range of list numbers say it as the number prompt takes it.
TEST(ImportLists, TheListNumbersInTheWordsOfTheCommands) {
  // 450 pairs make three lists (200, 200 and 50). From 998 these would be 998, 999 and 1000, one
  // past the end. "08" is refused because of split, which counts on from the number; without split
  // a number may have a leading zero.
  const struct {
    const char* numberText;
    bool split;
    const char* line;
  } cases[] = {
      {"abc", false, "quillow: \"abc\" is no list number (1 to 999).\n"},
      {"08", true, "quillow: --split needs a plain list number (1 to 999), not \"08\".\n"},
      {"998", true, "quillow: 3 lists from 998 on go past list 999.\n"},
  };
  for (const auto& c : cases) {
    ListsFolder lists;
    std::string big;
    for (int k = 0; k < 450; ++k) big += "word\tслово\n";
    lists.folder.write("big.tsv", big);
    ImportRequest request = deckRequest("big.tsv", c.numberText);
    request.split = c.split;
    // The status is left aside, as this test is about the wording alone;
    // ExistingListsTheLimitSplitStrictAndDryRun checks the status for "08" and "998".
    lists.import(request);
    EXPECT_NE(lists.report.str().find(c.line), std::string::npos)
        << c.numberText << ": " << lists.report.str();
  }
}

// The steps share one folder and build on each other: each counts on the files left by the steps
// before, so they cannot be reordered or taken out singly.
TEST(ImportLists, ExistingListsTheLimitSplitStrictAndDryRun) {
  ListsFolder lists;
  std::string big;
  for (int k = 0; k < 450; ++k) big += "word\tслово\n";
  lists.folder.write("big.tsv", big);
  lists.folder.write("RUSS9.DAT", "old,o\x93\x86,");

  EXPECT_EQ(lists.import(deckRequest("big.tsv", "8")), CommandStatus::NothingWritten);
  EXPECT_NE(lists.report.str().find("--split"), std::string::npos);
  ImportRequest split = deckRequest("big.tsv", "8");
  split.split = true;
  // From 8 the three lists would be 8, 9 and 10. Since 9 exists, none is written, not even the
  // free 8; the folder listing after the dry run confirms that.
  EXPECT_EQ(lists.import(split), CommandStatus::NothingWritten);  // list 9 is taken
  EXPECT_EQ(lists.folder.read("RUSS9.DAT"), "old,o\x93\x86,");
  split.numberText = "08";
  EXPECT_EQ(lists.import(split), CommandStatus::Usage);  // not a plain number
  split.numberText = "998";
  EXPECT_EQ(lists.import(split), CommandStatus::NothingWritten);  // 998, 999, 1000
  split.numberText = "10";
  split.dryRun = true;
  // A dry run goes through the same import and ends with Done, yet the folder holds just the two
  // files from the start.
  EXPECT_EQ(lists.import(split), CommandStatus::Done);
  EXPECT_EQ(lists.folder.names(), (std::vector<std::string>{"RUSS9.DAT", "big.tsv"}));
  split.dryRun = false;
  ASSERT_EQ(lists.import(split), CommandStatus::Done) << lists.report.str();
  const std::string record = recordText({"word", "c\x93o\x82o"});
  std::string full;
  for (int k = 0; k < 200; ++k) full += record;
  EXPECT_EQ(lists.folder.read("RUSS10.DAT"), full);
  EXPECT_EQ(lists.folder.read("RUSS11.DAT"), full);
  // The rest of the division: 450 pairs less two full lists of 200 leaves 50 records.
  EXPECT_EQ(lists.folder.read("RUSS12.DAT").size(), 50 * record.size());
  // The five are the deck, the old list 9 and the new lists 10, 11 and 12.
  EXPECT_EQ(lists.folder.names().size(), 5u);  // no scratch file is left

  // One good row and one that the hyphen refuses, so strict and ordinary imports of the same file
  // end differently.
  lists.folder.write("two.tsv", "yes\tда\nno\tнет-нет\n");
  EXPECT_EQ(lists.import(deckRequest("two.tsv", "9")), CommandStatus::NothingWritten);  // exists
  ImportRequest strict = deckRequest("two.tsv", "9");
  strict.replace = strict.strict = true;
  // The report gathers the text of every import so far, so it is emptied to make sure the next
  // search finds this import's summary.
  lists.report.str("");
  EXPECT_EQ(lists.import(strict), CommandStatus::NothingWritten);
  // What would have been written without --strict, not "0 pairs".
  EXPECT_NE(lists.report.str().find("Would write 1 pair without --strict; refused 1 row"),
            std::string::npos)
      << lists.report.str();
  // Strict wins over replace: a single refused row leaves the old list as it was, although the
  // request allowed overwriting it.
  EXPECT_EQ(lists.folder.read("RUSS9.DAT"), "old,o\x93\x86,");
  // Replace stays set from above, so now the good row takes the place of the old list and the
  // refused row is merely reported.
  strict.strict = false;
  EXPECT_EQ(lists.import(strict), CommandStatus::Done);
  EXPECT_EQ(lists.folder.read("RUSS9.DAT"),
            "yes,\x86"
            "a,");
  EXPECT_EQ(lists.import(deckRequest("two.tsv", "1000")), CommandStatus::Usage);
  // A number text that would make a path, as the number prompt refuses it.
  EXPECT_EQ(lists.import(deckRequest("two.tsv", "1/x")), CommandStatus::Usage);
  EXPECT_EQ(lists.import(deckRequest("missing.tsv", "20")), CommandStatus::FileError);
  // There is no two.dat in the folder, yet the answer is Usage and not FileError: the unknown
  // ending is found before the missing file.
  EXPECT_EQ(lists.import(deckRequest("two.dat", "20")), CommandStatus::Usage);
}

TEST(ListingLists, NumberPairsFirstPairAndDamageOfEveryNumberedList) {
  ListsFolder lists;
  lists.folder.write("RUSS2.DAT", recordText({"yes",
                                              "\x86"
                                              "a"}) +
                                      recordText({"no",
                                                  "\x95"
                                                  "e\x98"}));
  // An empty file with a small-letter name and a leading zero is still a list. It has 0 pairs and
  // is not called damaged.
  lists.folder.write("russ07.dat", "");
  // One whole pair and then a field that no comma closes. The rest counts as a second pair, so the
  // listing says 2 pairs and damaged.
  lists.folder.write("RUSS10.DAT",
                     "cut,\x86"
                     "a,short");
  lists.folder.write("RUSS11.DAT", "odd,\xF0,");
  // Files the pattern takes but no list number opens: not lists.
  lists.folder.write("RUSSIAN.DAT", recordText({"word", "\x86"}));
  // The number has the right form but lies below 1, the first list number.
  lists.folder.write("RUSS0.DAT", recordText({"zero", "\x86"}));
  std::ostringstream out;
  EXPECT_EQ(listLists(lists.console, out, lists.report), CommandStatus::Done);
  // The order is by number and not by file name, which would put RUSS10 before RUSS2. The number
  // is shown as the file has it, 07 with its zero, and the first pair appears only for a list that
  // is neither empty nor damaged.
  EXPECT_EQ(out.str(),
            "2   2 pairs  yes = да\n"
            "07  0 pairs\n"
            "10  2 pairs  damaged: cut short at the end\n"
            "11  1 pair  damaged: pair 1 holds a byte no field can type\n");
}

}  // namespace
}  // namespace quillow
