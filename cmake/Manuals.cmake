# Manual pages written by help2man from each program's own --help and --version, so they
# say what the program does; cmake/man/PROGRAM.h2m adds the name line and what --help does
# not tell (files, see also), dated by the release's changelog entry. Installed gzipped in share/man/manSECTION.
find_program(HELP2MAN help2man REQUIRED)

# dropshaft_manual(PROGRAM SECTION COMPONENT)
function(dropshaft_manual program section component)
  set(include ${CMAKE_SOURCE_DIR}/cmake/man/${program}.h2m)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.${section})
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SOURCE_DATE_EPOCH=${DROPSHAFT_RELEASE_EPOCH} ${HELP2MAN} --no-info --section=${section}
            --include=${include} --output=${page} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${program} ${include}
    COMMENT "Writing the manual page ${program}(${section})")
  add_custom_target(manual-${program} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
