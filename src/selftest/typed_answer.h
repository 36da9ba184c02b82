// The typed-answer field of the question screen.
#pragma once

#include <optional>
#include <string>

#include "kit/session.h"

namespace quillow {

inline constexpr int kMaxTypedAnswerLength = 33;

// Draws the field on row 13 and reads the answer: English as typed, Russian through the key
// layout. Returns the answer (possibly empty) on Enter or when its 33rd byte is accepted, or
// nothing on Esc.
std::optional<std::string> readTypedAnswer(Session& session, bool russian);

}  // namespace quillow
