// The say command of the real program against espeak-ng's own command: the same IPA and the
// same samples for the plain word; a marked word stressed where marked; without the library or
// a sound device, one line and status 69.
#include <gtest/gtest.h>
#include <stdio.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "harness.h"
#include "quillow_binary.h"
#include "reviews/record_commands.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// What a shell command printed on its standard output, and whether it ended with status 0.
bool commandOutput(const std::string& command, std::string& output) {
  // Emptied first, so a pipe that fails to open leaves the caller an empty string and not an
  // earlier command's output.
  output.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  // Appending by the count read keeps zero bytes, which the samples of a WAV on standard output
  // contain; a read of 0 ends the loop.
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), read);
  // pclose gives the shell's wait status, so a non-zero exit, a signal and a failure of pclose
  // itself (-1) all come back as false.
  return ::pclose(pipe) == 0;
}

bool haveEspeakCommand() {
  // The shell's own lookup answers by its status alone; its output goes to /dev/null, so the
  // string stays empty.
  std::string ignored;
  return commandOutput("command -v espeak-ng >/dev/null", ignored);
}

// espeak-ng's command's IPA for the text: its lines trimmed and joined by a blank.
std::string espeakIpa(const std::string& text) {
  std::string printed;
  // The text stands between single quotes in the shell line, so it must hold no apostrophe:
  // callers pass the plain spelling, never the one with the stress mark.
  EXPECT_TRUE(commandOutput("espeak-ng -v ru -q --ipa '" + text + "'", printed)) << text;
  std::string joined;
  std::size_t at = 0;
  while (at < printed.size()) {
    std::size_t end = printed.find('\n', at);
    // A last line without a newline still counts; `at` then becomes size + 1, which ends the loop.
    if (end == std::string::npos) end = printed.size();
    std::string line = printed.substr(at, end - at);
    at = end + 1;
    // On a line of blanks only, the search gives npos and the erase empties the line; the next
    // search gives npos again, and npos + 1 wraps to 0, which is a valid position in an empty
    // string.
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) continue;
    joined += (joined.empty() ? "" : " ") + line;
  }
  return joined;
}

