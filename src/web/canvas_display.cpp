// The canvas display: renderFrame's pixels to the page, the page's keys through the PC keyboard.
#include "web/canvas_display.h"

#include <emscripten.h>

#include "console/frame_render.h"
#include "web/browser_keys.h"

namespace quillow {

namespace {

// The page's side (src/web/page/quillow_page.js).
EM_JS(void, showFrameOnPage, (const std::uint32_t* pixels, std::uint32_t border),
      { QuillowPage.showFrame(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + 640 * 350), border); });

// Waits for the next key of the page's queue; its code and text are written into the buffers,
// its modifiers returned. An import or export asked for by the page comes the same way, as
// kImportAsked or kExportAsked with the list's number in `code` and the file in `text`.
EM_ASYNC_JS(int, nextKeyOfPage, (char* code, int codeSize, char* text, int textSize), {
  const key = await QuillowPage.nextKey();
  stringToUTF8(key.code, code, codeSize);
  stringToUTF8(key.text, text, textSize);
  return key.modifiers;
});

// The next key of the page's queue when one waits: its modifiers, or -1 when none waits (or an
// import or export waits before it, which only the key wait runs).
EM_JS(int, takeKeyOfPage, (char* code, int codeSize, char* text, int textSize), {
  const key = QuillowPage.takeKey();
  if (!key) return -1;
  stringToUTF8(key.code, code, codeSize);
  stringToUTF8(key.text, text, textSize);
  return key.modifiers;
});

constexpr int kImportAsked = -2;
constexpr int kExportAsked = -3;
constexpr int kCodeSize = 32;
constexpr int kTextSize = 256;

}  // namespace

CanvasDisplay::CanvasDisplay(PageCommands& commands)
    : commands_(commands), pixels_(static_cast<std::size_t>(kFrameWidth) * kFrameHeight) {}

void CanvasDisplay::present(const ScreenView& screen) {
  renderFrame(screen, pixels_);
  showFrameOnPage(pixels_.data(), borderColour(screen));
}

KeyPress CanvasDisplay::waitKey() {
  for (;;) {
    char code[kCodeSize] = {};
    char text[kTextSize] = {};
    const int modifiers = nextKeyOfPage(code, kCodeSize, text, kTextSize);
    if (modifiers == kImportAsked || modifiers == kExportAsked) {
      commands_.run(
          PageCommand{modifiers == kImportAsked ? PageCommandKind::Import : PageCommandKind::Export,
                      code, text});
      continue;
    }
    KeyPress key = browserKeyPress(code, text, static_cast<std::uint32_t>(modifiers));
    if (!key.empty()) return key;
  }
}

KeyPress CanvasDisplay::pollKey() {
  for (;;) {
    char code[kCodeSize] = {};
    char text[kTextSize] = {};
    const int modifiers = takeKeyOfPage(code, kCodeSize, text, kTextSize);
    if (modifiers < 0) return KeyPress{};
    KeyPress key = browserKeyPress(code, text, static_cast<std::uint32_t>(modifiers));
    if (!key.empty()) return key;
  }
}

}  // namespace quillow
