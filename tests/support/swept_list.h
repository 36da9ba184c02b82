// The list that the fault sweep's and the crash check's folder holds as russ2.dat, for tests of
// what the sweep and the check found.
#pragma once

#include <string>

namespace quillow::testing {

// russ2.dat of the folder every workflow starts in (stored in lower case).
inline const std::string kSweptList2 =
    "yes,\x86"
    "a,no,He\x98,";

}  // namespace quillow::testing
