// Importing the files other vocabulary tools write: HTML breaks, header rows, the column
// choice, blanks at the ends of fields, and the lists written back out again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "case_names.h"
#include "exchange/character_names.h"
#include "exchange/column_choice.h"
#include "exchange/deck_pairs.h"
#include "exchange/delimited_text.h"
#include "exchange/pair_check.h"
#include "exchange_fixture.h"
#include "wordlists/records.h"

namespace quillow {
namespace {

using testing::deckRequest;
using testing::fixture;
using testing::ListsFolder;

// The list bytes of pairs given in real Cyrillic (the letters' bytes are the letter table's,
// checked on their own in UnicodeLetters).
std::string records(const std::vector<std::pair<std::string, std::string>>& pairs) {
  // Builds the expected bytes through checkPair and recordText, so the tables below can be written
  // in readable Cyrillic. A mistake in the letter table itself would not show here, as the import
  // uses the same letters.
  std::string bytes;
  for (const auto& [english, russian] : pairs) {
    // Blanks are kept, because some cases expect them in the stored fields; with the default
    // trimming " yes" would turn into "yes" and the comparison would be wrong.
    const PairCheck check = checkPair(english, russian, BlankEnds::Keep);
    // An expectation and not an assertion, since an assertion cannot leave a function that returns
    // a value. A refused pair marks the test as failed and the loop goes on.
    EXPECT_TRUE(check.accepted) << english << " / " << russian;
    bytes += recordText(check.pair);
  }
  return bytes;
}

bool mentions(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(HtmlText, BreakAndBlockElementsAreOneBlankBetweenWords) {
  // A break gives a blank only where words would otherwise run together. The blanks around "a <br>
  // b" stay two, and a break at either end gives none. The name must match as a whole: BR counts
  // in capitals, brx does not and vanishes like an inline element.
  const std::pair<const char*, const char*> cases[] = {
      {"to eat<br>to have a meal", "to eat to have a meal"},
      {"чай<br/>кофе", "чай кофе"},
      {"чай<br />кофе", "чай кофе"},
      {"<div>чай</div><div>кофе</div>", "чай кофе"},
      {"<p>one</p><p>two</p>", "one two"},
      {"<ul><li>a</li><li>b</li></ul>", "a b"},
      {"a <br> b", "a  b"},      // the blanks that were there, no third one
      {"<br>word<br>", "word"},  // nothing before or after: no blank
      {"<b>bo</b>ld", "bold"},   // an inline element joins
      {"<span>a</span>b", "ab"},
      {"x<BR>y", "x y"},
      {"x<brx>y", "xy"},  // not a break's name
      {"a&nbsp;b", "a b"}};
  for (const auto& [html, text] : cases) EXPECT_EQ(textOfHtml(html), text) << html;
  // The count is of blanks put in, not of tags: the five tags here separate a from b and b from c,
  // which makes 2. The import's summary reports such a number.
  int breaks = 0;
  textOfHtml("<div>a</div><div>b</div><br>c", breaks);
  EXPECT_EQ(breaks, 2);
}

// The cells of a first row and whether they name columns. A header is skipped, so a wrong yes
// loses a pair and a wrong no offers the titles to the list as a word.
struct HeaderCase {
  const char* name;
  std::vector<std::string> cells;
  bool header;
};

class HeaderRows : public ::testing::TestWithParam<HeaderCase> {};

// Judges the row from its own cells; the rows that follow it and the name of the file are not
// passed in.
TEST_P(HeaderRows, AFirstRowIsAHeaderOnlyWhenItCannotBeAPair) {
  EXPECT_EQ(isHeaderRow(GetParam().cells), GetParam().header);
}

// Language names alone do not make a header. "English" with "английский" is a word and its
// translation, so it is a pair, while "English" with "русский" names two different languages and
// is a header. In the same way "Word" beside "Translation" is a title, but "word" beside "слово"
// is data. Latin letters in both cells prove nothing (yes, no), and an empty cell is allowed
// between names but not in place of them.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderRows,
    ::testing::Values(HeaderCase{"English Russian", {"English", "Russian"}, true},
                      HeaderCase{"Russian English", {"Russian", "English"}, true},
                      HeaderCase{"locales", {"en", "ru"}, true},
                      HeaderCase{"Cyrillic names of both", {"Английский", "Русский"}, true},
                      HeaderCase{"English and Cyrillic Russian", {"English", "русский"}, true},
                      HeaderCase{"front back", {"Front", "Back"}, true},
                      HeaderCase{"word translation notes", {"Word", "Translation", "Notes"}, true},
                      HeaderCase{"empty cell", {"English", "", "Russian"}, true},
                      HeaderCase{"English pair", {"English", "английский"}, false},
                      HeaderCase{"Russian pair", {"Russian", "русский"}, false},
                      HeaderCase{"Russian pair turned", {"русский", "Russian"}, false},
                      HeaderCase{"word pair", {"word", "слово"}, false},
                      HeaderCase{"a pair", {"yes", "да"}, false},
                      HeaderCase{"Latin data", {"yes", "no"}, false},
                      HeaderCase{"all empty", {"", ""}, false}),
    testing::caseName<HeaderCase>);

// One deck as another tool writes it, with the pairs that must be stored and the words the report
// must use. Both are checked, since a silent guess about columns or blanks would leave the user
// unable to notice it.
struct ForeignCase {
  const char* name;
  const char* file;
  const char* bytes;  // the file's bytes, or the name of a sample file in tests/fixtures
  // English first, then Russian, each counted from 1. An empty pair of braces leaves both at 0, so
  // the import chooses; {3, 0} fixes the English column alone.
  ColumnRequest columns;
  std::vector<std::pair<std::string, std::string>> pairs;  // none: nothing may be written
  std::vector<std::string> said;                           // parts of the report
  // Has a default, so the rows that forbid nothing can leave it out.
  std::vector<std::string> unsaid = {};                    // bytes the report must not hold
};

// The project's sample files in the forms other tools write, by name.
constexpr const char* kSampleFiles[] = {"html_breaks.txt", "three_field_vocabulary.txt",
                                        "quiz_window.csv", "old_trainer.kvtml",
                                        "stray_quote.txt", "invisible_characters.tsv"};

// A text equal to a listed sample name is replaced by that file's content, and anything else is
// the deck itself. A new sample must be added to kSampleFiles, or its bare name would be imported
// as the deck.
std::string caseBytes(const char* bytes) {
  for (const char* sample : kSampleFiles) {
    // The string_view makes this a comparison of characters; two plain char pointers would be
    // compared by address.
    if (std::string_view(sample) == bytes) return fixture(sample);
  }
  return bytes;
}

class ForeignDecks : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignDecks, StoredAsTheFileMeansAndSaidSo) {
  const ForeignCase& c = GetParam();
  ListsFolder lists;
  ImportRequest request;
  request.englishColumn = c.columns.english;
  request.russianColumn = c.columns.russian;
  // The deck goes to list 4 of a fresh folder under the name given by the case, whose ending takes
  // part in how it is read.
  const CommandStatus status = lists.importWritten(c.file, caseBytes(c.bytes), "4", request);
  const std::string report = lists.report.str();
  if (c.pairs.empty()) {
    EXPECT_EQ(status, CommandStatus::NothingWritten) << report;
    EXPECT_FALSE(lists.folder.exists("RUSS4.DAT"));
  } else {
    ASSERT_EQ(status, CommandStatus::Done) << report;
    // The file is compared as a whole, so an extra pair, a missing one or a changed order fails
    // the case.
    EXPECT_EQ(lists.folder.read("RUSS4.DAT"), records(c.pairs)) << report;
  }
  for (const std::string& part : c.said)
    EXPECT_TRUE(mentions(report, part)) << part << "\n" << report;
  // Bytes that would be invisible or would upset the terminal, such as a carriage return, must be
  // named in the report and not copied into it.
  for (const std::string& part : c.unsaid) EXPECT_FALSE(mentions(report, part)) << report;
}

// In "Russian in the third column" the numbers in column 1 are passed over and column 2 is taken
// for the English, although column 3 has the real words; naming column 3 corrects this. Commas do
// not have that effect: "yes, sir" is still the English column and its rows are refused. Blanks
// are trimmed in "yes ", " да" and "нет ", three fields, but stay when quoted. A stray quote is
// plain text in a file that never quotes, while under a #separator line it refuses the file.
INSTANTIATE_TEST_SUITE_P(
    Table, ForeignDecks,
    ::testing::Values(
        ForeignCase{"language names as a first pair",
                    "d.tsv",
                    "English\tанглийский\nRussian\tрусский\n",
                    {},
                    {{"English", "английский"}, {"Russian", "русский"}},
                    {"Wrote 2 pairs; refused 0 rows"}},
        ForeignCase{"Russian names first",
                    "d.tsv",
                    "Russian\tрусский\nyes\tда\n",
                    {},
                    {{"Russian", "русский"}, {"yes", "да"}},
                    {"English from column 1, Russian from column 2."}},
        ForeignCase{"a header said when skipped",
                    "d.csv",
                    "Russian,English\r\nда,yes\r\n",
                    {},
                    {{"yes", "да"}},
                    {"d.csv: line 1 (Russian, English) names the columns; it is not a pair"}},
        ForeignCase{"front and back titles",
                    "d.csv",
                    "Front;Back\nyes;да\n",
                    {},
                    {{"yes", "да"}},
                    {"line 1 (Front, Back) names the columns"}},
        ForeignCase{"Russian in the third column",
                    "d.tsv",
                    "1\tnote\tyes\tда\n2\tnote\tno\tнет\n",
                    {},
                    {{"note", "да"}, {"note", "нет"}},
                    {"English from column 2, Russian from column 4."}},
        ForeignCase{"English column named",
                    "d.tsv",
                    "1\tnote\tyes\tда\n2\tnote\tno\tнет\n",
                    {3, 0},
                    {{"yes", "да"}, {"no", "нет"}},
                    {"English from column 3, Russian from column 4."}},
        ForeignCase{"both columns named",
                    "d.tsv",
                    "да\tyes\tнет\tno\n",
                    {4, 3},
                    {{"no", "нет"}},
                    {"English from column 4, Russian from column 3."}},
        ForeignCase{"English that holds nothing storable is still the first other column",
                    "d.tsv",
                    "да\tyes, sir\nнет\tno, sir\n",
                    {},
                    {},
                    {"refused 2 rows (comma 2)"}},
        ForeignCase{"blanks of other files trimmed and counted",
                    "d.csv",
                    "yes , да\nno,нет \n",
                    {},
                    {{"yes", "да"}, {"no", "нет"}},
                    {"; trimmed the blanks at the ends of 3 fields."}},
        ForeignCase{"quoted blanks kept",
                    "d.csv",
                    "\" yes\",\"да \"\n",
                    {},
                    {{" yes", "да "}},
                    {"Wrote 1 pair; refused 0 rows; dropped 0 stress marks.\n"}},
        ForeignCase{"flash card HTML breaks",
                    "deck.txt",
                    "html_breaks.txt",
                    {},
                    {{"to eat to have a meal", "есть"},
                     {"tea or coffee", "чай кофе"},
                     {"bread loaf", "хлеб"},
                     {"yes", "да"},
                     {"cat puss", "кошка"},
                     {"the end", "конец"}},
                    {"; read 4 HTML breaks as blanks."}},
        ForeignCase{"three field vocabulary takes the meaning",
                    "words.txt",
                    "three_field_vocabulary.txt",
                    {},
                    {{"milk", "молоко"},
                     {"bread", "хлеб"},
                     {"yes", "да"},
                     {"thank you", "спасибо"},
                     {"goodbye", "до свидания"}},
                    {"English from column 3, Russian from column 1 (column 2 reads as the "
                     "Russian's pronunciation)."}},
        ForeignCase{"quiz program tab csv with title lines",
                    "animals.csv",
                    "quiz_window.csv",
                    {},
                    {{"dog", "собака"}, {"cat", "кошка"}, {"pike", "щука"}},
                    {"animals.csv: line 1 (Title: Animals) names the file's title; it is not a "
                     "pair\n",
                     "animals.csv: line 2 (Author: A. Learner, 2026) names the file's author; it "
                     "is not a pair\n",
                     "Wrote 3 pairs; refused 0 rows"}},
        ForeignCase{
            "KVTML 1 by its languages",
            "food.kvtml",
            "old_trainer.kvtml",
            {},
            {{"milk", "молоко"}, {"bread", "хлеб"}, {"tea", "чай"}},
            {"entry 4: English holds \"&\"", "English from column 1, Russian from column 2."}},
        ForeignCase{"KVTML 1 without Russian names its languages",
                    "german.kvtml",
                    "<kvtml><e><o l=\"en\">dog</o><t l=\"de\">Hund</t></e></kvtml>",
                    {},
                    {},
                    {"no column holds Russian letters; its languages are en, de"}},
        ForeignCase{"stray quotes of a file that never quotes are text",
                    "cards.txt",
                    "stray_quote.txt",
                    {},
                    {{"goodbye", "пока"}, {"yes", "да"}},
                    {"line 1: English holds \"\"\", which", "line 4: English holds \"\"\""}},
        ForeignCase{"stray quote under a flash card header refuses the file",
                    "strict.txt",
                    "#separator:tab\n\"Hello\" (greeting)\tпривет\ngoodbye\tпока\n",
                    {},
                    {},
                    {"text follows a quoted field's closing quote on line 2"}},
        ForeignCase{"invisible and look-alike characters named",
                    "odd.tsv",
                    "invisible_characters.tsv",
                    {},
                    {{"dog", "собака"}},
                    {"line 1: English holds U+200B ZERO WIDTH SPACE, which the field does not take",
                     "line 2: Russian holds U+00A0 NO-BREAK SPACE, which the field does not take",
                     "line 3: English holds the Cyrillic letter с, which the field does not take",
                     "line 4: Russian holds the sound reference [sound:khleb.mp3], which",
                     "line 5: Russian holds a carriage return, which the field does not take"},
                    {"\r", "\xE2\x80\x8B", "\xC2\xA0"}}),
    testing::caseName<ForeignCase>);

// Tells a spelling of the sound from a meaning. The import needs this for three-field decks, where
// the column after the Russian may hold a pronunciation in Latin letters that would otherwise be
// taken for the English.
TEST(Pronunciation, ALatinSpellingOfTheRussianSoundIsNoTranslation) {
  // The match follows the sound loosely: malako has a for the unstressed о, khlyep ends in p for a
  // final б, and capitals make no difference. Short words must still be told apart: nyet reads as
  // нет, no does not. An empty text on either side is never a pronunciation.
  const std::tuple<const char*, const char*, bool> cases[] = {{"moloko", "молоко", true},
                                                              {"malako", "молоко", true},
                                                              {"khlyep", "хлеб", true},
                                                              {"da svidanya", "до свидания", true},
                                                              {"spasiba", "спасибо", true},
                                                              {"nyet", "нет", true},
                                                              {"Zhuk", "жук", true},
                                                              {"milk", "молоко", false},
                                                              {"bread", "хлеб", false},
                                                              {"yes", "да", false},
                                                              {"no", "нет", false},
                                                              {"thank you", "спасибо", false},
                                                              {"goodbye", "до свидания", false},
                                                              {"moloko", "", false},
                                                              {"", "молоко", false}};
  for (const auto& [latin, cyrillic, reads] : cases)
    EXPECT_EQ(readsAsPronunciation(latin, cyrillic), reads) << latin << " / " << cyrillic;
}

// Lists as the pair entry can type them: blanks first and last, a field of blanks alone.
struct BlankRoundTrip {
  // Becomes the name of the test case, so it must be unique and hold characters that such a name
  // may have.
  const char* name;
  DeckFormat format;
  // Leaves out the lines that name the columns, for programs that would take them for pairs.
  bool plain;
};

class RoundTripWithBlanks : public ::testing::TestWithParam<BlankRoundTrip> {};

// The blanks survive because the export quotes a field with blanks at its ends and the import does
// not trim quoted fields. If either side changed alone, the bytes would differ here.
TEST_P(RoundTripWithBlanks, ExportThenImportReplaceKeepsTheBlanksAtTheEnds) {
  const BlankRoundTrip& c = GetParam();
  ListsFolder lists;
  // Blanks before, after and on both sides of the pair, one pair made of blanks alone, and one
  // ordinary pair with marks. The field of a single blank would be refused as empty if the import
  // trimmed it.
  const std::string bytes = recordText({" yes",
                                        "\x86"
                                        "a "}) +
                            recordText({"no  ",
                                        "  \x95"
                                        "e\x98"}) +
                            recordText({" ", " "}) +
                            recordText({"(it's) ok",
                                        "\x86"
                                        "a"});
  lists.folder.write("RUSS7.DAT", bytes);
  const std::string exported = lists.exported("7", c.format, c.plain);
  // The heading lines exist in the tab form only. Position 0 means that nothing may come before
  // them; a plain export must not hold them anywhere.
  if (c.format == DeckFormat::Tsv) {
    EXPECT_EQ(exported.find("#separator"), c.plain ? std::string::npos : 0u) << exported;
  }
  lists.folder.write("deck", exported);
  // The name "deck" has no ending, and a plain export has no heading lines either, so the format
  // is set in the request.
  ImportRequest request = deckRequest("deck", "7");
  request.format = c.format;
  request.replace = true;
  ASSERT_EQ(lists.import(request), CommandStatus::Done) << lists.report.str() << exported;
  EXPECT_EQ(lists.folder.read("RUSS7.DAT"), bytes) << exported;
  // Equal bytes alone would not show a wrong message, so the report is checked as well: it must
  // not claim to have trimmed a field.
  EXPECT_FALSE(mentions(lists.report.str(), "trimmed")) << lists.report.str();
}

// KVTML has no plain row, because asking for a plain KVTML export is a usage error, as the
// ExportPlain test shows.
INSTANTIATE_TEST_SUITE_P(Formats, RoundTripWithBlanks,
                         ::testing::Values(BlankRoundTrip{"Tsv", DeckFormat::Tsv, false},
                                           BlankRoundTrip{"TsvPlain", DeckFormat::Tsv, true},
                                           BlankRoundTrip{"Csv", DeckFormat::Csv, false},
                                           BlankRoundTrip{"CsvPlain", DeckFormat::Csv, true},
                                           BlankRoundTrip{"Kvtml", DeckFormat::Kvtml, false}),
                         testing::caseName<BlankRoundTrip>);

TEST(CharacterNames, WhatCannotBeSeenIsNamedByCode) {
  // A character is named by what a reader could not tell from seeing it. Line breaks and tabs have
  // words of their own, other invisible characters get their code, and the letters о and ο get
  // their script because they look like a Latin o. What can be seen plainly, such as é or !, is
  // just quoted.
  const std::pair<const char*, const char*> cases[] = {
      {"\n", "a line break"},
      {"\t", "a tab"},
      {"\x01", "U+0001, a control character"},
      {"\xE2\x80\x8B", "U+200B ZERO WIDTH SPACE"},
      {"\xEF\xBB\xBF", "U+FEFF ZERO WIDTH NO-BREAK SPACE"},
      {"\xE2\x80\x83", "U+2003 EM SPACE"},
      {"\xCC\x88", "U+0308, a combining mark"},
      {"\xE2\x81\xA3", "U+2063, a character that cannot be seen"},
      {"о", "the Cyrillic letter о"},
      {"ο", "the Greek letter ο"},
      {"é", "\"é\""},
      {"!", "\"!\""}};
  for (const auto& [character, name] : cases) EXPECT_EQ(characterName(character), name);
}

// What each file is, said instead of a false reason.
TEST(ImportEncodings, EmptyAndUtf16FilesAreNamedAndMarkedUtf16IsRead) {
  // Encodes a text as UTF-16 with its byte-order mark in front. The little form begins with FF FE
  // and puts the low byte of each unit first, the big form begins with FE FF and has the high byte
  // first.
  const auto utf16 = [](const std::u16string& text, bool little) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
      const char low = static_cast<char>(unit & 0xFF);
      const char high = static_cast<char>(unit >> 8);
      bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  };
  const std::u16string deck = u"yes\tда\nno\tнет\n";
  // With its mark, either byte order must give the same list as the UTF-8 deck would.
  for (bool little : {true, false}) {
    ListsFolder lists;
    lists.folder.write("d.txt", utf16(deck, little));
    ASSERT_EQ(lists.import(deckRequest("d.txt", "1")), CommandStatus::Done) << lists.report.str();
    EXPECT_EQ(lists.folder.read("RUSS1.DAT"), records({{"yes", "да"}, {"no", "нет"}}));
  }
  const std::pair<std::string, const char*> refused[] = {
      {"", "is refused: the file is empty; nothing written."},
      {"\xEF\xBB\xBF \r\n\t", "is refused: the file holds only blanks"},
      {utf16(deck, true).substr(2), "UTF-16 without a byte-order mark (save it as UTF-8)"},
      {utf16(deck, false).substr(2), "UTF-16 without a byte-order mark (save it as UTF-8)"},
      {utf16(deck, true) + "x", "not valid UTF-16: it ends inside a character"},
      {utf16(u"a\tb\n\xD800", true), "not valid UTF-16 (line 2)"},
      {std::string("yes\t\0\0\0\0\n", 9), "NUL bytes"}};
  for (const auto& [bytes, said] : refused) {
    ListsFolder lists;
    lists.folder.write("d.tsv", bytes);
    EXPECT_EQ(lists.import(deckRequest("d.tsv", "1")), CommandStatus::NothingWritten);
    EXPECT_TRUE(mentions(lists.report.str(), said)) << said << "\n" << lists.report.str();
    // None of these files may leave a list behind, not even an empty one.
    EXPECT_FALSE(lists.folder.exists("RUSS1.DAT"));
  }
}

