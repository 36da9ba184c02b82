# What Quillow installs besides the program: the launcher, its icons, the AppStream metadata, the
# manual page and the package's documents, all made at build time from sources in dist/.

set(QUILLOW_APPSTREAM_ID "org.quillow.quillow")
# The one place of the maintainer's name and address: the package's control file and its
# changelog take them from here. A packager gives their own with -DQUILLOW_MAINTAINER=..., or
# through DEBFULLNAME and DEBEMAIL as Debian's own tools take them, when the build folder is made.
set(QUILLOW_DEFAULT_MAINTAINER "The Quillow developers <developers@quillow.example>")
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(QUILLOW_DEFAULT_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(QUILLOW_MAINTAINER "${QUILLOW_DEFAULT_MAINTAINER}" CACHE STRING
    "The package maintainer's name and address, as Name <address>")

# The icons at every desktop size, drawn by the console from the blank picture file.
add_library(quillow_icon STATIC tools/app_icon.cpp)
target_include_directories(quillow_icon PUBLIC tools)
target_link_libraries(quillow_icon PUBLIC quillow_headless)
add_executable(quillow_icons tools/make_icons.cpp)
target_link_libraries(quillow_icons PRIVATE quillow_icon quillow_png)
set(QUILLOW_ICON_FOLDER ${CMAKE_BINARY_DIR}/icons)
set(QUILLOW_ICON_FILES)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND QUILLOW_ICON_FILES ${QUILLOW_ICON_FOLDER}/${size}x${size}/apps/quillow.png)
endforeach()
add_custom_command(OUTPUT ${QUILLOW_ICON_FILES}
  COMMAND quillow_icons ${CMAKE_SOURCE_DIR}/data ${QUILLOW_ICON_FOLDER}
  DEPENDS quillow_icons ${CMAKE_SOURCE_DIR}/data/blank1.rus
  COMMENT "Drawing the icons")
# The window's own icon, the same picture at 64 x 64, compiled into the window display.
add_executable(quillow_window_icon tools/make_window_icon.cpp)
target_link_libraries(quillow_window_icon PRIVATE quillow_icon)
set(QUILLOW_WINDOW_ICON_SOURCE ${CMAKE_BINARY_DIR}/window_icon_pixels.cpp)
add_custom_command(OUTPUT ${QUILLOW_WINDOW_ICON_SOURCE}
  COMMAND quillow_window_icon ${CMAKE_SOURCE_DIR}/data ${QUILLOW_WINDOW_ICON_SOURCE}
  DEPENDS quillow_window_icon ${CMAKE_SOURCE_DIR}/data/blank1.rus
  COMMENT "Drawing the window's icon")
target_sources(quillow_sdl PRIVATE ${QUILLOW_WINDOW_ICON_SOURCE})

# The time the package's files are dated by (the manual's date, every file time in the package):
# SOURCE_DATE_EPOCH where the builder gives it, else the time of the last commit, so that two
# package builds of one commit are the same bytes. Without either the build's own time is taken.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(QUILLOW_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
elseif(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE QUILLOW_SOURCE_DATE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT QUILLOW_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  string(TIMESTAMP QUILLOW_SOURCE_DATE_EPOCH "%s" UTC)
endif()
# The manual page, from its scdoc source, and gzipped as Debian keeps manuals and changelogs.
find_program(SCDOC scdoc REQUIRED)
find_program(GZIP gzip REQUIRED)
# The page names the data folder of the prefix the build is for (@QUILLOW_DATA_DIR@), the
# version (@QUILLOW_SHOWN_VERSION@) and the most pairs of a list (@QUILLOW_MOST_PAIRS_IN_LIST@),
# read from the one constant of the sources.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/wordlists/list_size.h QUILLOW_MOST_PAIRS_LINE
     REGEX "kMostPairsInList = [0-9]+;")
string(REGEX MATCH "kMostPairsInList = ([0-9]+)" QUILLOW_MOST_PAIRS_LINE "${QUILLOW_MOST_PAIRS_LINE}")
set(QUILLOW_MOST_PAIRS_IN_LIST "${CMAKE_MATCH_1}")
if(NOT QUILLOW_MOST_PAIRS_IN_LIST MATCHES "^[0-9]+$")
  message(FATAL_ERROR "src/wordlists/list_size.h holds no kMostPairsInList for the manual")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/src/wordlists/list_size.h)
