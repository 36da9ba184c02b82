// What the self-test keeps for the whole run and for one visit.
#pragma once

namespace quillow {

struct TesterState {};

}  // namespace quillow
