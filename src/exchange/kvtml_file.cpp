// KVTML read and written through pugixml.
#include "exchange/kvtml_file.h"

#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "console/version.h"

namespace quillow {

namespace {

// What the documents of this program's export name as their generator, before the version.
constexpr std::string_view kGenerator = "Quillow";

// Translation ids beyond this are no column of a pair (no deck has that many languages).
constexpr int kMostTranslations = 64;

// Gives the id as a number from 0 to 63, or -1 for one that is missing, not all digits or too
// large; callers skip -1 and use the rest as an index. pugixml gives an empty string for a missing
// attribute, so `text` is never null. With at most two digits the sum cannot overflow: "63"
// passes, "64" and "100" do not.
int idOf(const pugi::xml_node& node) {
  const char* text = node.attribute("id").value();
  if (*text == '\0' || std::strlen(text) > 2) return -1;
  int id = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return -1;
    id = id * 10 + (*c - '0');
  }
  return id < kMostTranslations ? id : -1;
}

// The locale decides if it is known; otherwise the name is tried. A missing element reads as an
// empty string, which is Unknown.
ColumnRole identifierRole(const pugi::xml_node& identifier) {
  const ColumnRole byLocale = columnRoleOfName(identifier.child_value("locale"));
  if (byLocale != ColumnRole::Unknown) return byLocale;
  return columnRoleOfName(identifier.child_value("name"));
}

// A KVTML 1 document (the older form): each <e> holds the original <o> and its translations
// <t>, in columns 1, 2, ...; the "l" attribute of the first that carries one names a column's
// language.
Deck readKvtmlOneDeck(const pugi::xml_node& root) {
  Deck deck;
  deck.rowWord = "entry";
  std::vector<bool> named;
  std::size_t number = 0;
  for (const pugi::xml_node& entry : root.children("e")) {
    DeckRow row;
    // Entries are counted from 1, since the parsed tree gives no line numbers; rowWord makes
    // messages speak of entries.
    row.line = ++number;
    for (const pugi::xml_node& side : entry.children()) {
      const std::string_view tag = side.name();
      if (tag != "o" && tag != "t") continue;
      if (tag == "o" && !row.cells.empty()) continue;  // one original, first
      // A translation with no original before it gets an empty cell 0 in front, so that
      // translations still begin at column 1.
      if (tag == "t" && row.cells.empty()) row.cells.emplace_back();
      // Sides beyond the 64th are dropped, but the entry keeps those already read.
      if (row.cells.size() >= static_cast<std::size_t>(kMostTranslations)) break;
      const std::size_t column = row.cells.size();
      row.cells.emplace_back(side.child_value());
      // The three lists grow together, so a column that has been seen can index each of them.
      if (column >= named.size()) {
        named.resize(column + 1, false);
        deck.roles.resize(column + 1, ColumnRole::Unknown);
        deck.languages.resize(column + 1);
      }
      const char* language = side.attribute("l").value();
      // The first language given for a column stands; later entries with another one do not change
      // it.
      if (!named[column] && *language != '\0') {
        named[column] = true;
        deck.roles[column] = columnRoleOfName(language);
        deck.languages[column] = language;
      }
    }
    deck.rows.push_back(std::move(row));
  }
  return deck;
}

}  // namespace

// Parses the whole text first, then picks the reader by the document's shape, not by its version
// attribute: <e> elements directly under the root and no <entries> mean KVTML 1. Missing elements
// need no checks on the way, because pugixml returns empty nodes that have no children and empty
// text.
Deck readKvtmlDeck(std::string_view text) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      // A text of blanks alone is a field's text too.
      document.load_buffer(text.data(), text.size(),
                           pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
  if (!parsed) {
    throw DeckRefused(std::string("not well-formed XML (") + parsed.description() + " at byte " +
                      std::to_string(parsed.offset) + ")");
  }
  const pugi::xml_node root = document.child("kvtml");
  if (!root) throw DeckRefused("not a KVTML file: no <kvtml> element");
  if (!root.child("entries") && root.child("e")) return readKvtmlOneDeck(root);
  Deck deck;
  deck.rowWord = "entry";
  deck.translationIds = true;
  // kvtmlDocument writes a generator that starts with this name, so its documents are recognised
  // whatever version follows.
  deck.ownExport =
      std::string_view(root.child("information").child_value("generator")).starts_with(kGenerator);
  for (const pugi::xml_node& identifier : root.child("identifiers").children("identifier")) {
    const int id = idOf(identifier);
    if (id < 0) continue;
    // Ids may come in any order or leave gaps: with only 0 and 2 given, the role at 1 stays
    // Unknown.
    if (deck.roles.size() <= static_cast<std::size_t>(id))
      deck.roles.resize(id + 1, ColumnRole::Unknown);
    deck.roles[id] = identifierRole(identifier);
    const char* locale = identifier.child_value("locale");
    deck.languages.emplace_back(*locale != '\0' ? locale : identifier.child_value("name"));
  }
  std::size_t number = 0;
  for (const pugi::xml_node& entry : root.child("entries").children("entry")) {
    DeckRow row;
    row.line = ++number;
    for (const pugi::xml_node& translation : entry.children("translation")) {
      const int id = idOf(translation);
      if (id < 0) continue;
      // The id is the cell's position: an entry with only translation 1 gets an empty cell 0. If
      // an id comes twice, the later text replaces the earlier.
      if (row.cells.size() <= static_cast<std::size_t>(id)) row.cells.resize(id + 1);
      row.cells[id] = translation.child_value("text");
    }
    // Entries without a usable translation are kept as rows with no cells.
    deck.rows.push_back(std::move(row));
  }
  return deck;
}

// Builds the tree in document order, declaration and doctype before the root as XML requires, then
// saves it to a string. Texts are set unescaped, since pugixml escapes characters such as & and <
// when it saves.
std::string kvtmlDocument(const std::string& title, const std::vector<UnicodePair>& pairs) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  document.append_child(pugi::node_doctype)
      .set_value("kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\"");
  pugi::xml_node root = document.append_child("kvtml");
  root.append_attribute("version") = "2.0";
  pugi::xml_node information = root.append_child("information");
  information.append_child("generator").text() =
      (std::string(kGenerator) + " " + kProgramVersion).c_str();
  information.append_child("title").text() = title.c_str();
  pugi::xml_node identifiers = root.append_child("identifiers");
  // Position is the id in both arrays and in `texts` below: 0 is English, 1 is Russian. All three
  // must keep the same order, or the texts would land under the wrong language.
  const char* names[] = {"English", "Russian"};
  const char* locales[] = {"en", "ru"};
  for (int id = 0; id < 2; ++id) {
    pugi::xml_node identifier = identifiers.append_child("identifier");
    identifier.append_attribute("id") = id;
    identifier.append_child("name").text() = names[id];
    identifier.append_child("locale").text() = locales[id];
  }
  pugi::xml_node entries = root.append_child("entries");
  int entryId = 0;
  for (const UnicodePair& pair : pairs) {
    pugi::xml_node entry = entries.append_child("entry");
    entry.append_attribute("id") = entryId++;
    // Pointers to the pair's own strings, which outlive this pass, so nothing is copied just to
    // loop over the two sides.
    const std::string* texts[] = {&pair.english, &pair.russian};
    for (int id = 0; id < 2; ++id) {
      pugi::xml_node translation = entry.append_child("translation");
      translation.append_attribute("id") = id;
      translation.append_child("text").text() = texts[id]->c_str();
    }
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace quillow
