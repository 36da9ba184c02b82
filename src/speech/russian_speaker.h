// The program's speaker: espeak-ng's Russian voice into a sound output, opened at the first use.
#pragma once

#include <memory>
#include <ostream>
#include <string_view>

#include "console/speaker.h"
#include "speech/espeak_voice.h"
#include "speech/sound_output.h"

namespace quillow {

class RussianSpeaker : public Speaker {
 public:
  // `speakAnswers`: every answer screen speaks its pair's Russian by itself (--speak). What is
  // missing (the library, its Russian voice, a sound device) is said on `report` once, and
  // nothing is spoken from then on.
  RussianSpeaker(SoundOutput& sound, std::ostream& report, bool speakAnswers);

  void speak(std::string_view storedRussian) override;
  void answerShown(std::string_view storedRussian) override;
  // Speaks UTF-8 Russian (stress marks are dropped here); false when nothing can be spoken.
  bool speakText(std::string_view russianUtf8);

 private:
  enum class Readiness { NotYetOpened, Ready, Unable };
  bool ready();

  SoundOutput* sound_;
  std::ostream* report_;
  bool speakAnswers_ = false;
  Readiness readiness_ = Readiness::NotYetOpened;
  std::unique_ptr<EspeakVoice> voice_;
};

}  // namespace quillow
