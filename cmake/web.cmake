# The web build (QUILLOW_WEB, configured with emcmake): the core without the window, the
# terminal, X, libpng, cairo and CLI11, the third-party sources of third_party/ in place of
# Debian's libraries, the browser's front end of src/web/ and the page around it; and, with
# QUILLOW_TESTS, the core and list tests compiled to wasm for Node.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "QUILLOW_WEB builds with emscripten: emcmake cmake -S . -B build-web -DQUILLOW_WEB=ON")
endif()
enable_language(C)
include(cmake/version_header.cmake)
set(QUILLOW_THIRD_PARTY ${CMAKE_SOURCE_DIR}/third_party)

# C++ exceptions carry the program's error numbers to the active trap.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The third-party sources, unmodified, at the releases Debian ships (SQLite from npm); their own
# warnings are not the project's.
add_library(quillow_utf8proc STATIC ${QUILLOW_THIRD_PARTY}/utf8proc/utf8proc.c)
target_include_directories(quillow_utf8proc SYSTEM PUBLIC ${QUILLOW_THIRD_PARTY}/utf8proc)
target_compile_definitions(quillow_utf8proc PUBLIC UTF8PROC_STATIC)
target_compile_options(quillow_utf8proc PRIVATE -w)
add_library(quillow_pugixml STATIC ${QUILLOW_THIRD_PARTY}/pugixml/src/pugixml.cpp)
target_include_directories(quillow_pugixml SYSTEM PUBLIC ${QUILLOW_THIRD_PARTY}/pugixml/src)
target_compile_options(quillow_pugixml PRIVATE -w)
add_library(quillow_sqlite STATIC ${QUILLOW_THIRD_PARTY}/sqlite/sqlite3.c)
target_include_directories(quillow_sqlite SYSTEM PUBLIC ${QUILLOW_THIRD_PARTY}/sqlite)
# One thread, no extensions to load (no dlopen in the web build).
target_compile_definitions(quillow_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(quillow_sqlite PRIVATE -w)

# The core of the desktop's quillow_core less the progress picture and its command (cairo) and
# the command line (CLI11), which the page has no use for.
file(GLOB_RECURSE QUILLOW_WEB_CORE_SOURCES CONFIGURE_DEPENDS
  src/console/*.cpp src/schedule/*.cpp src/record/*.cpp
  src/kit/*.cpp src/cyrillic/*.cpp src/wordlists/*.cpp
  src/exchange/*.cpp src/reviews/*.cpp src/selftest/*.cpp src/app/*.cpp)
# The desktop opens SQLite with dlopen at its first call (src/record/sqlite_library.cpp) and
# every other library the same way (src/console/shared_library.cpp); the page links the
# amalgamation itself and opens nothing.
list(REMOVE_ITEM QUILLOW_WEB_CORE_SOURCES ${CMAKE_SOURCE_DIR}/src/app/command_line.cpp
     ${CMAKE_SOURCE_DIR}/src/app/command_help.cpp ${CMAKE_SOURCE_DIR}/src/app/shell_completion.cpp
     ${CMAKE_SOURCE_DIR}/src/app/list_command_definitions.cpp
     ${CMAKE_SOURCE_DIR}/src/app/record_command_definitions.cpp
     ${CMAKE_SOURCE_DIR}/src/app/command_manual.cpp
     ${CMAKE_SOURCE_DIR}/src/record/sqlite_library.cpp
     ${CMAKE_SOURCE_DIR}/src/console/shared_library.cpp)
add_library(quillow_core STATIC ${QUILLOW_WEB_CORE_SOURCES})
target_include_directories(quillow_core PUBLIC src ${QUILLOW_GENERATED_INCLUDE_DIR})
target_link_libraries(quillow_core PUBLIC quillow_utf8proc quillow_pugixml quillow_sqlite)

add_library(quillow_headless STATIC
  src/frontends/headless_display.cpp src/frontends/key_script.cpp src/frontends/pc_keyboard.cpp)
target_link_libraries(quillow_headless PUBLIC quillow_core)

# The browser's front end: the files kept in IndexedDB (plain C++, tested natively too), the
# canvas display and the program's entry.
add_library(quillow_web_files STATIC src/web/web_host_files.cpp src/web/browser_keys.cpp)
target_link_libraries(quillow_web_files PUBLIC quillow_headless)
set(QUILLOW_WEB_PAGE ${CMAKE_SOURCE_DIR}/src/web/page)
add_executable(quillow src/web/web_main.cpp src/web/canvas_display.cpp src/web/browser_store.cpp
  src/web/page_commands.cpp)
target_link_libraries(quillow PRIVATE quillow_web_files quillow_headless)
set_target_properties(quillow PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The program is optimised for size (make web builds MinSizeRel), also at link time in binaryen's
# passes, Asyncify's among them: a fifth smaller than -O2 and as fast a key to its frame
# (docs/PERFORMANCE.md).
set(QUILLOW_WEB_LINK_OPTIMISATION -Oz)
# Asyncify: the program's key wait and the store's writes are Promises the wasm waits on, so
# every wait of the program stays as it is. The blank picture file is packed in.
target_link_options(quillow PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sTOTAL_STACK=1048576 -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,HEAPU8,UTF8ToString]"
  --pre-js ${CMAKE_SOURCE_DIR}/src/web/browser_store.js
  --js-library ${CMAKE_SOURCE_DIR}/src/web/browser_sync.js
  --embed-file ${CMAKE_SOURCE_DIR}/data/blank1.rus@/data/blank1.rus ${QUILLOW_WEB_LINK_OPTIMISATION})
set_property(TARGET quillow APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/browser_store.js
             ${CMAKE_SOURCE_DIR}/src/web/browser_sync.js)
target_compile_options(quillow PRIVATE ${QUILLOW_WEB_LINK_OPTIMISATION})

# The page: the HTML, its script, the manifest, the icons and the service worker, whose cache is
# named by the build (a digest of the program's files).
# Made again when the program or a page file changes.
file(GLOB QUILLOW_WEB_PAGE_FILES CONFIGURE_DEPENDS ${QUILLOW_WEB_PAGE}/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${QUILLOW_WEB_PAGE} -DOUT=${CMAKE_BINARY_DIR}
          -DVERSION=${QUILLOW_SHOWN_VERSION} -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS quillow ${QUILLOW_WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
          ${CMAKE_SOURCE_DIR}/tools/web_icons.mjs
  VERBATIM)
add_custom_target(quillow_page ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)

if(QUILLOW_TESTS)
  # GoogleTest from Debian's sources, built for wasm.
  set(QUILLOW_GTEST_ROOT /usr/src/googletest)
  add_library(quillow_gtest STATIC EXCLUDE_FROM_ALL ${QUILLOW_GTEST_ROOT}/googletest/src/gtest-all.cc
              ${QUILLOW_GTEST_ROOT}/googlemock/src/gmock-all.cc)
  target_include_directories(quillow_gtest SYSTEM PUBLIC
    ${QUILLOW_GTEST_ROOT}/googletest/include ${QUILLOW_GTEST_ROOT}/googlemock/include
    PRIVATE ${QUILLOW_GTEST_ROOT}/googletest ${QUILLOW_GTEST_ROOT}/googlemock)
  target_compile_options(quillow_gtest PRIVATE -w)
  add_library(quillow_gtest_main STATIC EXCLUDE_FROM_ALL ${QUILLOW_GTEST_ROOT}/googletest/src/gtest_main.cc)
  target_link_libraries(quillow_gtest_main PUBLIC quillow_gtest)
  enable_testing()
  add_subdirectory(tests/web)
endif()
