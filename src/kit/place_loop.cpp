// The loop over places, with errors handed to the active trap.
#include "console/errors.h"
#include "kit/error_trap.h"
#include "kit/place.h"
#include "kit/session.h"

namespace quillow {

void runPlaces(Place first, Session& session) {
  Place place = first;
  while (place.run != nullptr) {
    try {
      place = place.run(session);
    } catch (const ErrorRaised& raised) {
      place = trapError(session, raised.number());
    }
  }
}

}  // namespace quillow
