// A picture of the progress picture's size painted with cairo and encoded as PNG or SVG bytes.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "plot/progress_picture.h"

namespace quillow {

// Puts in `bytes` the file of what `paint` draws on a kPictureWidth x kPictureHeight picture.
// Returns "" on success, else the line of cairo's reason why it cannot be drawn or encoded.
std::string paintedPicture(PictureFormat format, const std::function<void(cairo_t*)>& paint,
                           std::string& bytes);

}  // namespace quillow
