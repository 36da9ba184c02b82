// espeak-ng's Russian voice, from libespeak-ng opened at the first use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "console/shared_library.h"

namespace quillow {

// Receives the samples as espeak-ng makes them, a few milliseconds at a time; returns false to
// stop the speech there.
using SampleSink = std::function<bool(std::span<const std::int16_t>)>;

class EspeakVoice {
 public:
  // The library opened and the Russian voice chosen at espeak-ng's default settings; nothing,
  // and `failure` saying what is missing in one line, when the library, its data or the
  // Russian voice is not there. espeak-ng keeps its state in the library, so one voice at a
  // time; the library stays loaded once opened, and its wave generator carries its state from
  // one text to the next (so only the first text of a run is sample for sample what
  // espeak-ng's own command gives).
  static std::unique_ptr<EspeakVoice> open(std::string& failure);
  ~EspeakVoice();
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;

  int sampleRate() const { return sampleRate_; }
  // Speaks the UTF-8 text into `sink`; false when espeak-ng refused the text. Phonemes in
  // [[ ]] are spoken as written (espeak-ng's own mnemonics).
  bool synthesize(std::string_view text, const SampleSink& sink);
  // espeak-ng's IPA for the text as it is spoken, its lines joined by a blank.
  std::string ipa(std::string_view text);
  // espeak-ng's phoneme mnemonics for a word, with its stress marks (' before the stressed
  // vowel's syllable).
  std::string mnemonics(std::string_view word);

 private:
  struct Functions;
  EspeakVoice(std::unique_ptr<SharedLibrary> library, std::unique_ptr<Functions> functions,
              int sampleRate);

  std::unique_ptr<SharedLibrary> library_;
  std::unique_ptr<Functions> functions_;
  int sampleRate_ = 0;
};

}  // namespace quillow
