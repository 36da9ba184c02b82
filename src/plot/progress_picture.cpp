// The progress picture rendered to PNG or SVG bytes with cairo and written whole to its file.
#include "plot/progress_picture.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "plot/picture_bytes.h"
#include "plot/picture_file.h"
#include "plot/progress_drawing.h"
#include "plot/progress_layout.h"

namespace quillow {

namespace {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string xmlEscaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      default:
        escaped += c;  // the title is valid UTF-8 without control characters
    }
  }
  return escaped;
}

// Cairo writes text as glyph outlines; the title is given again as the SVG's own <title>, so
// that it can be read, searched and spoken.
void giveSvgTitle(std::string& svg, const std::string& title) {
  const std::size_t root = svg.find("<svg");
  if (root == std::string::npos) return;
  const std::size_t end = svg.find('>', root);
  if (end == std::string::npos) return;
  svg.insert(end + 1, "\n<title>" + xmlEscaped(title) + "</title>");
}

// Puts the picture as the bytes of its file in `bytes`; "" on success, else why not.
std::string renderedBytes(const ProgressPicture& picture, PictureFormat format,
                          std::string& bytes) {
  const ProgressPicture cleaned = cleanedPicture(picture);
  const std::string why = paintedPicture(
      format, [&cleaned](cairo_t* cairo) { drawProgress(cairo, cleaned); }, bytes);
  if (why.empty() && format == PictureFormat::Svg) giveSvgTitle(bytes, cleaned.title);
  return why;
}

}  // namespace

std::optional<PictureFormat> pictureFormatOfName(const std::string& name) {
  const std::string file = nameInPath(name);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  const std::string extension = lowerCase(file.substr(dot));
  if (extension == ".png") return PictureFormat::Png;
  if (extension == ".svg") return PictureFormat::Svg;
  return std::nullopt;
}

std::string drawProgressPicture(const ProgressPicture& picture, PictureFormat format,
                                const std::string& path, bool replace) {
  try {
    std::string bytes;
    if (const std::string why = renderedBytes(picture, format, bytes); !why.empty())
      return path + ": " + why;
    PosixHostFiles files(folderOfPath(path));
    // A picture is a document: read and write for all, less the user's file mode mask.
    return writePictureFile(files, path, bytes, newFileMode(0666), replace);
  } catch (const std::exception& failure) {
    return path + ": the picture could not be made (" + failure.what() + ")";
  }
}

}  // namespace quillow
