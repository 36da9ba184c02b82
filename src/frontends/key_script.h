// Key scripts: a readable text of key presses for tests and tools.
#pragma once

#include <string>
#include <vector>

#include "console/key_press.h"

namespace quillow {

struct ScriptedKey {
  KeyPress key;
  // Typed ahead: seen by a poll during long work (loading), not only by a wait for a key.
  bool typedAhead = false;
};

// Plain characters stand for themselves; names in braces stand for the other keys:
// {Enter} {Esc} {BS} {Tab} {S-Tab} {C-BS} {F1}..{F12} {S-F1}..{S-F10} {C-F1}..{C-F10}
// {A-F1}..{A-F10} {A-a}..{A-z} (Alt+letter) {C-a}..{C-z} (Ctrl+letter) {Up} {Down} {Left}
// {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {C-Left} {C-Right} {{} (a brace)
// {#n} (the one-character press of code n) {0;n} (the extended key of scan code n).
// {!} marks the next key as typed ahead. Throws std::invalid_argument on an unknown name.
std::vector<ScriptedKey> parseKeyScript(const std::string& script);

}  // namespace quillow
