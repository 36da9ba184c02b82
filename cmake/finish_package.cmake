# Run by cpack after it has made the package: tools/finish_package.sh on each package file.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND ${CPACK_QUILLOW_FINISH_PACKAGE} ${package} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
