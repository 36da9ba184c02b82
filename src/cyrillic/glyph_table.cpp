// Building the letter pictures from the blank picture file.
#include "cyrillic/glyph_table.h"

#include "console/console.h"

namespace quillow {

void writeLetterRows(const LetterShape& shape, GlyphImage& image) {
  // Bytes 1-82: the width's high byte, the height 13, then four equal planes a row, the
  // second byte of each plane clear. Byte 83, the last of row 9, keeps the blank's value.
  image[1] = 0x00;
  image[2] = 0x0D;
  image[3] = 0x00;
  for (int r = 0; r < 10; ++r) {
    for (int plane = 0; plane < 4; ++plane) {
      const int at = 4 + 8 * r + 2 * plane;
      image[at] = shape.rows[r];
      if (at + 1 <= 82) image[at + 1] = 0x00;
    }
  }
}

void buildGlyphTable(Console& console, const std::string& blankFile, GlyphTable& table) {
  for (bool capitals : {true, false}) {
    for (const LetterShape& shape : kLetterShapes) {
      if (shape.capital != capitals) continue;
      GlyphImage& image = table.images[shape.code - kFirstLetterCode];
      image.fill(0);
      console.LoadImageFile(blankFile, image);
    }
  }
  for (const LetterShape& shape : kLetterShapes) {
    writeLetterRows(shape, table.images[shape.code - kFirstLetterCode]);
  }
}

}  // namespace quillow
