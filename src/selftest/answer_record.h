// Writing the answer just given to the review record.
#pragma once

#include "kit/session.h"

namespace quillow {

// The question's pair, list, direction, test kind and rightness go to the record with the
// rating they give; a record that cannot take it changes nothing on the screens.
void recordTesterAnswer(Session& session, bool right);

}  // namespace quillow
