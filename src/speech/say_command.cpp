// Saying a list: its pairs read under a shared lock, then spoken, transcribed or written.
#include "speech/say_command.h"

#include <vector>

#include "speech/espeak_voice.h"
#include "speech/speech_input.h"
#include "speech/wav_file.h"

namespace quillow {

// Reads the list's pairs first, then opens the voice, and then takes one of three ways out:
// transcriptions, a WAV file or the sound device. Transcription is tested first, so it wins when a
// file is requested as well. All three pass each Russian field through the same stress handling.
CommandStatus sayList(Console& console, const SayRequest& request, SoundOutput& device,
                      std::ostream& out, std::ostream& report) {
  CommandStatus status = CommandStatus::Done;
  const std::optional<std::vector<UnicodePair>> pairs =
      unicodeListPairs(console, request.numberText, report, status);
  if (!pairs) return status;
  std::string failure;
  const std::unique_ptr<EspeakVoice> voice = EspeakVoice::open(failure);
  if (!voice) {
    report << failure << "\n";
    return CommandStatus::Unavailable;
  }
  if (request.ipa) {
    for (const UnicodePair& pair : *pairs) {
      out << pair.english << '\t' << pair.russian << '\t'
          << voice->ipa(speechInput(*voice, pair.russian)) << '\n';
    }
    return finishedOutput(out, report, CommandStatus::Done);
  }
  if (request.wav) {
    // The samples of all pairs are gathered first, because the WAV header states their total size
    // ahead of them.
    std::vector<std::int16_t> samples;
    for (const UnicodePair& pair : *pairs) {
      voice->synthesize(speechInput(*voice, pair.russian),
                        [&samples](std::span<const std::int16_t> more) {
                          samples.insert(samples.end(), more.begin(), more.end());
                          return true;
                        });
    }
    return writeCommandFile(console, *request.wav, request.shownWav, request.replace,
                            wavFileBytes(samples, voice->sampleRate()), report);
  }
  // Opened only on this path, so transcribing and writing a file work without a sound device.
  if (!device.open(voice->sampleRate(), failure)) {
    report << failure << "\n";
    return CommandStatus::Unavailable;
  }
  for (const UnicodePair& pair : *pairs) {
    voice->synthesize(speechInput(*voice, pair.russian),
                      [&device](std::span<const std::int16_t> more) {
                        device.play(more);
                        return true;
                      });
  }
  // Playing only queues samples, so without this wait the command would return before the speech
  // has been heard.
  device.finish();
  return CommandStatus::Done;
}

}  // namespace quillow
