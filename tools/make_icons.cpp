// Writes the program's icons at every desktop size: OUTPUT/<n>x<n>/apps/quillow.png.
#include <filesystem>
#include <iostream>
#include <string>

#include "app_icon.h"
#include "console/errors.h"
#include "screen_png.h"

// Goes through kIconSizes in order, drawing each icon afresh and writing it under a folder named
// after its size, so 48 goes to 48x48/apps. The first failure ends the run with status 1 and
// leaves the icons already written in place; a wrong argument count gives 2.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quillow_icons DATA_FOLDER OUTPUT_FOLDER\n"
                 "  DATA_FOLDER holds blank1.rus; the icons go to OUTPUT_FOLDER/NxN/apps/\n";
    return 2;
  }
  for (const int size : quillow::kIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / name / "apps";
    std::error_code error;
    // This overload puts a failure in `error` and does not throw; a folder that already exists is
    // no failure.
    std::filesystem::create_directories(folder, error);
    try {
      const auto pixels = quillow::appIconPixels(argv[1], size);
      if (!quillow::writePixelsPng(pixels, size, size, (folder / "quillow.png").string())) {
        std::cerr << "cannot write " << (folder / "quillow.png").string() << "\n";
        return 1;
      }
    } catch (const quillow::ErrorRaised& raised) {
      std::cerr << "cannot read blank1.rus in " << argv[1] << " (error " << raised.number()
                << ")\n";
      return 1;
    }
  }
  return 0;
}
