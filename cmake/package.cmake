# The Debian package, made by CPack: `make package` (or `cpack -G DEB` in the build folder) gives
# quillow_<version>_<arch>.deb. The program looks for blank1.rus in the data folder it was built
# for, so the package installs under the prefix the build was configured with (`make package`
# configures /usr).

# The package is built as Debian builds its own (`make package` turns this on): the flags of
# dpkg-buildflags with every hardening feature (fortified string and memory calls, stack
# protector, relocations read-only and bound at start, -z now), and the installed program without
# the compilers' .comment section, as dh_strip leaves it. The flags are those of the whole build
# folder, so the libraries linked into the program are built with them too.
option(QUILLOW_DEBIAN_FLAGS "Build with the flags of dpkg-buildflags, hardening included" OFF)
if(QUILLOW_DEBIAN_FLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE QUILLOW_DEBIAN_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${QUILLOW_DEBIAN_CPPFLAGS} ${QUILLOW_DEBIAN_CXXFLAGS}")
  # dpkg-buildflags maps the source folder away; the build folder, where the generated sources
  # are, is mapped too (given last, it is tried first), so that the program's build id does not
  # depend on where it was built.
  string(APPEND CMAKE_CXX_FLAGS " -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${QUILLOW_DEBIAN_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${QUILLOW_DEBIAN_LDFLAGS}")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${QUILLOW_DEBIAN_LDFLAGS}")
  foreach(installed ${CMAKE_INSTALL_FULL_BINDIR}/quillow ${QUILLOW_PLUGIN_DIR}/quillow-terminal.so
          ${QUILLOW_PLUGIN_DIR}/quillow-kvtml.so)
    install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                    --remove-section=.note \"\$ENV{DESTDIR}${installed}\"
                    COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
  # The terminal plug-in's few calls that glibc can check (read into a buffer of its own) all
  # have sizes the compiler proves, so none is made through a checking variant.
  install(FILES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides RENAME quillow
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
endif()

# cpack reads this file when it runs: it dates every file of the package by the time the manual is
# dated by (QUILLOW_SOURCE_DATE_EPOCH, cmake/desktop.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack_dates.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "set(ENV{SOURCE_DATE_EPOCH} \"${QUILLOW_SOURCE_DATE_EPOCH}\")\n")
# And once it has made the package, its Installed-Size is counted as Debian counts it, not from
# the build folder's filesystem (tools/finish_package.sh).
set(CPACK_QUILLOW_FINISH_PACKAGE ${CMAKE_SOURCE_DIR}/tools/finish_package.sh)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/finish_package.cmake)

# Installing needs only what is installed: `make package` builds the program and its desktop
# files, not the tests and tools that the whole build has.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quillow")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quillow developers")
set(CPACK_PACKAGE_CONTACT "${QUILLOW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLOW_MAINTAINER}")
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
# The program opens SQLite, cairo and the speech library itself when their work comes (no binary
# names them, so shlibdeps cannot see them): the review record is part of every run, the progress
# picture only of `progress --plot`, and speech only of F12, --speak and `say` (without it Quillow
# says so once and stays silent). pugixml and ncursesw are named by the plug-ins, and found there.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlite3-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcairo2, libespeak-ng1, espeak-ng-data")
include(CPack)
