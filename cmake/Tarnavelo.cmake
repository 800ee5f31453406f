# Helpers shared by every folder's CMakeLists.

set(TARNAVELO_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

# Adds every .h/.cpp of the calling folder to the app library, so that a new
# file needs no edit of a shared list.
function(tarnavelo_app_sources)
  file(GLOB _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  target_sources(app PRIVATE ${_sources})
endfunction()

# Compiles the JSON content of the calling folder's content/ into the app as
# Qt resources under ":/<prefix>/".
function(tarnavelo_app_content prefix)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/content/*")
  if(_files)
    qt_add_resources(app "content_${prefix}" PREFIX "/${prefix}" FILES ${_files})
  endif()
endfunction()

# One GoogleTest executable per test folder, built from all its .cpp files plus
# the shared test main and helpers.
function(tarnavelo_test name)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(test_${name} ${_sources})
  target_link_libraries(test_${name} PRIVATE app test_support GTest::gtest GTest::gmock ${ARGN})
  # Qt Test defines the build folder per target, which would void the shared precompiled
  # header; nothing here uses it.
  target_compile_options(test_${name} PRIVATE ${TARNAVELO_WARNINGS} -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  target_precompile_headers(test_${name} REUSE_FROM test_support)
  add_test(NAME ${name} COMMAND test_${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARNAVELO_ASSETS=${CMAKE_SOURCE_DIR}/assets"
    TIMEOUT 600)
endfunction()
