// What speaks the Russian a screen shows, when the learner presses F12 or an answer appears.
#pragma once

#include <string_view>

namespace quillow {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Speaks the stored Russian (a list's bytes) at once, cutting short what is being spoken.
  // Returns before the sound has been played: nothing waits on the sound device.
  virtual void speak(std::string_view storedRussian) = 0;
  // An answer screen shows the pair's Russian: spoken by itself when the learner asked so.
  virtual void answerShown(std::string_view storedRussian) = 0;
};

}  // namespace quillow
