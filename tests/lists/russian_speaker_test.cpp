// The program's speaker over a device of the test's: --speak speaks each answer screen by
// itself, a new word cuts the last one short, and what is missing is said once while nothing
// is spoken.
#include "speech/russian_speaker.h"

#include <gtest/gtest.h>

#include <sstream>

#include "speech/espeak_voice.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

struct RecordingDevice : SoundOutput {
  bool opens = true;
  int openings = 0;
  int stops = 0;
  std::vector<std::int16_t> samples;
  bool open(int rate, std::string& failure) override {
    ++openings;
    if (!opens) failure = "Quillow cannot speak: no sound device (test).";
    EXPECT_GT(rate, 8000);
    return opens;
  }
  void stop() override {
    ++stops;
    samples.clear();
  }
  void play(std::span<const std::int16_t> more) override {
    samples.insert(samples.end(), more.begin(), more.end());
  }
  void finish() override {}
};

std::vector<std::int16_t> synthesised(const std::string& text) {
  std::string failure;
  const std::unique_ptr<EspeakVoice> voice = EspeakVoice::open(failure);
  EXPECT_TRUE(voice) << failure;
  std::vector<std::int16_t> samples;
  if (voice) {
    voice->synthesize(text, [&samples](std::span<const std::int16_t> more) {
      samples.insert(samples.end(), more.begin(), more.end());
      return true;
    });
  }
  return samples;
}

// espeak-ng's wave generator carries its state from one text to the next within a process, so
// the samples are compared by their length here; the say command's and the window's tests
// compare them sample for sample, each the first text of its run.
TEST(RussianSpeakers, SpeakSpeaksTheAnswersAndANewWordCutsTheLastShort) {
  std::string failure;
  if (!EspeakVoice::open(failure)) GTEST_SKIP() << failure;
  const std::size_t milk = synthesised("молоко").size();
  const std::size_t yes = synthesised("да").size();
  ASSERT_GT(milk, yes + 2000) << "the two are told apart by their length";
  for (const bool speakAnswers : {false, true}) {
    SCOPED_TRACE(speakAnswers ? "--speak" : "F12 alone");
    RecordingDevice device;
    std::ostringstream report;
    RussianSpeaker speaker(device, report, speakAnswers);
    speaker.answerShown(russian("да"));
    if (speakAnswers) {
      EXPECT_NEAR(static_cast<double>(device.samples.size()), static_cast<double>(yes), yes * 0.1);
    } else {
      EXPECT_TRUE(device.samples.empty());
    }
    // The mark where espeak-ng stresses anyway: the plain word.
    speaker.speak(russian("молоко") + "'");
    EXPECT_NEAR(static_cast<double>(device.samples.size()), static_cast<double>(milk), milk * 0.1);
    EXPECT_EQ(device.stops, speakAnswers ? 2 : 1) << "each word cut the one before short";
    EXPECT_EQ(device.openings, 1);
    EXPECT_EQ(report.str(), "");
  }
}

TEST(RussianSpeakers, WithoutADeviceOneLineOnceAndNothingSpoken) {
  std::string failure;
  if (!EspeakVoice::open(failure)) GTEST_SKIP() << failure;
  RecordingDevice device;
  device.opens = false;
  std::ostringstream report;
  RussianSpeaker speaker(device, report, true);
  speaker.speak(russian("да"));
  speaker.answerShown(russian("нет"));
  speaker.speak(russian("молоко"));
  EXPECT_EQ(report.str(), "Quillow cannot speak: no sound device (test).\n");
  EXPECT_EQ(device.openings, 1) << "the device is not asked again";
  EXPECT_TRUE(device.samples.empty());
  speaker.speak("");
  EXPECT_EQ(device.openings, 1);
}

}  // namespace
}  // namespace quillow::testing
