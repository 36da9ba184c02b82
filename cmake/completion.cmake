# The bash completion, written by the program itself from its command line's definitions, so
# that it names every option and command the build has; made with the desktop files and
# installed where bash-completion finds it by the program's name.
set(QUILLOW_BASH_COMPLETION ${CMAKE_BINARY_DIR}/quillow.bash)
add_custom_command(OUTPUT ${QUILLOW_BASH_COMPLETION}
  COMMAND $<TARGET_FILE:quillow> --completion bash > ${QUILLOW_BASH_COMPLETION}
  DEPENDS quillow
  COMMENT "Writing the bash completion")
add_custom_target(quillow_completion DEPENDS ${QUILLOW_BASH_COMPLETION})
add_dependencies(quillow_desktop_files quillow_completion)
install(FILES ${QUILLOW_BASH_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillow)
