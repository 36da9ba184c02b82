// Speaking a screen's Russian: the voice and the device opened once, each failure said once.
#include "speech/russian_speaker.h"

#include <string>

#include "exchange/cyrillic_text.h"
#include "speech/speech_input.h"
#include "speech/spoken_text.h"

namespace quillow {

// Opens the voice and then the sound output when something is first to be spoken, and remembers
// the outcome so that neither is tried again. Stored fields are turned into UTF-8 and join the
// same path as direct text, where the samples go to the output as they are made.
RussianSpeaker::RussianSpeaker(SoundOutput& sound, std::ostream& report, bool speakAnswers)
    : sound_(&sound), report_(&report), speakAnswers_(speakAnswers) {}

bool RussianSpeaker::ready() {
  switch (readiness_) {
    case Readiness::Ready:
      return true;
    case Readiness::Unable:
      return false;
    case Readiness::NotYetOpened:
      break;
  }
  std::string failure;
  voice_ = EspeakVoice::open(failure);
  // The device needs the voice's sample rate, so it opens second; if it fails the voice is
  // dropped, and one test below covers both failures.
  if (voice_ && !sound_->open(voice_->sampleRate(), failure)) voice_.reset();
  if (!voice_) {
    *report_ << failure << "\n" << std::flush;
    readiness_ = Readiness::Unable;
    return false;
  }
  readiness_ = Readiness::Ready;
  return true;
}

bool RussianSpeaker::speakText(std::string_view russianUtf8) {
  // Text with nothing left to speak returns before anything is opened or reported.
  if (spokenText(russianUtf8).empty() || !ready()) return false;
  // New speech replaces what is still queued instead of waiting behind it.
  sound_->stop();
  return voice_->synthesize(speechInput(*voice_, russianUtf8),
                            [this](std::span<const std::int16_t> samples) {
                              sound_->play(samples);
                              return true;
                            });
}

void RussianSpeaker::speak(std::string_view storedRussian) {
  speakText(russianOfStored(storedRussian));
}

void RussianSpeaker::answerShown(std::string_view storedRussian) {
  if (speakAnswers_) speak(storedRussian);
}

}  // namespace quillow