// The samples of a WAV file: what follows its 44-byte header.
std::vector<std::string> textLinesOf(const std::string& text) {
  // A closing newline adds no empty line: "a\nb\n" gives two lines, so the count of lines equals
  // the count of words printed.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The size test comes first because substr throws when its start lies beyond the end; output of 44
// bytes or fewer gives no samples.
std::string samplesOf(const std::string& wav) { return wav.size() > 44 ? wav.substr(44) : ""; }

std::string espeakSamples(const std::string& text) {
  std::string wav;
  EXPECT_TRUE(commandOutput("espeak-ng -v ru --stdout '" + text + "'", wav)) << text;
  return samplesOf(wav);
}

TEST(SayCommand, IpaAndWavAreEspeakNgsOwnForThePlainWord) {
  if (!haveEspeakCommand()) GTEST_SKIP() << "espeak-ng's command is not installed";
  struct Case {
    const char* what;
    std::string stored;
    const char* plain;  // the text espeak-ng's command is given
  };
  const Case cases[] = {
      {"ё", russian("ёлка"), "ёлка"},
      {"look-alike letters", "xopo" + russian("ш") + "o", "хорошо"},
      {"a mark where espeak-ng stresses", russian("молоко") + "'", "молоко"},
      {"a capital and two words", russian("До свидания"), "До свидания"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.write("RUSS1.DAT", listFile({{"word", c.stored}}));
    const Ran ipa = runQuillowBinary(folder, {"say", "1", "--ipa"});
    ASSERT_EQ(ipa.status, 0) << ipa.err;
    // The middle column is made from the stored spelling, so a stress mark stays visible there,
    // while the IPA must equal that of the plain word.
    EXPECT_EQ(ipa.out, "word\t" + russianText(c.stored) + "\t" + espeakIpa(c.plain) + "\n");
    const Ran wav = runQuillowBinary(folder, {"say", "1", "--wav", "word.wav"});
    ASSERT_EQ(wav.status, 0) << wav.err;
    const std::string samples = samplesOf(folder.read("word.wav"));
    // Two empty strings would compare equal below, so this first makes sure that there is sound to
    // compare.
    EXPECT_GT(samples.size(), 4000u);
    EXPECT_TRUE(samples == espeakSamples(c.plain)) << "the samples differ";
  }
}

TEST(SayCommand, AMarkedWordIsStressedWhereMarkedAndTheOthersAsEspeakNgStressesThem) {
  if (!haveEspeakCommand()) GTEST_SKIP() << "espeak-ng's command is not installed";
  TempFolder folder;
  folder.write("RUSS1.DAT",
               listFile({{"castle", russian("за") + "'" + russian("мок")},
                         {"lock", russian("замок")},
                         {"the castle's lock", russian("замок за") + "'" + russian("мка")}}));
  const Ran ipa = runQuillowBinary(folder, {"say", "1", "--ipa"});
  ASSERT_EQ(ipa.status, 0) << ipa.err;
  const std::vector<std::string> lines = textLinesOf(ipa.out);
  ASSERT_EQ(lines.size(), 3u) << ipa.out;
  // The baseline for the lines below: only because the plain word is stressed on its second
  // syllable does a first-syllable stress show that the mark was obeyed.
  EXPECT_EQ(espeakIpa("замок"), "zamˈok") << "espeak-ng's own stress is on the second syllable";
  EXPECT_EQ(lines[0], "castle\tза'мок\tzˈɑmʌk");
  EXPECT_EQ(lines[1], "lock\tзамок\tzamˈok");
  EXPECT_EQ(lines[2].substr(0, lines[2].find("\t")), "the castle's lock");
  // The unmarked word keeps its usual stress and the marked one beside it takes the stress on its
  // first vowel, so a mark reaches no further than its own word.
  EXPECT_NE(lines[2].find("zamˈok zˈɑ"), std::string::npos) << lines[2];
  ASSERT_EQ(runQuillowBinary(folder, {"say", "1", "--wav", "all.wav"}).status, 0);
  EXPECT_FALSE(samplesOf(folder.read("all.wav")).starts_with(espeakSamples("замок")))
      << "the marked word is not spoken as the plain one";
}

TEST(SayCommand, WithoutTheLibraryOrASoundDeviceOneLineAndStatus69AndTheFileStillWritten) {
  TempFolder folder;
  folder.write("RUSS1.DAT", listFile({{"yes", russian("да")}}));
  const std::string noLibrary = std::string("LD_PRELOAD=") + QUILLOW_NO_SPEECH_LIBRARY_SHIM;
  // The shim comes before the sanitizers' runtime in a sanitized build, which is no fault.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The caller's sanitizer options are kept and one is added; with none set, the value is just
  // ":verify_asan_link_order=0".
  const std::string asanOptions =
      "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
  const std::string libraryLine =
      "Quillow's speech needs libespeak-ng.so.1: install the Debian package libespeak-ng1.\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"say", "1"}, std::vector<std::string>{"say", "1", "--ipa"},
        std::vector<std::string>{"say", "1", "--wav", "x.wav"}}) {
    const Ran ran = runQuillowBinary(folder, arguments, {noLibrary, asanOptions});
    EXPECT_EQ(ran.status, 69) << arguments.back();
    EXPECT_EQ(ran.err, libraryLine);
    EXPECT_EQ(ran.out, "");
  }
  // Checked before the runs below, the last of which writes a file of this very name.
  EXPECT_FALSE(folder.exists("x.wav"));
  // A driver name SDL does not know makes opening the sound fail on every machine, whether or not
  // it has a device.
  const std::string noDevice = "SDL_AUDIODRIVER=quillow-no-such-driver";
  const Ran silent = runQuillowBinary(folder, {"say", "1"}, {noDevice});
  EXPECT_EQ(silent.status, 69);
  EXPECT_TRUE(silent.err.starts_with("Quillow cannot speak: no sound device (")) << silent.err;
  // The first newline must be the last character. Empty output would pass too, as npos equals 0 -
  // 1, but the check above already rules that out.
  EXPECT_EQ(silent.err.find('\n'), silent.err.size() - 1) << "one line: " << silent.err;
  const Ran written = runQuillowBinary(folder, {"say", "1", "--wav", "x.wav"}, {noDevice});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_GT(folder.read("x.wav").size(), 44u);
}

TEST(SayCommand, RefusalsOfTheListAndTheFile) {
  TempFolder folder;
  folder.write("RUSS1.DAT", listFile({{"yes", russian("да")}}));
  folder.write("old.wav", "mine");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"say", "1000"}, 64, "\"1000\" is no list number"},
      {{"say", "7"}, 74, "cannot read list 7"},
      {{"say", "1", "--wav", "old.wav"}, 65, "old.wav exists; --replace writes over it."},
      {{"say", "1", "--wav", "x.wav", "--ipa"}, 64, "--ipa"},
      {{"say"}, 64, "N"},
  };
  for (const Case& c : cases) {
    const Ran ran = runQuillowBinary(folder, c.arguments);
    EXPECT_EQ(ran.status, c.status) << c.says;
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
  }
  // Checked after all the refusals and before the run with --replace, which is the one that may
  // overwrite these bytes.
  EXPECT_EQ(folder.read("old.wav"), "mine");
  ASSERT_EQ(runQuillowBinary(folder, {"say", "1", "--wav", "old.wav", "--replace"}).status, 0);
  EXPECT_TRUE(folder.read("old.wav").starts_with("RIFF"));
}

}  // namespace
}  // namespace quillow::testing
