// The bash and zsh completions of the command line, made from the command line's own definitions.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace quillow {

// A bash script that completes `quillow`'s commands, their options and the options' values
// (folders for DIR, files for FILE, the choices of an option that takes one of a few words),
// as `app` defines them; the program's options complete after a command too.
std::string bashCompletionScript(const CLI::App& app);
// The same for zsh: a completion function (#compdef quillow) for zsh's completion system, with
// each command's and option's description.
std::string zshCompletionScript(const CLI::App& app);

// The prefix of the name of the check that takes one of a few words: the words follow it,
// each after one blank (oneOf names its check so).
inline constexpr const char* kChoicesCheckName = "one of";

}  // namespace quillow
