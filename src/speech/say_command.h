// The say command: the Russian of every pair of a list, spoken, transcribed or written as WAV.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "console/console.h"
#include "exchange/list_commands.h"
#include "speech/sound_output.h"

namespace quillow {

struct SayRequest {
  std::string numberText;          // the list, as typed
  bool ipa = false;                // print english, russian and espeak-ng's IPA instead
  std::optional<std::string> wav;  // write the speech to this file instead of the device
  std::string shownWav;            // the file as the user named it, for the reports
  bool replace = false;            // write over a WAV file that exists
};

// Speaks list N pair by pair through `device` and waits until it has been heard, or prints
// the transcriptions to `out`, or writes one WAV file. Without the library or its Russian
// voice, or without a sound device, one line on `report` and the status Unavailable.
CommandStatus sayList(Console& console, const SayRequest& request, SoundOutput& device,
                      std::ostream& out, std::ostream& report);

}  // namespace quillow
