# Where `make install` (cmake --install) and the Debian packages put the game: freedesktop
# conventions under CMAKE_INSTALL_PREFIX, the game's program in games/ as Debian's games
# section wants it. The game finds its assets (../share/dropshaft/assets) and its window
# module (../lib/dropshaft) from its own location, so the installed tree needs nothing from
# the build. Two components: `game`, what a player needs, and `tools`, the save tool, the
# autopilot, the soak and the scene and asset generators.
include(GNUInstallDirs)

set(DROPSHAFT_MAINTAINER "Dropshaft developers <dropshaft@example.com>" CACHE STRING
  "Maintainer of the Debian packages (name and address)")
set(DROPSHAFT_HOMEPAGE "https://dropshaft.example.com" CACHE STRING
  "The game's web site; it serves docs/screenshots/ as HOMEPAGE/screenshots/ for the software centre")

set(DROPSHAFT_INSTALL_GAMESDIR games)
set(DROPSHAFT_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/dropshaft/assets)
set(DROPSHAFT_TOOLS dropshaft-save dropshaft-autopilot dropshaft-soak dropshaft-scenegen dropshaft-assetgen)

install(TARGETS dropshaft RUNTIME DESTINATION ${DROPSHAFT_INSTALL_GAMESDIR} COMPONENT game)
install(TARGETS ${DROPSHAFT_TOOLS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/scenes DESTINATION ${DROPSHAFT_INSTALL_ASSETS} COMPONENT game)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/textures ${CMAKE_BINARY_DIR}/assets/audio ${CMAKE_BINARY_DIR}/assets/font
  DESTINATION ${DROPSHAFT_INSTALL_ASSETS} COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/dropshaft.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
# The icon is the Classic ball's picture that assetgen draws for the sprite panels.
install(FILES ${CMAKE_BINARY_DIR}/assets/textures/sprites/00.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME dropshaft.png COMPONENT game)

# The release in the changelog (Debian's format, newest first) is the project's version:
# a new project(VERSION) needs its entry there. Its date is the software centre's too.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/debian/changelog DROPSHAFT_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT DROPSHAFT_CHANGELOG_TOP MATCHES "^dropshaft \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog starts with \"${DROPSHAFT_CHANGELOG_TOP}\": "
    "add the entry of version ${PROJECT_VERSION} on top")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/debian/changelog DROPSHAFT_CHANGELOG_SIGNED REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE ".*>  " "" DROPSHAFT_CHANGELOG_DATE "${DROPSHAFT_CHANGELOG_SIGNED}")
execute_process(COMMAND date -u -d "${DROPSHAFT_CHANGELOG_DATE}" +%Y-%m-%d
  OUTPUT_VARIABLE DROPSHAFT_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "${DROPSHAFT_CHANGELOG_DATE}" +%s
  OUTPUT_VARIABLE DROPSHAFT_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# The software centre's entry, named after the application's identifier.
configure_file(${CMAKE_SOURCE_DIR}/cmake/dropshaft.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/share/${DROPSHAFT_PACKAGE_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/share/${DROPSHAFT_PACKAGE_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# Each package's copyright and changelog (compressed, as Debian keeps it) in its doc folder.
set(DROPSHAFT_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/share/changelog.gz)
add_custom_command(OUTPUT ${DROPSHAFT_CHANGELOG_GZ}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/cmake/debian/changelog > ${DROPSHAFT_CHANGELOG_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/debian/changelog)
add_custom_target(changelog ALL DEPENDS ${DROPSHAFT_CHANGELOG_GZ})
foreach(component game tools)
  set(folder dropshaft)
  if(component STREQUAL tools)
    set(folder dropshaft-tools)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${DROPSHAFT_CHANGELOG_GZ}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${folder} COMPONENT ${component})
endforeach()

include(${CMAKE_SOURCE_DIR}/cmake/Manuals.cmake)
dropshaft_manual(dropshaft 6 game)
foreach(tool ${DROPSHAFT_TOOLS})
  dropshaft_manual(${tool} 1 tools)
endforeach()

# The Debian packages of the same tree (make deb). Shared-library dependencies come from
# dpkg-shlibdeps. Named here are what it cannot see: the font the window draws text with,
# the EGL and GLES libraries that SDL opens at run time (libegl1 brings Mesa's EGL; Mesa's
# drivers are recommended), and the mixer, which the window opens when it starts its audio.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dropshaft)
set(CPACK_PACKAGE_VENDOR "Dropshaft developers")
set(CPACK_PACKAGE_CONTACT "${DROPSHAFT_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DROPSHAFT_HOMEPAGE}")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME dropshaft)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-league-spartan, libegl1, libgles2, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_COMPONENT_GAME_DESCRIPTION "arcade game: steer a falling ball down a shaft past moving obstacles
Dropshaft is a 3D arcade game: a ball falls down a shaft past rotating,
sliding, growing and blinking obstacles, steered with W, A, S and D or an
on-screen joystick, and lands on a coloured floor for points and coins.
Fifty levels in three tiers and a shop of ball sprites.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME dropshaft-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "dropshaft (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "developer tools of the arcade game Dropshaft
The tools the game is made and checked with: dropshaft-save shows and writes
the save files, dropshaft-autopilot finds and replays a route through a level,
dropshaft-soak plays every scene headless for a long run, and
dropshaft-scenegen and dropshaft-assetgen generate the scenes, textures,
sounds and font atlas.")

# Stripped as Debian strips (tests/package/deb_test.sh checks it), after the staging install.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian/Strip.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian/PrivateModule.cmake)
include(CPack)

# The packages unpacked into a scratch root and played from there (tests/package/deb_test.sh).
find_program(DPKG_DEB dpkg-deb)
if(DPKG_DEB AND DROPSHAFT_DEVICE)
  add_test(NAME package_deb COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/deb_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
    ${CMAKE_SOURCE_DIR})
endif()
