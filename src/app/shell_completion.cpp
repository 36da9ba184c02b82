// The bash and zsh completion scripts, written from the program's options and commands.
#include "app/shell_completion.h"

#include <algorithm>
#include <vector>

namespace quillow {

namespace {

// The words of an option that takes one of a few, blank-separated; empty for any other.
std::string choicesOf(const CLI::Option* option) {
  for (int k = 0;; ++k) {
    const CLI::Validator* check = nullptr;
    try {
      check = const_cast<CLI::Option*>(option)->get_validator(k);
    } catch (const CLI::OptionNotFound&) {
      break;
    }
    if (check == nullptr) break;
    const std::string name = check->get_name();
    if (name.starts_with(kChoicesCheckName))
      return name.substr(std::string(kChoicesCheckName).size() + 1);
  }
  return "";
}

// What an option's value completes to in bash: folders, files, one of a few words, or nothing.
std::string valueCompletion(const CLI::Option* option) {
  if (const std::string choices = choicesOf(option); !choices.empty())
    return "COMPREPLY=($(compgen -W \"" + choices + "\" -- \"$cur\"))";
  const std::string type = option->get_type_name();
  if (type.starts_with("DIR"))
    return "COMPREPLY=($(compgen -d -- \"$cur\")); compopt -o filenames 2>/dev/null";
  if (type.starts_with("FILE"))
    return "COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames 2>/dev/null";
  return "COMPREPLY=()";
}

std::vector<const CLI::Option*> namedOptions(const CLI::App& app) {
  std::vector<const CLI::Option*> options;
  for (const CLI::Option* option : app.get_options()) {
    if (!option->get_lnames().empty()) options.push_back(option);
  }
  return options;
}

// The options of the apps, each once: a command's own first, then the program's.
std::string optionWords(const std::vector<const CLI::App*>& apps) {
  std::vector<std::string> names;
  for (const CLI::App* app : apps) {
    for (const CLI::Option* option : namedOptions(*app)) {
      for (const std::string& name : option->get_lnames()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
    }
  }
  std::string words;
  for (const std::string& name : names) words += " --" + name;
  return words;
}

}  // namespace

std::string bashCompletionScript(const CLI::App& app) {
  std::vector<const CLI::App*> commands = app.get_subcommands({});
  std::string names;
  for (const CLI::App* command : commands)
    names += (names.empty() ? "" : "|") + command->get_name();
  std::string commandWords;
  for (const CLI::App* command : commands) commandWords += " " + command->get_name();

  std::string script =
      "# bash completion for quillow, written by `quillow --completion bash`.\n"
      "_quillow() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  local command= k\n"
      "  for ((k = 1; k < COMP_CWORD; k++)); do\n"
      "    case ${COMP_WORDS[k]} in\n"
      "      " +
      names +
      ") command=${COMP_WORDS[k]}; break ;;\n"
      "    esac\n"
      "  done\n"
      "  case \"$command $prev\" in\n";
  // The program's options take their values after any command.
  for (const CLI::Option* option : namedOptions(app)) {
    if (option->get_items_expected_max() == 0) continue;
    for (const std::string& name : option->get_lnames())
      script += "    *\" --" + name + "\") " + valueCompletion(option) + "; return ;;\n";
  }
  for (const CLI::App* command : commands) {
    for (const CLI::Option* option : namedOptions(*command)) {
      if (option->get_items_expected_max() == 0) continue;
      for (const std::string& name : option->get_lnames())
        script += "    \"" + command->get_name() + " --" + name + "\") " + valueCompletion(option) +
                  "; return ;;\n";
    }
  }
  script += "  esac\n  local words\n  case $command in\n";
  script += "    \"\") words=\"" + optionWords({&app}).substr(1) + commandWords + "\" ;;\n";
  for (const CLI::App* command : commands) {
    script += "    " + command->get_name() + ") words=\"" + optionWords({command, &app}).substr(1) +
              "\" ;;\n";
  }
  script += "  esac\n";
  // A command's FILE argument is a file; the other arguments (a list's number) are typed.
  std::string fileCommands;
  for (const CLI::App* command : commands) {
    for (const CLI::Option* argument : command->get_options()) {
      if (argument->get_positional() && argument->get_name(true, false) == "FILE")
        fileCommands += (fileCommands.empty() ? "" : "|") + command->get_name();
    }
  }
  script += "  if [[ $cur != -* && -n $command ]]; then\n";
  if (!fileCommands.empty()) {
    script += "    case $command in\n      " + fileCommands +
              ") COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames 2>/dev/null; "
              "return ;;\n    esac\n";
  }
  script +=
      "    COMPREPLY=()\n"
      "    return\n"
      "  fi\n"
      "  COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
      "}\n"
      "complete -F _quillow quillow\n";
  return script;
}

namespace {

// `text` in single quotes, as zsh reads it.
std::string zshQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A description as an option's entry holds it in brackets: no bracket or backslash of its own.
std::string zshDescription(const std::string& text) {
  std::string plain;
  for (const char c : text) {
    if (c == '[')
      plain += '(';
    else if (c == ']')
      plain += ')';
    else if (c != '\\')
      plain += c;
  }
  return plain;
}

// An option's entry for zsh's _arguments: its name, description and what its value completes to.
std::string zshOptionEntry(const std::string& name, const CLI::Option* option) {
  std::string entry = "--" + name + "[" + zshDescription(option->get_description()) + "]";
  if (option->get_items_expected_max() == 0) return entry;
  const std::string choices = choicesOf(option);
  const std::string type = option->get_type_name();
  if (!choices.empty()) return entry + ":" + type + ":(" + choices + ")";
  if (type.starts_with("DIR")) return entry + ":DIR:_files -/";
  if (type.starts_with("FILE")) return entry + ":FILE:_files";
  return entry + ":" + type + ": ";
}

// The entries of the apps' options, each name once: a command's own first, then the program's.
std::vector<std::string> zshOptionEntrys(const std::vector<const CLI::App*>& apps) {
  std::vector<std::string> names;
  std::vector<std::string> entries;
  for (const CLI::App* app : apps) {
    for (const CLI::Option* option : namedOptions(*app)) {
      for (const std::string& name : option->get_lnames()) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(name);
        entries.push_back(zshOptionEntry(name, option));
      }
    }
  }
  return entries;
}

// A command's arguments in their order: a FILE completes to files, the others (a list's
// number) are typed; one that may be left out is marked so.
std::vector<std::string> zshArgumentSpecs(const CLI::App& command) {
  std::vector<std::string> entries;
  for (const CLI::Option* argument : command.get_options()) {
    if (!argument->get_positional()) continue;
    const std::string name = argument->get_name(true, false);
    entries.push_back(std::to_string(entries.size() + 1) + (argument->get_required() ? ":" : "::") +
                      name + (name == "FILE" ? ":_files" : ": "));
  }
  return entries;
}

std::string zshWords(const std::vector<std::string>& entries) {
  std::string words;
  for (const std::string& entry : entries) words += " " + zshQuoted(entry);
  return words;
}

}  // namespace

std::string zshCompletionScript(const CLI::App& app) {
  const std::vector<const CLI::App*> commands = app.get_subcommands({});
  std::string script =
      "#compdef quillow\n"
      "# zsh completion for quillow, written by `quillow --completion zsh`.\n"
      "_quillow() {\n"
      "  local curcontext=$curcontext state state_descr line ret=1\n"
      "  local -A opt_args\n"
      "  local -a commands\n"
      "  commands=(";
  for (const CLI::App* command : commands)
    script += "\n    " + zshQuoted(command->get_name() + ":" + command->get_description());
  script += "\n  )\n  _arguments -C" + zshWords(zshOptionEntrys({&app})) +
            " '1: :->command' '*:: :->argument' && ret=0\n"
            "  case $state in\n"
            "    command) _describe -t commands 'quillow command' commands && ret=0 ;;\n"
            "    argument)\n"
            "      curcontext=${curcontext%:*:*}:quillow-$words[1]:\n"
            "      case $words[1] in\n";
  for (const CLI::App* command : commands) {
    script += "        " + command->get_name() + ") _arguments" +
              zshWords(zshOptionEntrys({command, &app})) + zshWords(zshArgumentSpecs(*command)) +
              " && ret=0 ;;\n";
  }
  script +=
      "      esac ;;\n"
      "  esac\n"
      "  return ret\n"
      "}\n"
      "_quillow \"$@\"\n";
  return script;
}

}  // namespace quillow
