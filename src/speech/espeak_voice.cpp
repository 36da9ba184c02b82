// The calls into libespeak-ng, looked up by name in the library opened at the first use.
#include "speech/espeak_voice.h"

#include <espeak-ng/speak_lib.h>
#include <stdio.h>

#include <cstdlib>

namespace quillow {

struct EspeakVoice::Functions {
  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
  decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
  decltype(&espeak_TextToPhonemes) textToPhonemes = nullptr;
  decltype(&espeak_SetPhonemeTrace) setPhonemeTrace = nullptr;
};

namespace {

constexpr const char* kLibrarySoname = "libespeak-ng.so.1";
constexpr const char* kDataPackage = "espeak-ng-data";
constexpr int kMnemonicPhonemes = 0;
constexpr int kIpaPhonemes = 0x02;
// UTF-8, phonemes written [[ ]] taken as such, and the pause of a sentence's end after the
// text: as espeak-ng's own command speaks a text.
constexpr unsigned kSynthFlags = espeakCHARS_UTF8 | espeakPHONEMES | espeakENDPAUSE;

int deliverSamples(short* samples, int count, espeak_EVENT* events) {
  auto* sink = static_cast<const SampleSink*>(events != nullptr ? events->user_data : nullptr);
  if (sink == nullptr || samples == nullptr || count <= 0) return 0;
  const bool more =
      (*sink)(std::span<const std::int16_t>(samples, static_cast<std::size_t>(count)));
  return more ? 0 : 1;
}

template <typename Function>
bool lookUp(const SharedLibrary& library, const char* name, Function& function) {
  function = library.function<Function>(name);
  return function != nullptr;
}

}  // namespace

EspeakVoice::EspeakVoice(std::unique_ptr<SharedLibrary> library,
                         std::unique_ptr<Functions> functions, int sampleRate)
    : library_(std::move(library)), functions_(std::move(functions)), sampleRate_(sampleRate) {}

// Not terminated: espeak_Terminate and a second espeak_Initialize in the one loaded library
// hang (espeak-ng 1.51), and unloading it would lose the memory it keeps in its own
// variables. The library stays loaded and initialised to the end; a later voice initialises
// it again.
EspeakVoice::~EspeakVoice() = default;

std::unique_ptr<EspeakVoice> EspeakVoice::open(std::string& failure) {
  // Never unloaded (see the destructor).
  auto library =
      std::make_unique<SharedLibrary>(std::vector<std::string>{kLibrarySoname}, "libespeak-ng1",
                                      "Quillow's speech", Unloading::Never);
  if (!library->loaded()) {
    failure = library->missing() + ".";
    return nullptr;
  }
  auto functions = std::make_unique<Functions>();
  if (!lookUp(*library, "espeak_Initialize", functions->initialize) ||
      !lookUp(*library, "espeak_SetVoiceByName", functions->setVoiceByName) ||
      !lookUp(*library, "espeak_SetSynthCallback", functions->setSynthCallback) ||
      !lookUp(*library, "espeak_Synth", functions->synth) ||
      !lookUp(*library, "espeak_TextToPhonemes", functions->textToPhonemes) ||
      !lookUp(*library, "espeak_SetPhonemeTrace", functions->setPhonemeTrace)) {
    failure = std::string("Quillow's speech needs espeak-ng 1.50 or later: ") + kLibrarySoname +
              " lacks a function it calls.";
    return nullptr;
  }
  // DONT_EXIT: without its data the library would otherwise end the program.
  const int rate =
      functions->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) {
    failure = std::string("Quillow's speech needs espeak-ng's data: install the Debian package ") +
              kDataPackage + ".";
    return nullptr;
  }
  if (functions->setVoiceByName("ru") != EE_OK) {
    failure = std::string(
                  "Quillow's speech needs espeak-ng's Russian voice: install the Debian "
                  "package ") +
              kDataPackage + ".";
    return nullptr;
  }
  functions->setSynthCallback(deliverSamples);
  return std::unique_ptr<EspeakVoice>(
      new EspeakVoice(std::move(library), std::move(functions), rate));
}

bool EspeakVoice::synthesize(std::string_view text, const SampleSink& sink) {
  const std::string terminated(text);
  const espeak_ERROR status =
      functions_->synth(terminated.c_str(), terminated.size() + 1, 0, POS_CHARACTER, 0, kSynthFlags,
                        nullptr, const_cast<SampleSink*>(&sink));
  return status == EE_OK;
}

std::string EspeakVoice::ipa(std::string_view text) {
  // The transcription of what is spoken, as espeak-ng's command prints it: the phoneme trace
  // of the synthesis, whose samples go nowhere.
  char* traced = nullptr;
  std::size_t tracedSize = 0;
  FILE* trace = ::open_memstream(&traced, &tracedSize);
  if (trace == nullptr) return {};
  functions_->setPhonemeTrace(kIpaPhonemes, trace);
  synthesize(text, [](std::span<const std::int16_t>) { return true; });
  functions_->setPhonemeTrace(0, nullptr);
  ::fclose(trace);
  const std::string lines(traced, tracedSize);
  std::free(traced);
  std::string transcription;
  std::size_t at = 0;
  while (at < lines.size()) {
    std::size_t end = lines.find('\n', at);
    if (end == std::string::npos) end = lines.size();
    std::string_view line(lines.data() + at, end - at);
    at = end + 1;
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!transcription.empty()) transcription += ' ';
    transcription += line;
  }
  return transcription;
}

std::string EspeakVoice::mnemonics(std::string_view word) {
  const std::string terminated(word);
  const void* next = terminated.c_str();
  std::string phonemes;
  while (next != nullptr) {
    const char* clause = functions_->textToPhonemes(&next, espeakCHARS_UTF8, kMnemonicPhonemes);
    if (clause == nullptr) break;
    phonemes += clause;
  }
  return phonemes;
}

}  // namespace quillow
