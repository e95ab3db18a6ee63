# Where `make install` (cmake --install) and the Debian package put the game: freedesktop
# conventions under CMAKE_INSTALL_PREFIX. The game finds its assets from its own location
# (bin/../share/dropshaft/assets), so the installed tree needs nothing from the build.
include(GNUInstallDirs)

set(DROPSHAFT_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/dropshaft/assets)

install(TARGETS dropshaft dropshaft-save dropshaft-autopilot dropshaft-soak dropshaft-scenegen dropshaft-assetgen
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/scenes DESTINATION ${DROPSHAFT_INSTALL_ASSETS})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/textures ${CMAKE_BINARY_DIR}/assets/audio ${CMAKE_BINARY_DIR}/assets/font
  DESTINATION ${DROPSHAFT_INSTALL_ASSETS})
install(FILES ${CMAKE_SOURCE_DIR}/cmake/dropshaft.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon is the Classic ball's picture that assetgen draws for the sprite panels.
install(FILES ${CMAKE_BINARY_DIR}/assets/textures/sprites/00.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME dropshaft.png)

# The Debian package of the same tree (make deb). Shared-library dependencies come from
# dpkg-shlibdeps. Named here are what it cannot see: the font the window draws text with,
# the EGL and GLES libraries that SDL opens at run time (libegl1 brings Mesa's EGL; Mesa's
# drivers are recommended), and the mixer, which the window opens when it starts its audio.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dropshaft)
set(CPACK_PACKAGE_VENDOR "Dropshaft developers")
set(CPACK_PACKAGE_CONTACT "Dropshaft developers <dropshaft@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: steer a falling ball down a shaft past moving obstacles")
set(CPACK_PACKAGE_DESCRIPTION "Dropshaft is a 3D arcade game: a ball falls down a shaft past rotating,
sliding, growing and blinking obstacles, steered with W, A, S and D or an on-screen
joystick, and lands on a coloured floor for points and coins. Fifty levels in three
tiers and a shop of ball sprites.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-league-spartan, libegl1, libgles2, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package unpacked into a scratch root and played from there (tests/package/deb_test.sh).
find_program(DPKG_DEB dpkg-deb)
if(DPKG_DEB AND DROPSHAFT_DEVICE)
  add_test(NAME package_deb COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/deb_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
endif()
