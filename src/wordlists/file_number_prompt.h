// The number prompt of the four word-list workflows, and the names formed from its text.
#pragma once

#include <string>
#include <string_view>

#include "kit/session.h"

namespace quillow {

enum class FileWorkflow { NewList, Edit, AddTo, LookAt };

// The longest text the prompt takes: "Russ" and three characters fill a short file name's stem.
inline constexpr std::size_t kMaxNumberTextLength = 3;

// True when every character of the text may stand in a short file name (no blank, dot, path
// separator or wildcard), so that the list's name stays a plain name in the current folder.
bool isFileNameText(std::string_view text);

// True when the prompt takes the text: 1 to 3 characters that read as a number from 1 to
// 999 and may stand in a file name.
bool isAcceptedNumberText(std::string_view text);

// "Russ" + text + ".DAT", and the add-to form "RUSS" + text + ".DAT".
std::string listFileName(std::string_view numberText);
std::string addToListFileName(std::string_view numberText);

// Runs the workflow's number prompt: sets the entry mode (where the workflow has one) and
// state.wordLists.numberPromptActive, and comes back empty after a refused text, a fourth character
// or the directory listing. Returns true with the text in state.wordLists.numberText, or false when
// the user leaves for the file menu (Esc, another control character or extended key).
bool runFileNumberPrompt(Session& session, FileWorkflow workflow);

}  // namespace quillow
