// The manual page's synopsis lines and command section, made from the commands' definitions.
#pragma once

#include <string>
#include <vector>

#include "app/command_definitions.h"

namespace quillow {

// The lines of the manual's source that the commands take the place of: one in its SYNOPSIS,
// one in its command section.
inline constexpr const char* kManualSynopsisMark = "; the commands' synopsis lines";
inline constexpr const char* kManualCommandsMark = "; the commands";

// `source` (the manual in its source markup) with each mark replaced by every command's
// synopsis line, or by every command's entry: its name and synopsis, then its paragraphs
// indented. Empty, with `failure` saying why, when a mark is missing or stands twice, or when
// the source writes a command's entry itself.
std::string manualWithCommands(const std::string& source,
                               const std::vector<CommandDefinition>& commands,
                               std::string& failure);

}  // namespace quillow
