// KVTML vocabulary files: reading the entries of KVTML 2 and of the older KVTML 1, writing a
// list as KVTML 2.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/deck.h"

namespace quillow {

// The entries of a KVTML document: cell k of a row is the text of translation id k. The
// identifiers give the roles, by locale ("en", "ru") or else by name. A KVTML 1 document (<e>
// entries of an <o> and its <t>s, languages in their "l" attributes) gives column 1 to the
// original and 2, 3 ... to the translations. A document that is not well-formed XML or has no
// <kvtml> root refuses the file.
Deck readKvtmlDeck(std::string_view text);

// The document as the KDE trainers write it: <kvtml version="2.0">, its <information> with
// generator and title, the English and Russian identifiers, one entry per pair.
std::string kvtmlDocument(const std::string& title, const std::vector<UnicodePair>& pairs);

}  // namespace quillow
