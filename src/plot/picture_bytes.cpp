// A picture of the progress picture's size painted with cairo and encoded as PNG or SVG bytes.
#include "plot/picture_bytes.h"

#include <cairo-svg.h>

#include "plot/progress_layout.h"

namespace quillow {

namespace {

// Collects cairo's output in a string: a paint callback draws on an SVG stream or an image
// surface, and appendBytes, whose closure is that string, receives the encoded bytes in pieces.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string paintedPicture(PictureFormat format, const std::function<void(cairo_t*)>& paint,
                           std::string& bytes) {
  bytes.clear();
  cairo_surface_t* surface =
      format == PictureFormat::Svg
          ? cairo_svg_surface_create_for_stream(appendBytes, &bytes, kPictureWidth, kPictureHeight)
          : cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
  // Pixels, as the PNG's: cairo's default unit is pt on some versions and none on others, which
  // would make the same picture a third larger or smaller from one release to the next.
  if (format == PictureFormat::Svg) cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cairo = cairo_create(surface);
  paint(cairo);
  cairo_status_t status = cairo_status(cairo);
  cairo_destroy(cairo);
  if (status == CAIRO_STATUS_SUCCESS && format == PictureFormat::Png)
    status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    bytes.clear();
    return std::string("the picture could not be drawn (") + cairo_status_to_string(status) + ")";
  }
  return "";
}

}  // namespace quillow
