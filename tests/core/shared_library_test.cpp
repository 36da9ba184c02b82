// Opening a library by its sonames or paths: the first that loads wins, a missing one is the
// line naming its package, a file that does not load gives the loader's reason, and
// QUILLOW_LIBRARY_FOLDER is the one folder a bare soname is looked for in.
#include "console/shared_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "temp_folder.h"

namespace quillow {
namespace {

using testing::TempFolder;

// The C library's file, as this process has it mapped.
std::string libcPath() {
  std::istringstream maps(testing::readFile("/proc/self/maps"));
  std::string line;
  while (std::getline(maps, line)) {
    const auto slash = line.find('/');
    if (slash != std::string::npos && line.find("/libc.so.6") != std::string::npos) {
      return line.substr(slash);
    }
  }
  return "";
}

TEST(SharedLibraryOpening, TheFirstNameThatLoadsWinsAndAMissingOneNamesItsPackage) {
  TempFolder folder;
  folder.write("broken.so", "not a shared object\n");
  const std::string broken = (folder.path() / "broken.so").string();
  const struct {
    std::vector<std::string> names;
    bool loaded;
    std::string missing;  // the start of the line
  } cases[] = {
      {{"libc.so.6"}, true, ""},
      {{"/no/such/folder/libc.so.6", "libc.so.6"}, true, ""},
      {{"libquillow-none.so.9"},
       false,
       "Quillow needs libquillow-none.so.9: install the Debian package some-package"},
      {{"/no/such/folder/libquillow-none.so.9"},
       false,
       "Quillow needs libquillow-none.so.9: install the Debian package some-package"},
      {{broken, "libc.so.6"}, false, "Quillow cannot load " + broken + ": "},
  };
  for (const auto& c : cases) {
    const SharedLibrary library(c.names, "some-package");
    EXPECT_EQ(library.loaded(), c.loaded) << c.names.front();
    EXPECT_EQ(library.missing().substr(0, c.missing.size()), c.missing) << library.missing();
    if (c.loaded) {
      EXPECT_TRUE(library.missing().empty()) << library.missing();
      EXPECT_NE(library.symbol("getpid"), nullptr);
      EXPECT_EQ(library.symbol("quillowNoSuchSymbol"), nullptr);
    } else {
      EXPECT_EQ(library.symbol("getpid"), nullptr);
    }
  }
}

TEST(SharedLibraryOpening, TheLibraryFolderIsTheOnePlaceASonameIsLookedFor) {
  const std::string path = libcPath();
  ASSERT_FALSE(path.empty());
  TempFolder empty;
  ASSERT_EQ(::setenv("QUILLOW_LIBRARY_FOLDER", empty.path().c_str(), 1), 0);
  const SharedLibrary bySoname({"libc.so.6"}, "libc6");
  const SharedLibrary byPath({path}, "libc6");
  ::unsetenv("QUILLOW_LIBRARY_FOLDER");
  EXPECT_FALSE(bySoname.loaded());
  EXPECT_EQ(bySoname.missing(), "Quillow needs libc.so.6: install the Debian package libc6");
  EXPECT_TRUE(byPath.loaded()) << byPath.missing();
}

}  // namespace
}  // namespace quillow
