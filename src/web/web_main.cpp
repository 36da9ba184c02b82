// The page's program: Quillow on the canvas, its lists and review record in the browser's store.
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "console/clock.h"
#include "console/console.h"
#include "web/browser_store.h"
#include "web/canvas_display.h"
#include "web/page_commands.h"
#include "web/web_host_files.h"

namespace {

// The lists folder of the memory file system that the page's store keeps (browser_store.js),
// and the folder the program's blank picture file is packed into.
constexpr const char* kListsFolder = "/lists";
constexpr const char* kDataFolder = "/data";

// What the desktop prints on its standard error stream, shown by the page beside the screen.
EM_JS(void, showMessageOnPage, (const char* text), { QuillowPage.message(UTF8ToString(text)); });
// The end of the run, with its exit status, for the page to say so.
EM_JS(void, endOnPage, (int status), { QuillowPage.ended(status); });

}  // namespace

int main() {
  quillow::BrowserOriginLock lock;
  quillow::WebHostFiles files(kListsFolder, lock);
  quillow::PageCommands commands(files);
  quillow::CanvasDisplay display(commands);
  quillow::SystemClock clock;
  quillow::Console console(display, files, clock);
  quillow::RunRequest request;
  request.recordFolder = kListsFolder;
  // Each line is shown as it is known, while the program goes on.
  request.tell = [](const std::string& line) { showMessageOnPage(line.c_str()); };
  std::string message;
  const quillow::ExitStatus status =
      quillow::runQuillow(console, std::vector<std::string>{kDataFolder}, message, request);
  endOnPage(static_cast<int>(status));
  return static_cast<int>(status);
}
