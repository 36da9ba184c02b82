// The two modes of the PC screen.
#pragma once

namespace quillow {

enum class ScreenMode { TextScreen, GraphicsScreen };

}  // namespace quillow
