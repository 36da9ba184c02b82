// Record bytes of the word-list files.
#include "wordlists/records.h"

#include "console/errors.h"

namespace quillow {

void writeRecord(Console& console, int channel, const WordPair& pair) {
  console.WriteTextDurably(channel, pair.english + "," + pair.russian + ",");
}

std::optional<WordPair> readRecord(Console& console, int channel) {
  WordPair pair;
  try {
    pair.english = console.ReadField(channel);
  } catch (const ErrorRaised& raised) {
    if (raised.number() == error::kInputPastEnd) return std::nullopt;
    throw;
  }
  if (console.AtEndOfFile(channel)) return pair;
  try {
    pair.russian = console.ReadField(channel);
  } catch (const ErrorRaised& raised) {
    if (raised.number() != error::kInputPastEnd) throw;
  }
  return pair;
}

}  // namespace quillow
