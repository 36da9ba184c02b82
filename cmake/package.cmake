# The Debian package, made by CPack: `make package` (or `cpack -G DEB` in the build folder) gives
# quillow_<version>_<arch>.deb. The program looks for blank1.rus in the data folder it was built
# for, so the package installs under the prefix the build was configured with (`make package`
# configures /usr).

# Installing needs only what is installed: `make package` builds the program and its desktop
# files, not the tests and tools that the whole build has.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quillow")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quillow developers")
set(CPACK_PACKAGE_CONTACT "The Quillow developers <developers@quillow.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vocabulary trainer for English speakers who learn Russian")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillow keeps numbered word lists of English expressions and their Russian\n"
    "counterparts, and tests them by multiple choice or typed answers in either\n"
    "direction. Russian is typed on a US keyboard through a fixed layout shown on\n"
    "the screen. It shows an emulated PC screen with EGA colours in a window, or\n"
    "runs in the terminal where no window can be opened.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLOW_HOMEPAGE}")
include(CPack)
