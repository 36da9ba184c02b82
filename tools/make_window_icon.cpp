// Writes the window's icon as C++ source: the program's icon at the window icon's size, drawn
// from the blank picture file, as the table kWindowIconPixels of frontends/window_icon.h.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app_icon.h"
#include "console/errors.h"
#include "frontends/window_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quillow_window_icon DATA_FOLDER OUTPUT.cpp\n";
    return 2;
  }
  std::vector<std::uint32_t> pixels;
  try {
    pixels = quillow::appIconPixels(argv[1], quillow::kWindowIconSide);
  } catch (const quillow::ErrorRaised& raised) {
    std::cerr << "cannot read blank1.rus in " << argv[1] << " (error " << raised.number() << ")\n";
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// The window's icon, drawn by quillow_window_icon from blank1.rus; do not edit.\n"
         "#include \"frontends/window_icon.h\"\n\n"
         "namespace quillow {\n\n"
         "const std::array<std::uint32_t, kWindowIconSide * kWindowIconSide> kWindowIconPixels = "
         "{{\n";
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%06X,", static_cast<unsigned>(pixels[i]));
    out << (i % 8 == 0 ? "    " : " ") << number << (i % 8 == 7 ? "\n" : "");
  }
  out << "}};\n\n}  // namespace quillow\n";
  out.close();
  if (!out) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
