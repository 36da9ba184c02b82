// Drawing the keyboard template: outlines in light grey, letter pictures in white.
#include "cyrillic/keyboard_template.h"

#include <array>
#include <string>

#include "kit/box_characters.h"
#include "kit/screen_text.h"

namespace quillow {

namespace {

constexpr int kText = -1;  // the key's left letter is a text character, not a picture

struct TemplateKey {
  int left;   // letter code, or kText
  int right;  // letter code
};

constexpr std::array<TemplateKey, 10> kFunctionKeys = {{
    {128, 129},
    {131, 132},
    {133, 134},
    {135, 136},
    {137, 138},
    {139, 140},
    {141, 142},
    {143, 144},
    {146, 147},
    {kText, 149},
}};

constexpr std::array<TemplateKey, 12> kNumberKeys = {{
    {150, 151},
    {154, 155},
    {156, 157},
    {158, 159},
    {160, 161},
    {162, 163},
    {164, 165},
    {166, 167},
    {kText, 168},
    {169, 170},
    {171, 172},
    {173, 174},
}};

// One outline row: `first` at `from`, `line` up to `to` - 1 with `joint` every five columns,
// `last` at `to`.
std::string outlineRow(int from, int to, int first, int joint, int last) {
  std::string row(1, static_cast<char>(first));
  for (int column = from + 1; column < to; ++column) {
    row += static_cast<char>((column - from) % 5 == 0 ? joint : box::kSingleHorizontal);
  }
  row += static_cast<char>(last);
  return row;
}

// The letters of one row of keys: the left picture at firstX + 40 k, the right one 16 pixels
// further; a text left letter stands in the key's first inner cell instead.
template <std::size_t N>
void drawKeyRow(Console& console, const GlyphTable& glyphs, const std::array<TemplateKey, N>& row,
                int firstX, int y, int textRow, int textColumn, const char* text) {
  for (int k = 0; k < static_cast<int>(N); ++k) {
    const TemplateKey& key = row[static_cast<std::size_t>(k)];
    if (key.left == kText) {
      printAt(console, textRow, textColumn, text);
    } else {
      console.BlitXor(firstX + 40 * k, y, glyphs.image(key.left));
    }
    console.BlitXor(firstX + 16 + 40 * k, y, glyphs.image(key.right));
  }
}

}  // namespace

void drawKeyboardOutline(Console& console) {
  console.SetColours(colour::kLightGrey, colour::kBlue);
  printAt(console, 20, 15,
          outlineRow(15, 65, box::kSingleTopLeft, box::kSingleTeeDown, box::kSingleTopRight));
  for (int column = 15; column <= 65; column += 5)
    printAt(console, 21, column, repeated(box::kSingleVertical, 1));
  printAt(console, 22, 10,
          outlineRow(10, 70, box::kSingleTopLeft, box::kSingleCross, box::kSingleTopRight));
  for (int column = 10; column <= 70; column += 5)
    printAt(console, 23, column, repeated(box::kSingleVertical, 1));
  printAt(console, 24, 10,
          outlineRow(10, 70, box::kSingleBottomLeft, box::kSingleTeeUp, box::kSingleBottomRight));
}

void drawKeyboardLetters(Console& console, const GlyphTable& glyphs) {
  console.SetColours(colour::kWhite, colour::kBlue);
  drawKeyRow(console, glyphs, kFunctionKeys, 123, 281, 21, 61, "H");
  drawKeyRow(console, glyphs, kNumberKeys, 83, 309, 23, 51, "b");
}

void showKeyboardTemplate(Console& console, const GlyphTable& glyphs) {
  printAt(console, 23, 1, std::string(80, ' '));
  printAt(console, 24, 1, std::string(80, ' '));
  drawKeyboardOutline(console);
  drawKeyboardLetters(console, glyphs);
  console.SetColours(colour::kLightGrey);
  printAt(console, 25, 1, "Use the regular letter keys for:");
  console.SetColours(colour::kWhite);
  printAt(console, 25, 34, "A,B,C,E,K,M,O,P,T,X, ,a, ,c,e, , ,o,p, ,x,y.");
  constexpr std::array<std::array<int, 2>, 5> kHintLetters = {
      {{424, 153}, {456, 130}, {504, 145}, {520, 148}, {568, 152}}};
  for (const auto& [x, code] : kHintLetters) console.BlitXor(x, 337, glyphs.image(code));
  console.SetColours(colour::kWhite, colour::kBlue);
}

}  // namespace quillow
