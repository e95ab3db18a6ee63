# The game's libraries and build settings, one definition for both builds: the native one
# (CMakeLists.txt) and the browser's (cmake/web/CMakeLists.txt, compiled by emscripten).
# DROPSHAFT_ROOT is the source tree; generated headers go to BUILD/generated.
#
# The layers: engine <- game; engine <- device_layout <- device_core <- device_window |
# device_web; the programs (src/app, tools, tests) on top. Each library sees only the
# folders of the layers below it: BUILD/layers/NAME/ holds links to exactly those folders,
# so an engine file that includes "game/..." does not compile (scripts/check-layers.sh,
# run by `make test`, names the line as well).

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Build settings the game reads (store page, package identifier, advertising game identifier).
set(DROPSHAFT_STORE_BASE "https://play.example.com" CACHE STRING "Base address (scheme and host) of the store")
set(DROPSHAFT_PACKAGE_ID "com.dropshaft.game" CACHE STRING "Package identifier of the application")
set(DROPSHAFT_AD_GAME_ID "3817254" CACHE STRING "Advertising game identifier (seven decimal digits)")
set(DROPSHAFT_GENERATED ${CMAKE_BINARY_DIR}/generated)
configure_file(${DROPSHAFT_ROOT}/src/engine/BuildSettings.h.in ${DROPSHAFT_GENERATED}/engine/BuildSettings.h @ONLY)

# dropshaft_layer(NAME FOLDER...): BUILD/layers/NAME/, with a link to each src/FOLDER.
function(dropshaft_layer name)
  set(dir ${CMAKE_BINARY_DIR}/layers/${name})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${dir}/${folder})
      get_filename_component(parent ${dir}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${DROPSHAFT_ROOT}/src/${folder} ${dir}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(DROPSHAFT_LAYER_${name} ${dir} PARENT_SCOPE)
endfunction()
dropshaft_layer(engine engine)
dropshaft_layer(game game)
dropshaft_layer(device device)
dropshaft_layer(app app)

# The engine: object model, runtime, scenes, physics, services. Knows nothing of the game.
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${DROPSHAFT_ROOT}/src/engine/*.cpp)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${DROPSHAFT_LAYER_engine} ${DROPSHAFT_GENERATED})
target_link_libraries(engine PUBLIC nlohmann_json::nlohmann_json)

# The game: components that plug into the engine by class name, its words, its assembly and
# route replay. Sees only engine headers.
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${DROPSHAFT_ROOT}/src/game/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_include_directories(game PUBLIC ${DROPSHAFT_LAYER_game})
target_link_libraries(game PUBLIC engine)

# The window's module carries the device's parts: natively they are position-independent.
function(dropshaft_device_part name)
  add_library(${name} STATIC ${ARGN})
  if(NOT EMSCRIPTEN)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_include_directories(${name} PUBLIC ${DROPSHAFT_LAYER_device})
  target_link_libraries(${name} PUBLIC engine)
endfunction()

# The GL-free layout: the play area, UI layout and pointer rules, the font atlas and mipmaps.
# The tools and checks that tap or bake like the screens link it.
file(GLOB LAYOUT_SOURCES CONFIGURE_DEPENDS ${DROPSHAFT_ROOT}/src/device/layout/*.cpp)
dropshaft_device_part(device_layout ${LAYOUT_SOURCES})

# The headless device: scripted ads, a recording browser, silent audio.
add_library(device_headless INTERFACE)
target_include_directories(device_headless INTERFACE ${DROPSHAFT_LAYER_device})
target_link_libraries(device_headless INTERFACE engine)

# What both screens share: the frame driver and controls, GL drawing, the demo ads.
file(GLOB CORE_SOURCES CONFIGURE_DEPENDS ${DROPSHAFT_ROOT}/src/device/*.cpp)
dropshaft_device_part(device_core ${CORE_SOURCES})
target_link_libraries(device_core PUBLIC device_layout)

if(EMSCRIPTEN)
  # The browser device: WebGL 2 through emscripten, the page's audio and links, IndexedDB.
  file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${DROPSHAFT_ROOT}/src/device/web/*.cpp)
  dropshaft_device_part(device_web ${WEB_SOURCES})
  target_link_libraries(device_web PUBLIC device_core)
elseif(DROPSHAFT_DEVICE)
  # The window device: SDL2, OpenGL ES 3, SDL2_mixer, the only code that includes them.
  # Its tests and benchmark link the static library; the game loads the same code as the
  # module dropshaft-window.so only when it opens a window (BUILD/lib/dropshaft/, installed
  # to PREFIX/lib/dropshaft/), so the headless game and the tools carry none of SDL's
  # libraries.
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  # The mixer is not linked: the window loads it when it opens the audio (device/window/Mixer.h).
  pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
  set(DROPSHAFT_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0" CACHE STRING "The SDL_mixer library the window opens for its audio")
  pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
  file(GLOB WINDOW_SOURCES CONFIGURE_DEPENDS ${DROPSHAFT_ROOT}/src/device/window/*.cpp)
  list(FILTER WINDOW_SOURCES EXCLUDE REGEX "/Module\\.cpp$")
  dropshaft_device_part(device_window ${WINDOW_SOURCES})
  target_include_directories(device_window PRIVATE /usr/include/stb ${SDL2_MIXER_INCLUDE_DIRS})
  target_compile_definitions(device_window PRIVATE DROPSHAFT_MIXER_LIBRARY="${DROPSHAFT_MIXER_LIBRARY}")
  target_link_libraries(device_window PUBLIC device_core PkgConfig::SDL2 PkgConfig::GLES)

  # The module leaves the engine's symbols to the executable that loads it.
  add_library(dropshaft-window MODULE ${DROPSHAFT_ROOT}/src/device/window/Module.cpp)
  set_target_properties(dropshaft-window PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/dropshaft)
  target_include_directories(dropshaft-window PRIVATE ${DROPSHAFT_LAYER_device} $<TARGET_PROPERTY:engine,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(dropshaft-window PRIVATE
    -Wl,--whole-archive $<TARGET_FILE:device_window> $<TARGET_FILE:device_core> $<TARGET_FILE:device_layout> -Wl,--no-whole-archive
    PkgConfig::SDL2 PkgConfig::GLES)
  add_dependencies(dropshaft-window device_window device_core device_layout)
endif()
