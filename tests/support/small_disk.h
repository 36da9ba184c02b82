// A small tmpfs over a temporary folder, to be filled up or made read-only by a test.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace quillow::testing {

// A tmpfs mounted over a temporary folder for the life of the object; unmounted in every case.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& options) {
    if (::geteuid() != 0) {
      why_ = "mounting a tmpfs needs root";
      return;
    }
    if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_ && ::umount(folder_.path().c_str()) != 0)
      ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  TempFolder& folder() { return folder_; }
  bool makeReadOnly(const std::string& options) {
    return ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                   options.c_str()) == 0;
  }
  // Fills the disk with a file of zeros, then gives `spare` bytes back.
  void fill(std::uintmax_t spare = 0) {
    const std::filesystem::path path = folder_.path() / "filler";
    std::FILE* filler = std::fopen(path.c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string block(512, '\0');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    while (std::fwrite(block.data(), 1, 1, filler) == 1) {
    }
    std::fclose(filler);
    const std::uintmax_t size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, size > spare ? size - spare : 0);
  }

 private:
  TempFolder folder_;
  bool mounted_ = false;
  std::string why_;
};

#define SKIP_UNLESS_MOUNTED(disk)   \
  do {                              \
    if (!(disk).mounted()) {        \
      GTEST_SKIP() << (disk).why(); \
    }                               \
  } while (false)

}  // namespace quillow::testing
