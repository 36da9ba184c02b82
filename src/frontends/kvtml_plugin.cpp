// The KVTML plug-in: the reader and the writer of KVTML files, with pugixml, behind two entries.
#include <new>

#include "exchange/kvtml_file.h"
#include "frontends/plugins.h"

extern "C" bool quillowReadKvtmlDeck(std::string_view text, quillow::Deck& deck,
                                     std::string& refusal) {
  try {
    deck = quillow::readKvtmlDeck(text);
    return true;
  } catch (const quillow::DeckRefused& refused) {
    refusal = refused.what();
  } catch (const std::bad_alloc&) {
    refusal.clear();  // the program's own lack of memory, thrown again on its side
  }
  return false;
}

extern "C" bool quillowKvtmlDocument(const std::string& title,
                                     const std::vector<quillow::UnicodePair>& pairs,
                                     std::string& document, std::string& why) {
  try {
    document = quillow::kvtmlDocument(title, pairs);
    return true;
  } catch (const std::bad_alloc&) {
    why.clear();
  }
  return false;
}
