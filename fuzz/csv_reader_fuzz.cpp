// Fuzzes the CSV deck reader: any bytes are taken or refused, what is taken is storable, and
// the deck written back from it reads back the same pairs.
#include <cstddef>
#include <cstdint>

#include "deck_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quillow::fuzzing::fuzzDeckReader(quillow::DeckFormat::Csv, data, size);
}
