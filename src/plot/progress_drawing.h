// The progress picture's three panels drawn with cairo.
#pragma once

#include <cairo.h>

#include "plot/progress_picture.h"

namespace quillow {

// Draws the whole picture (kPictureWidth x kPictureHeight) of figures made by cleanedPicture.
void drawProgress(cairo_t* cairo, const ProgressPicture& cleaned);

}  // namespace quillow
