// The program's own plug-ins: the terminal display and the KVTML files, each opened when first
// used.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/display.h"
#include "exchange/deck.h"

namespace quillow {

// Beside the built program, or in the installed program's library folder.
inline constexpr const char* kTerminalPluginFile = "quillow-terminal.so";
inline constexpr const char* kKvtmlPluginFile = "quillow-kvtml.so";

}  // namespace quillow

// The entries each plug-in gives; nothing else of it is visible. Nothing is thrown across them.
extern "C" {

// The terminal display, or nullptr and `why`.
quillow::Display* quillowOpenTerminalDisplay(std::string& why);
using QuillowOpenTerminalDisplay = decltype(&quillowOpenTerminalDisplay);

// The deck of a KVTML document; false and the refusal's words when it is refused, false and
// no words when memory ran out.
bool quillowReadKvtmlDeck(std::string_view text, quillow::Deck& deck, std::string& refusal);
using QuillowReadKvtmlDeck = decltype(&quillowReadKvtmlDeck);

// The KVTML document of a list; false (and no words) when memory ran out.
bool quillowKvtmlDocument(const std::string& title, const std::vector<quillow::UnicodePair>& pairs,
                          std::string& document, std::string& why);
using QuillowKvtmlDocument = decltype(&quillowKvtmlDocument);

}  // extern "C"
