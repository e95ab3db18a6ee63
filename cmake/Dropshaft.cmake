# One helper per kind of target, so a folder of tests or a tool is one line.

# dropshaft_test(NAME DIR [LIBS...]): one test executable from every .cpp under tests/DIR.
function(dropshaft_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support GTest::gtest_main GTest::gmock ${ARGN})
  target_compile_definitions(${name} PRIVATE DROPSHAFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${DROPSHAFT_LAYER_app})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# dropshaft_tool(NAME DIR [LIBS...]): one executable from every .cpp under tools/DIR.
function(dropshaft_tool name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/generated ${DROPSHAFT_LAYER_app})
  target_compile_definitions(${name} PRIVATE DROPSHAFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# dropshaft_bench(NAME FILE [LIBS...]): one Google Benchmark program.
function(dropshaft_bench name file)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/bench/${file})
  target_link_libraries(${name} PRIVATE benchmark::benchmark test_support ${ARGN})
  target_include_directories(${name} PRIVATE ${DROPSHAFT_LAYER_app})
  target_compile_definitions(${name} PRIVATE DROPSHAFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
