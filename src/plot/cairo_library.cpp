// The cairo functions the progress picture uses, opened with the library when a picture is drawn.
#include <cairo-svg.h>
#include <cairo.h>

#include "console/shared_library.h"

// The program is not linked with cairo (and so not with pixman, freetype, fontconfig, libpng
// and the X render libraries it brings): each function below has the header's own signature and
// passes its call on to cairo, opened at the first call. Without the library no surface is
// made, every drawing call does nothing, every status is a failure, and the status's text
// names the package; the picture then fails with that line as with any of cairo's own.

namespace {

const quillow::SharedLibrary& cairo() {
  // Never closed: code of it may still run while the process ends.
  static const quillow::SharedLibrary& library =
      *new quillow::SharedLibrary({"libcairo.so.2"}, "libcairo2");
  return library;
}

}  // namespace

// The real function of the same name, or `missing` from the enclosing function without it.
#define CAIRO_FORWARD(name, missing, ...)                            \
  static const auto real = cairo().function<decltype(&name)>(#name); \
  if (real == nullptr) return missing;                               \
  return real(__VA_ARGS__)

extern "C" {

cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
  CAIRO_FORWARD(cairo_image_surface_create, nullptr, format, width, height);
}

cairo_surface_t* cairo_svg_surface_create_for_stream(cairo_write_func_t write, void* closure,
                                                     double width, double height) {
  CAIRO_FORWARD(cairo_svg_surface_create_for_stream, nullptr, write, closure, width, height);
}

void cairo_svg_surface_set_document_unit(cairo_surface_t* surface, cairo_svg_unit_t unit) {
  CAIRO_FORWARD(cairo_svg_surface_set_document_unit, , surface, unit);
}

cairo_status_t cairo_surface_write_to_png_stream(cairo_surface_t* surface, cairo_write_func_t write,
                                                 void* closure) {
  CAIRO_FORWARD(cairo_surface_write_to_png_stream, CAIRO_STATUS_NULL_POINTER, surface, write,
                closure);
}

void cairo_surface_finish(cairo_surface_t* surface) {
  CAIRO_FORWARD(cairo_surface_finish, , surface);
}

cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  CAIRO_FORWARD(cairo_surface_status, CAIRO_STATUS_NULL_POINTER, surface);
}

void cairo_surface_destroy(cairo_surface_t* surface) {
  CAIRO_FORWARD(cairo_surface_destroy, , surface);
}

cairo_t* cairo_create(cairo_surface_t* target) { CAIRO_FORWARD(cairo_create, nullptr, target); }

void cairo_destroy(cairo_t* cr) { CAIRO_FORWARD(cairo_destroy, , cr); }

cairo_status_t cairo_status(cairo_t* cr) {
  CAIRO_FORWARD(cairo_status, CAIRO_STATUS_NULL_POINTER, cr);
}

const char* cairo_status_to_string(cairo_status_t status) {
  static const auto real =
      cairo().function<decltype(&cairo_status_to_string)>("cairo_status_to_string");
  return real == nullptr ? cairo().missing().c_str() : real(status);
}

void cairo_save(cairo_t* cr) { CAIRO_FORWARD(cairo_save, , cr); }

void cairo_restore(cairo_t* cr) { CAIRO_FORWARD(cairo_restore, , cr); }

void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
  CAIRO_FORWARD(cairo_set_source_rgb, , cr, red, green, blue);
}

void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha) {
  CAIRO_FORWARD(cairo_set_source_rgba, , cr, red, green, blue, alpha);
}

void cairo_set_line_width(cairo_t* cr, double width) {
  CAIRO_FORWARD(cairo_set_line_width, , cr, width);
}

void cairo_set_line_join(cairo_t* cr, cairo_line_join_t join) {
  CAIRO_FORWARD(cairo_set_line_join, , cr, join);
}

void cairo_move_to(cairo_t* cr, double x, double y) { CAIRO_FORWARD(cairo_move_to, , cr, x, y); }

void cairo_line_to(cairo_t* cr, double x, double y) { CAIRO_FORWARD(cairo_line_to, , cr, x, y); }

void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
  CAIRO_FORWARD(cairo_rectangle, , cr, x, y, width, height);
}

void cairo_arc(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) {
  CAIRO_FORWARD(cairo_arc, , cr, xc, yc, radius, angle1, angle2);
}

void cairo_close_path(cairo_t* cr) { CAIRO_FORWARD(cairo_close_path, , cr); }

void cairo_fill(cairo_t* cr) { CAIRO_FORWARD(cairo_fill, , cr); }

void cairo_stroke(cairo_t* cr) { CAIRO_FORWARD(cairo_stroke, , cr); }

void cairo_paint(cairo_t* cr) { CAIRO_FORWARD(cairo_paint, , cr); }

void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
  CAIRO_FORWARD(cairo_select_font_face, , cr, family, slant, weight);
}

void cairo_set_font_size(cairo_t* cr, double size) {
  CAIRO_FORWARD(cairo_set_font_size, , cr, size);
}

void cairo_show_text(cairo_t* cr, const char* utf8) { CAIRO_FORWARD(cairo_show_text, , cr, utf8); }

void cairo_text_extents(cairo_t* cr, const char* utf8, cairo_text_extents_t* extents) {
  CAIRO_FORWARD(cairo_text_extents, , cr, utf8, extents);
}

}  // extern "C"
