# The program's name and version for its sources: console/version.h, made in the build folder
# from src/console/version.h.in with QUILLOW_SHOWN_VERSION (the project's major.minor), so that
# no source types the version. Sets QUILLOW_GENERATED_INCLUDE_DIR, the folder to include it from.
set(QUILLOW_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/../src/console/version.h.in
               ${QUILLOW_GENERATED_INCLUDE_DIR}/console/version.h @ONLY)
