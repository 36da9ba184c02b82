// The text given to espeak-ng: marks dropped, ё kept, look-alikes as Cyrillic; the learner's
// stress moved in espeak-ng's mnemonics; the typed answer's comparison without the marks; the
// shared library's refusal line.
#include <gtest/gtest.h>

#include "console/utf8_codec.h"
#include "cyrillic/stress_marks.h"
#include "speech/marked_stress.h"
#include "speech/spoken_text.h"

namespace quillow::testing {
namespace {

TEST(SpokenText, EveryStressMarkGoesAndEverythingElseStays) {
  struct Case {
    const char* given;
    const char* spoken;
  };
  const Case cases[] = {
      {"молоко", "молоко"},
      {"за'мок", "замок"},
      {"за\u2019мок", "замок"},
      {"за\u0301мок", "замок"},
      {"ёлка", "ёлка"},
      {"Ёж и е'ж", "Ёж и еж"},
      {"до свида'ния!", "до свидания!"},
      {"[[z'amVk]]", "zamVk"},  // brackets would make espeak-ng read phonemes
      {"д\xFF"
       "а",
       "да"},  // a byte that is not UTF-8 is left out
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(spokenText(c.given), c.spoken) << c.given;
}

TEST(SpokenText, StoredBytesComeBackAsCyrillicWithTheLookAlikesTurnedBack) {
  struct Case {
    std::string stored;
    const char* russian;
  };
  const Case cases[] = {
      {"\x94o\x93o\x91o", "молоко"},  // м о л о к о: o is the look-alike
      {"\x88\x93\x91"
       "a",
       "ёлка"},                 // ё stays ё
      {"xopo\xa1o", "хорошо"},  // x, o, p: look-alikes
      {"\x8c"
       "a'\x94o\x91",
       "за'мок"},  // the mark is kept for the stress
      {"\x86\x01"
       "a",
       "да"},  // a control byte has no letter
  };
  for (const Case& c : cases) EXPECT_EQ(russianOfStored(c.stored), c.russian) << c.russian;
}

TEST(MarkedStress, TheMarkNamesTheVowelBeforeIt) {
  struct Case {
    const char* word;
    std::optional<int> vowel;
  };
  const Case cases[] = {
      {"за'мок", 0},
      {"замо'к", 1},
      {"молоко'", 2},
      {"молоко", std::nullopt},
      {"'молоко", std::nullopt},
      {"м'олоко", std::nullopt},  // a mark after no vowel
      {"Я'блоко", 0},
      {"пи\u0301сьмо", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(markedVowel(codePointsOf(c.word)), c.vowel) << c.word;
}

TEST(MarkedStress, TheStressMovesAndTheVowelsTakeTheirStressedAndReducedSounds) {
  struct Case {
    const char* mnemonics;  // as espeak-ng gives them for the plain word
    const char* word;
    int vowel;
    std::optional<std::string> moved;
  };
  const Case cases[] = {
      {"zam'ok", "замок", 0, "z'amVk"},
      {"zam'ok", "замок", 1, "zam'ok"},
      {"mVlVk'o", "молоко", 0, "m'olVkV"},
      {"d;'er;ivV", "дерево", 1, "d;Ir;'evV"},
      {"p;'At;n;itsa#", "пятница", 1, "p;It;n;'itsa#"},
      {"zd@-r'Avstvujt;i", "здравствуйте", 1, "zd@-rVvstv'ujt;i"},  // @- stands for no letter
      {"s;irI^j'8znyj", "серьёзный", 1, "s;irI^j'8znyj"},           // I^ is the soft sign
      {"bVrI^b'A", "борьба", 0, "b'orI^bV"},
      {"mVlVk'o", "молоко", 3, std::nullopt},  // no fourth vowel
      {"mVlk'o", "молоко", 0, std::nullopt},   // vowels do not pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restressedMnemonics(c.mnemonics, codePointsOf(c.word), c.vowel), c.moved)
        << c.word << " on vowel " << c.vowel;
  }
  EXPECT_EQ(stressedVowel("zam'ok"), 1);
  EXPECT_EQ(stressedVowel("'jablVkV"), 0);
  EXPECT_EQ(stressedVowel("zd@-r'Avstvujt;i"), 0);
  EXPECT_EQ(stressedVowel("d@-n"), std::nullopt);
  EXPECT_EQ(stressedVowel("bVrI^b'A"), 1);
}

TEST(StressMarks, ATypedAnswerIsComparedWithoutTheMarksAfterVowels) {
  struct Case {
    std::string stored;
    std::string plain;
  };
  const Case cases[] = {
      {"\x8c"
       "a'\x94o\x91",
       "\x8c"
       "a\x94o\x91"},                                 // за'мок: after the look-alike a
      {"\x94o\x93o\x91o'", "\x94o\x93o\x91o"},        // молоко': at the end
      {"\xad'\x81\x93o\x91o", "\xad\x81\x93o\x91o"},  // я'блоко: after a letter code
      {"'\x86"
       "a",
       "'\x86"
       "a"},                 // at the start: no vowel before it
      {"\x86'a", "\x86'a"},  // after д: no stress mark
      {"Oy'", "Oy"},         // у's look-alike y is a vowel
  };
  for (const Case& c : cases) EXPECT_EQ(withoutStressMarks(c.stored), c.plain) << c.stored;
}

}  // namespace
}  // namespace quillow::testing
