// The folder of the lists that the command line names: checked, and made for --user-lists.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace quillow {

// The folder to keep the lists in, as a full path: the current folder, the --lists folder, or
// the user's own lists folder (see userListsFolderName). Empty, with `why` naming the folder in
// full, when it is missing, not a folder, or cannot be read. A folder that can be read but not
// written is used: its lists can be looked at and tested, and every writing workflow meets the
// write-protected message. Notes on lists taken over from an older version go to `notes`.
std::string usableListsFolder(const CommandLine& line, std::string& why, std::ostream& notes);

// Where --user-lists keeps the lists: $XDG_DATA_HOME/quillow/lists (~/.local/share/quillow/lists),
// a folder of its own, apart from the data folder an install under ~/.local puts blank1.rus in.
// Empty, with `why` set, when neither XDG_DATA_HOME nor HOME names a folder.
std::string userListsFolderName(std::string& why);

// What becomes of a name in the folder where older versions kept the user's lists
// ($XDG_DATA_HOME/quillow) when the lists move to their own folder. The older folder's
// interrupted appends and rewrites are settled first, as that version's next start would have
// done; what still stands of them keeps its lists where they are.
enum class OldListAction {
  Stay,            // not a list (blank1.rus, anything of the user's, a rewrite's copy, a note)
  Move,            // a list: it moves to the lists folder
  StayTaken,       // a list whose name the lists folder has already (case aside)
  StayUnfinished,  // a list whose rewrite or append could not be settled
  StayNotPlain,    // a name that is a link or anything but a plain file
};
OldListAction oldListAction(const std::string& name, bool plainFile,
                            const std::vector<std::string>& oldNames,
                            const std::vector<std::string>& newNames);

// The path as seen from the current folder, whatever folder the lists are in.
std::string fromCurrentFolder(const std::string& path);

}  // namespace quillow
