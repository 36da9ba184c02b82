// The page's import and export through the command line's own, beside the running program.
#include "web/page_commands.h"

#include <emscripten.h>

#include <sstream>

#include "console/clock.h"
#include "console/console.h"
#include "exchange/list_commands.h"
#include "frontends/headless_display.h"
#include "reviews/scheduled_pairs.h"

namespace quillow {

namespace {

EM_JS(void, reportOnPage, (const char* text), { QuillowPage.message(UTF8ToString(text)); });
// Slice copies the bytes out of the heap, so the download stays whole after the caller's string is
// freed.
EM_JS(void, downloadOnPage, (const char* bytes, int size, const char* name),
      { QuillowPage.download(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name)); });
// FS.unlink throws when the path is already gone; the catch swallows that, so run still reaches
// its report.
EM_JS(void, forgetIncomingFile, (const char* path), {
  try {
    FS.unlink(UTF8ToString(path));
  } catch (gone) {
  }
});

}  // namespace

void PageCommands::run(const PageCommand& command) {
  // A console of the command's own: the program's channels stay as they are.
  HeadlessDisplay noScreen;
  SystemClock clock;
  Console console(noScreen, files_, clock);
  std::ostringstream report;
  switch (command.kind) {
    case PageCommandKind::Import: {
      ImportRequest request;
      request.file = command.file;
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
      // "/in/a.txt" gives "a.txt".
      request.shownName = command.file.substr(command.file.rfind('/') + 1);
      request.numberText = command.numberText;
      const CommandStatus status = importDeck(console, request, report, scheduledPairsOf);
      forgetIncomingFile(command.file.c_str());
      // An empty report is not sent, so a failed import that printed nothing gets a line here.
      if (status != CommandStatus::Done && report.str().empty()) {
        report << "The import wrote nothing (status " << static_cast<int>(status) << ").\n";
      }
      break;
    }
    case PageCommandKind::Export: {
      ExportRequest request;
      request.numberText = command.numberText;
      std::ostringstream text;
      // Unless the status is Done, no download starts and the page gets only the report.
      if (exportList(console, request, text, report) == CommandStatus::Done) {
        const std::string bytes = text.str();
        downloadOnPage(bytes.data(), static_cast<int>(bytes.size()), command.file.c_str());
      }
      break;
    }
  }
  const std::string lines = report.str();
  // back() needs a non-empty string; one final newline is dropped.
  if (!lines.empty()) reportOnPage(lines.substr(0, lines.size() - (lines.back() == '\n')).c_str());
}

}  // namespace quillow
