// The test harness.
#include "harness.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "console/font_8x14.h"
#include "wordlists/folder_recovery.h"

namespace quillow::testing {

TempFolder::TempFolder() {
  std::random_device random;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("quillow-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  writeFile(path_ / name, bytes);
}

std::string TempFolder::read(const std::string& name) const { return readFile(path_ / name); }

bool TempFolder::exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

std::vector<std::string> TempFolder::names() const { return namesIn(path_); }

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The folder's lock file is the folder's own, made by the first run and kept.
    if (entry.path().filename() == kFolderLockName) continue;
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string dataFolder() { return std::string(QUILLOW_SOURCE_DIR) + "/data"; }

ProgramRun::ProgramRun(const TempFolder& folder)
    : ownFiles_(std::make_unique<PosixHostFiles>(folder.path().string())),
      console_(std::make_unique<Console>(display_, *ownFiles_, clock_)) {}

ProgramRun::ProgramRun(const TempFolder&, HostFiles& files)
    : console_(std::make_unique<Console>(display_, files, clock_)) {}

ExitStatus ProgramRun::run(const std::string& keys, const RunRequest& request) {
  display_.addKeys(keys);
  return runQuillow(*console_, {dataFolder()}, message_, request);
}

std::vector<std::string> textLines(const TextScreen& screen) {
  std::vector<std::string> lines;
  for (int row = 1; row <= TextScreen::kRows; ++row) lines.push_back(screen.rowText(row));
  return lines;
}

std::string textAt(const TextScreen& screen, int row, int column, int length) {
  return screen.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                    static_cast<std::size_t>(length));
}

GraphicsCell graphicsCellAt(const GraphicsScreen& screen, int row, int column) {
  const int left = (column - 1) * 8;
  const int top = (row - 1) * 14;
  int ink = 0;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int a = screen.pixel(left + x, top + y);
      if (a == 0) continue;
      if (ink != 0 && a != ink) return GraphicsCell{'\x01', 0, false};
      ink = a;
    }
  }
  for (int code = 0; code < 256; ++code) {
    const Glyph8x14& glyph = kFont8x14[code];
    bool same = true;
    for (int y = 0; y < 14 && same; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool set = screen.pixel(left + x, top + y) != 0;
        if (set != ((glyph[y] & (0x80 >> x)) != 0)) {
          same = false;
          break;
        }
      }
    }
    if (same && (code == ' ' || ink != 0 || code == 0)) {
      return GraphicsCell{static_cast<char>(code == 0 ? ' ' : code), ink, true};
    }
  }
  return GraphicsCell{'\x01', ink, false};
}

std::string graphicsTextAt(const GraphicsScreen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += graphicsCellAt(screen, row, c).character;
  return text;
}

void recoverFolder(const TempFolder& folder) {
  PosixHostFiles host(folder.path().string());
  HeadlessDisplay display;
  FixedClock clock;
  Console console(display, host, clock);
  recoverListsFolder(console);
}

}  // namespace quillow::testing
