# The bash and zsh completions, written by the program itself from its command line's
# definitions, so that they name every option and command the build has; made with the desktop
# files and installed where bash-completion finds it by the program's name, and where Debian's
# zsh looks for the completions of its packages.
set(QUILLOW_BASH_COMPLETION ${CMAKE_BINARY_DIR}/quillow.bash)
set(QUILLOW_ZSH_COMPLETION ${CMAKE_BINARY_DIR}/quillow.zsh)
add_custom_command(OUTPUT ${QUILLOW_BASH_COMPLETION} ${QUILLOW_ZSH_COMPLETION}
  COMMAND $<TARGET_FILE:quillow> --completion bash > ${QUILLOW_BASH_COMPLETION}
  COMMAND $<TARGET_FILE:quillow> --completion zsh > ${QUILLOW_ZSH_COMPLETION}
  DEPENDS quillow
  COMMENT "Writing the bash and zsh completions")
add_custom_target(quillow_completion DEPENDS ${QUILLOW_BASH_COMPLETION} ${QUILLOW_ZSH_COMPLETION})
add_dependencies(quillow_desktop_files quillow_completion)
install(FILES ${QUILLOW_BASH_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillow)
install(FILES ${QUILLOW_ZSH_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions RENAME _quillow)
