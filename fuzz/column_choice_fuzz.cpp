// Fuzzes the choice of a deck's columns and its header row: the first byte names the English
// and Russian columns (or leaves them to the content) and the format, the rest is the file.
// Whatever is taken is storable, named columns are the ones used, the chosen columns differ,
// and the pronunciation test never takes a cell without Russian letters for a sound.
#include <cstddef>
#include <cstdint>

#include "deck_fuzz.h"
#include "exchange/column_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillow;
  if (size == 0) return 0;
  const ColumnRequest request{data[0] & 3, (data[0] >> 2) & 3};
  const DeckFormat format = (data[0] & 0x10) != 0 ? DeckFormat::Csv : DeckFormat::Tsv;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Deck deck;
  try {
    deck = format == DeckFormat::Csv ? readCsvDeck(bytes) : readTsvDeck(bytes);
  } catch (const DeckRefused&) {
    return 0;
  }
  for (const DeckRow& row : deck.rows) {
    (void)isHeaderRow(row.cells);
    // Every Russian letter starts with the byte D0 or D1 in UTF-8.
    if (row.cells.size() >= 2 && readsAsPronunciation(row.cells[0], row.cells[1]))
      FUZZ_CHECK(row.cells[1].find_first_of("\xD0\xD1") != std::string::npos);
  }
  if (request.english != 0 && request.english == request.russian) return 0;
  try {
    const DeckColumns columns = chooseColumns(deck, request);
    FUZZ_CHECK(columns.english != columns.russian);
    if (request.english != 0) FUZZ_CHECK(columns.english + 1 == std::size_t(request.english));
    if (request.russian != 0) FUZZ_CHECK(columns.russian + 1 == std::size_t(request.russian));
  } catch (const DeckRefused&) {
    return 0;
  }
  DeckPairs read;
  try {
    read = readDeckPairs(bytes, format, request);
  } catch (const DeckRefused&) {
    return 0;
  }
  for (const WordPair& pair : read.pairs) FUZZ_CHECK(fuzzing::storable(pair));
  return 0;
}
