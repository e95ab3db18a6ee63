# Run by CPack on its staging tree before it packs: strips every ELF file as Debian does,
# with the symbol tables and the compilers' .comment and .note sections gone (a module or
# library keeps the symbols it exports).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path ${staged})
  if(IS_SYMLINK ${path})
    continue()
  endif()
  file(READ ${path} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  if(path MATCHES "\\.so(\\.[0-9]+)*$")
    set(how --strip-unneeded)
  else()
    set(how --strip-all)
  endif()
  execute_process(COMMAND strip ${how} --remove-section=.comment --remove-section=.note ${path}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
