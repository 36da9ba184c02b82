// The terminal display and the KVTML files as the program reaches them: through its plug-ins,
// opened with their libraries at the first use.
#include <memory>
#include <new>
#include <string>

#include "console/shared_library.h"
#include "exchange/kvtml_file.h"
#include "frontends/plugins.h"
#include "frontends/program_folder.h"
#include "frontends/terminal_display.h"

// The program itself is linked with neither ncursesw nor pugixml: these definitions take the
// place of the plug-ins' own, which live in the shared objects beside the program (a build) or
// in its library folder (an installed program). Each library the plug-in needs is opened by its
// soname first, so that a missing one is named with its package rather than as the plug-in's
// failure to load.

namespace quillow {

namespace {

std::vector<std::string> pluginPaths(const char* file) {
  return {programFolder() + "/" + file, std::string(QUILLOW_PLUGIN_DIR) + "/" + file};
}

// The plug-in once its libraries are open; the line naming what is missing otherwise.
struct Plugin {
  std::vector<std::unique_ptr<SharedLibrary>> libraries;
  std::string missing;

  Plugin(const std::vector<std::pair<const char*, const char*>>& needed, const char* file) {
    for (const auto& [soname, package] : needed) {
      libraries.push_back(
          std::make_unique<SharedLibrary>(std::vector<std::string>{soname}, package));
      if (!libraries.back()->loaded()) {
        missing = libraries.back()->missing();
        return;
      }
    }
    libraries.push_back(std::make_unique<SharedLibrary>(pluginPaths(file), "quillow"));
    missing = libraries.back()->missing();
  }
  template <typename Function>
  Function entry(const char* name) const {
    return missing.empty() ? libraries.back()->function<Function>(name) : nullptr;
  }
};

// Neither is ever closed: code of them (the terminal's restoring, a library's own handlers)
// may still run while the process ends.
const Plugin& terminalPlugin() {
  static const Plugin& plugin = *new Plugin(
      {{"libtinfo.so.6", "libtinfo6"}, {"libncursesw.so.6", "libncursesw6"}}, kTerminalPluginFile);
  return plugin;
}

const Plugin& kvtmlPlugin() {
  static const Plugin& plugin =
      *new Plugin({{"libpugixml.so.1", "libpugixml1v5"}}, kKvtmlPluginFile);
  return plugin;
}

std::string lackOf(const Plugin& plugin, const char* entry) {
  return plugin.missing.empty() ? std::string("its plug-in lacks ") + entry : plugin.missing;
}

}  // namespace

std::unique_ptr<Display> openTerminalDisplay(std::string& why) {
  const auto open =
      terminalPlugin().entry<QuillowOpenTerminalDisplay>("quillowOpenTerminalDisplay");
  if (open == nullptr) {
    why = lackOf(terminalPlugin(), "quillowOpenTerminalDisplay");
    return nullptr;
  }
  return std::unique_ptr<Display>(open(why));
}

Deck readKvtmlDeck(std::string_view text) {
  const auto read = kvtmlPlugin().entry<QuillowReadKvtmlDeck>("quillowReadKvtmlDeck");
  if (read == nullptr) throw DeckRefused(lackOf(kvtmlPlugin(), "quillowReadKvtmlDeck"));
  Deck deck;
  std::string refusal;
  if (!read(text, deck, refusal)) {
    if (refusal.empty()) throw std::bad_alloc();
    throw DeckRefused(refusal);
  }
  return deck;
}

std::string kvtmlDocument(const std::string& title, const std::vector<UnicodePair>& pairs) {
  const auto write = kvtmlPlugin().entry<QuillowKvtmlDocument>("quillowKvtmlDocument");
  if (write == nullptr) throw DeckRefused(lackOf(kvtmlPlugin(), "quillowKvtmlDocument"));
  std::string document;
  std::string why;
  if (!write(title, pairs, document, why)) {
    if (why.empty()) throw std::bad_alloc();
    throw DeckRefused(why);
  }
  return document;
}

}  // namespace quillow