// A flash-card program's own export holds <br> breaks without a header line: recognised and
// read as HTML, and said so; --html reads the fields as HTML whatever the file says.
TEST(ImportHtml, BreaksWithoutAHeaderAreRecognisedAndHtmlIsReadOnRequest) {
  // Three things decide whether fields are read as HTML. A break element is enough when the file
  // says nothing, but other tags such as <b> are not. A #html:false line rules out the guess, so
  // the row with <br> is refused as text. The request reads the tags of the same bytes that are
  // refused without it.
  const struct {
    const char* name;
    std::string bytes;
    bool html;
    std::vector<std::pair<std::string, std::string>> pairs;
    // With nullptr the report must not speak of HTML at all; that holds for the --html case too,
    // where the user asked for it and no break was replaced.
    const char* said;  // a part of the report, or nothing
  } cases[] = {
      {"breaks, no header",
       "to eat<br>to have a meal\tесть\nyes\tда\n",
       false,
       {{"to eat to have a meal", "есть"}, {"yes", "да"}},
       "read 1 HTML break as blanks"},
      {"a self-closed break in capitals",
       "tea<BR />coffee\tчай\n",
       false,
       {{"tea coffee", "чай"}},
       "read as HTML"},
      {"a header that says no HTML",
       "#html:false\nto eat<br>x\tесть\nyes\tда\n",
       false,
       {{"yes", "да"}},
       nullptr},
      {"tags without a break", "<b>yes</b>\tда\nno\tнет\n", false, {{"no", "нет"}}, nullptr},
      {"tags with --html",
       "<b>yes</b>\tда\nno\tнет\n",
       true,
       {{"yes", "да"}, {"no", "нет"}},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListsFolder lists;
    ImportRequest request;
    request.html = c.html;
    ASSERT_EQ(lists.importWritten("d.tsv", c.bytes, "1", request), CommandStatus::Done)
        << lists.report.str();
    EXPECT_EQ(lists.folder.read("RUSS1.DAT"), records(c.pairs));
    if (c.said) {
      EXPECT_TRUE(mentions(lists.report.str(), c.said)) << lists.report.str();
    } else {
      EXPECT_FALSE(mentions(lists.report.str(), "HTML")) << lists.report.str();
    }
  }
}

// Older Russian word lists come in one of three code pages; each is told by how Russian its
// letters read, or is named by --encoding, and the summary says which was read.
TEST(ImportEncodings, RussianCodePagesAreToldApartAndRead) {
  // One expected list for all the cases: the same four pairs are given in different bytes, so a
  // wrong code page shows as other letters or refused rows.
  const std::string words =
      records({{"yes", "да"}, {"no", "нет"}, {"milk", "молоко"}, {"Moscow", "Москва"}});
  const struct {
    const char* name;
    std::string bytes;
    // Without a value the import judges by the letters; with one it reads the file in that
    // encoding and does not guess.
    std::optional<TextEncoding> forced;
    // The name expected in the summary. It is also looked for when the encoding was named in the
    // request, as in "KOI8-R named".
    const char* readAs;  // "" for UTF-8
  } cases[] = {
      {"Windows-1251",
       "yes\t\xE4\xE0\nno\t\xED\xE5\xF2\nmilk\t\xEC\xEE\xEB\xEE\xEA\xEE\nMoscow\t\xCC\xEE\xF1\xEA"
       "\xE2\xE0\n",
       std::nullopt, "Windows-1251"},
      {"KOI8-R",
       "yes\t\xC4\xC1\nno\t\xCE\xC5\xD4\nmilk\t\xCD\xCF\xCC\xCF\xCB\xCF\nMoscow\t\xED\xCF\xD3\xCB"
       "\xD7\xC1\n",
       std::nullopt, "KOI8-R"},
      {"CP866",
       "yes\t\xA4\xA0\nno\t\xAD\xA5\xE2\nmilk\t\xAC\xAE\xAB\xAE\xAA\xAE\nMoscow\t\x8C\xAE\xE1\xAA"
       "\xA2\xA0\n",
       std::nullopt, "CP866"},
      {"KOI8-R named",
       "yes\t\xC4\xC1\nno\t\xCE\xC5\xD4\nmilk\t\xCD\xCF\xCC\xCF\xCB\xCF\nMoscow\t\xED\xCF\xD3\xCB"
       "\xD7\xC1\n",
       TextEncoding::Koi8R, "KOI8-R"},
      {"UTF-8 with carriage returns alone", "yes\tда\rno\tнет\rmilk\tмолоко\rMoscow\tМосква\r",
       std::nullopt, ""},
      {"Windows-1251 with carriage returns alone",
       "yes\t\xE4\xE0\rno\t\xED\xE5\xF2\rmilk\t\xEC\xEE\xEB\xEE\xEA\xEE\rMoscow\t\xCC\xEE\xF1\xEA"
       "\xE2\xE0\r",
       std::nullopt, "Windows-1251"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListsFolder lists;
    ImportRequest request;
    request.encoding = c.forced;
    ASSERT_EQ(lists.importWritten("d.txt", c.bytes, "1", request), CommandStatus::Done)
        << lists.report.str();
    EXPECT_EQ(lists.folder.read("RUSS1.DAT"), words);
    const std::string said = std::string("; read the file as ") + c.readAs + ".\n";
    // One comparison covers both outcomes: a code page must be named in the summary, and for
    // UTF-8, where readAs is empty, the phrase must be missing.
    EXPECT_EQ(mentions(lists.report.str(), said), *c.readAs != '\0') << lists.report.str();
    EXPECT_FALSE(mentions(lists.report.str(), "line 2")) << "one line per pair";
  }
  const struct {
    const char* name;
    std::string bytes;
    std::optional<TextEncoding> forced;
    const char* said;
  } refused[] = {
      // Latin-1 reads as Cyrillic letters inside Latin words in every code page.
      {"Latin-1", "caf\xE9\t\xE4\xE0\n", std::nullopt,
       "not valid UTF-8 (line 1), nor Russian in Windows-1251, KOI8-R or CP866"},
      {"UTF-8 named", "yes\t\xE4\xE0\n", TextEncoding::Utf8, "not valid UTF-8 (line 1);"},
      {"a byte Windows-1251 has no letter for", "yes\t\xE4\xE0\nno\t\x98\n",
       TextEncoding::Windows1251, "not valid Windows-1251 (line 2)"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    ListsFolder lists;
    ImportRequest request;
    request.encoding = c.forced;
    // The refusal is for the whole file: the first row of the Windows-1251 case could be read, and
    // still no list is written.
    EXPECT_EQ(lists.importWritten("d.txt", c.bytes, "1", request), CommandStatus::NothingWritten);
    EXPECT_TRUE(mentions(lists.report.str(), c.said)) << lists.report.str();
    EXPECT_FALSE(lists.folder.exists("RUSS1.DAT"));
  }
}

// The same kind of list as in HeadersAndQuotingAsOtherProgramsReadThem, now without heading lines.
// Quoting stays: " yes" is quoted in both forms to keep its first blank, "what; now" only in the
// comma form.
TEST(ExportPlain, NoLinesNamingTheColumnsForReadersThatTakeEveryLineAsAPair) {
  ListsFolder lists;
  lists.folder.write("RUSS07.DAT", recordText({"what; now", "\x9F\x98o"}) + recordText({" yes",
                                                                                        "\x86"
                                                                                        "a"}));
  EXPECT_EQ(lists.exported("07", DeckFormat::Tsv, true), "what; now\tчто\n\" yes\"\tда\n");
  EXPECT_EQ(lists.exported("07", DeckFormat::Csv, true), "\"what; now\",что\r\n\" yes\",да\r\n");
  // Calls exportList directly, because the test needs the status and the output stream, not just
  // the exported text.
  ExportRequest kvtml;
  kvtml.numberText = "07";
  kvtml.format = DeckFormat::Kvtml;
  kvtml.plain = true;
  std::ostringstream out;
  // A plain KVTML export is turned down as a usage error before anything reaches the stream, so a
  // caller that sends the output to a file gets no half-made document.
  EXPECT_EQ(exportList(lists.console, kvtml, out, lists.report), CommandStatus::Usage);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace quillow