set(QUILLOW_MANUAL ${CMAKE_BINARY_DIR}/quillow.1)
configure_file(dist/quillow.1.scd ${CMAKE_BINARY_DIR}/quillow.1.source.scd @ONLY)
# The commands' synopsis lines and entries are written beside their definitions
# (src/app/*_command_definitions.cpp) and put into the page here; the tool refuses a page that
# writes a command's entry itself.
add_executable(quillow_manual_commands tools/manual_commands.cpp)
target_link_libraries(quillow_manual_commands PRIVATE quillow_core)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/quillow.1.scd
  COMMAND quillow_manual_commands ${CMAKE_BINARY_DIR}/quillow.1.source.scd
          ${CMAKE_BINARY_DIR}/quillow.1.scd
  DEPENDS quillow_manual_commands ${CMAKE_BINARY_DIR}/quillow.1.source.scd
  COMMENT "Writing the commands into the manual page")
# The page is dated by its source, so that two builds of one commit give the same page: scdoc
# takes the date from SOURCE_DATE_EPOCH (QUILLOW_SOURCE_DATE_EPOCH above).
add_custom_command(OUTPUT ${QUILLOW_MANUAL}
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUILLOW_SOURCE_DATE_EPOCH}
          ${CMAKE_SOURCE_DIR}/tools/make_manual.sh ${SCDOC} ${CMAKE_BINARY_DIR}/quillow.1.scd
          ${QUILLOW_MANUAL}
  DEPENDS ${CMAKE_BINARY_DIR}/quillow.1.scd ${CMAKE_SOURCE_DIR}/tools/make_manual.sh
  COMMENT "Making the manual page")
add_custom_command(OUTPUT ${QUILLOW_MANUAL}.gz
  COMMAND ${GZIP} -9n -c ${QUILLOW_MANUAL} > ${QUILLOW_MANUAL}.gz
  DEPENDS ${QUILLOW_MANUAL})
configure_file(dist/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP} -9n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog.in)
# AppStream 1.0 (Debian 13) names the developer in a <developer> block and notes the older
# <developer_name> as deprecated; the validator of AppStream 0.16 (Debian 12) knows only the
# older tag. The metainfo takes the form of the AppStream installed, the newer where none is.
find_program(APPSTREAMCLI appstreamcli)
set(QUILLOW_METAINFO_DEVELOPER
    "<developer id=\"org.quillow\">\n    <name>The Quillow developers</name>\n  </developer>")
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE QUILLOW_APPSTREAM_VERSION
                  ERROR_QUIET)
  string(REGEX MATCH "[0-9]+\\.[0-9]+" QUILLOW_APPSTREAM_VERSION "${QUILLOW_APPSTREAM_VERSION}")
  if(QUILLOW_APPSTREAM_VERSION AND QUILLOW_APPSTREAM_VERSION VERSION_LESS 1.0)
    set(QUILLOW_METAINFO_DEVELOPER "<developer_name>The Quillow developers</developer_name>")
  endif()
endif()
set(QUILLOW_METAINFO ${CMAKE_BINARY_DIR}/${QUILLOW_APPSTREAM_ID}.metainfo.xml)
configure_file(dist/quillow.metainfo.xml.in ${QUILLOW_METAINFO} @ONLY)

add_custom_target(quillow_desktop_files ALL
  DEPENDS ${QUILLOW_ICON_FILES} ${QUILLOW_MANUAL}.gz ${CMAKE_BINARY_DIR}/changelog.gz)

install(FILES dist/quillow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLOW_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUILLOW_ICON_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${QUILLOW_MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES dist/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillow)

# The checks of these files that their own tools make, as tests; the tests' build makes them.
if(NOT QUILLOW_TESTS)
  return()
endif()
add_dependencies(quillow_tests quillow_desktop_files)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
if(NOT APPSTREAMCLI)
  message(FATAL_ERROR "appstreamcli (the package appstream) is needed for the tests")
endif()
add_test(NAME DesktopFiles.LauncherIsValid
  COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/dist/quillow.desktop)
add_test(NAME DesktopFiles.MetainfoIsValid
  COMMAND ${CMAKE_SOURCE_DIR}/tools/check_metainfo.sh ${QUILLOW_METAINFO})
add_test(NAME DesktopFiles.LicenceIsStatedAlike
  COMMAND ${CMAKE_SOURCE_DIR}/tools/check_licence.sh ${CMAKE_SOURCE_DIR} ${QUILLOW_METAINFO})
add_test(NAME DesktopFiles.ManualShowsWithoutWarnings
  COMMAND ${CMAKE_SOURCE_DIR}/tools/check_manual.sh ${QUILLOW_MANUAL} ${QUILLOW_DATA_DIR})
