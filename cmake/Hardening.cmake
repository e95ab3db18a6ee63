# Debian's hardening flags on the optimised build, as dpkg-buildflags gives them (fortified
# functions, stack protector, format checks, read-only relocations bound at load). Its -g
# and -O2 are left out: the build type's own optimisation stands and the package is stripped.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT DROPSHAFT_SANITIZE)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_${kind}_MAINT_STRIP=-g -O2"
              ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(DROPSHAFT_HARDENING_${kind} UNIX_COMMAND "${flags}")
  endforeach()
  add_compile_options(${DROPSHAFT_HARDENING_CPPFLAGS}
    "$<$<COMPILE_LANGUAGE:C>:${DROPSHAFT_HARDENING_CFLAGS}>"
    "$<$<COMPILE_LANGUAGE:CXX>:${DROPSHAFT_HARDENING_CXXFLAGS}>")
  add_link_options(${DROPSHAFT_HARDENING_LDFLAGS})
endif()
