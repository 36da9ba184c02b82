// The loop over places, with errors handed to the active trap.
#include "console/errors.h"
#include "kit/error_trap.h"
#include "kit/place.h"
#include "kit/session.h"

namespace quillow {

Place trapError(Session& session, int number) {
  if (session.routes.trap == nullptr) throw UnhandledError(number);
  return session.routes.trap(session, number);
}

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
