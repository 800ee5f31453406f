# Helpers shared by every folder's CMakeLists.

set(TARNAVELO_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
# A warning is a fault: the build stops on it (the test command and CI build this way).
option(TARNAVELO_WARNINGS_AS_ERRORS "Fail the build on a compiler warning" ON)
if(TARNAVELO_WARNINGS_AS_ERRORS)
  list(APPEND TARNAVELO_WARNINGS -Werror)
endif()
# GCC warns of a class holding a type of an anonymous namespace only where the class is defined
# in a header; in a unity batch every source is an included file, so each coroutine whose frame
# holds such a type (an awaiter of the source's own) would be taken for one.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TARNAVELO_WARNINGS -Wno-subobject-linkage)
endif()
set(TARNAVELO_APP_DIR "${CMAKE_SOURCE_DIR}/app")

# The outside headers (the standard library, Qt, QCoro, JSON) that nearly every unity batch
# parses are precompiled once and loaded by the batches, with clang (docs/building.md).
# One header serves every area: the lowest area builds it and each area above it links that area,
# so it has the same definitions and more (none of which changes these headers: a definition
# that did would have to be the owner's too). Another serves the test code, which is compiled
# unoptimised; it adds GoogleTest, Qt Widgets and Qt Test, which every test program links (Qt
# Test's definitions that name each test folder's own paths are left out: see tests/CMakeLists).
# The test header also holds what nearly every test batch would instantiate for itself of the
# JSON library and of GoogleTest over the app's JSON type (precompiled_test_uses.h): clang makes
# it once while it builds the header. Held in the areas' header, the same made no -O2 batch
# quicker, as their time goes in optimising.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(_precompiled_default ON)
else()
  set(_precompiled_default OFF)
endif()
option(TARNAVELO_PRECOMPILED_HEADERS "Precompile the outside headers of the areas and the tests"
       ${_precompiled_default})
set(TARNAVELO_AREA_OUTSIDE_HEADERS
  <algorithm> <functional> <memory> <optional> <stdexcept> <utility> <vector>
  <QByteArray> <QColor> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QMap>
  <QObject> <QPainter> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QTimer>
  <QUrl> <QCoroTask> <nlohmann/json.hpp>
  <QFuture> <QLoggingCategory> <QTextLayout> <QThread> <QCoroFuture> <QCoroSignal>)
set(TARNAVELO_TEST_OUTSIDE_HEADERS ${TARNAVELO_AREA_OUTSIDE_HEADERS}
  <gtest/gtest.h> <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel>
  <QLineEdit> <QPushButton> <QToolButton> <QVBoxLayout> <QWidget>
  <QPlainTextEdit> <QScrollArea> <QSignalSpy> <QTemporaryDir> <QTest>
  # What nearly every test batch instantiates of the JSON library and of GoogleTest over it,
  # instantiated here once.
  "${CMAKE_CURRENT_LIST_DIR}/precompiled_test_uses.h")
set(TARNAVELO_AREA_HEADERS_OWNER area_platform_core)
set(TARNAVELO_TEST_HEADERS_OWNER test_outside_headers)

# Gives a target of the calling folder the precompiled outside headers of its owner; the owner
# builds them from the given list.
function(tarnavelo_precompiled_outside_headers target owner)
  if(NOT TARNAVELO_PRECOMPILED_HEADERS)
    return()
  endif()
  if(target STREQUAL owner)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    # The precompiled header is the same file for the same headers and flags, so that the
    # compiler cache can keep it and the compiles that load it.
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
  # The moc file of the target is empty (every source includes its own moc code): loading the
  # header there would cost more than the file itself.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# One area of the app library: the .h/.cpp files of the calling folder as its own target
# `area_<folder>` ("/" becomes "_"), compiled as one unity batch group and linked into the
# shared `app` library.
#
#   tarnavelo_area(DEPENDS <area folders below it> LIBS <public libraries> PRIVATE_LIBS <...>)
#
# An area sees only its own headers and those of the areas it depends on (directly or through
# them): every area publishes its headers through an include root of its own, holding links to
# just its files under their usual "<folder>/<file>.h" names. An include that reaches an area
# above it therefore fails to build.
function(tarnavelo_area)
  cmake_parse_arguments(AREA "" "" "DEPENDS;LIBS;PRIVATE_LIBS" ${ARGN})
  file(RELATIVE_PATH folder "${TARNAVELO_APP_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  tarnavelo_area_target(target "${folder}")

  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${target} OBJECT ${sources})

  set(root "${CMAKE_BINARY_DIR}/area_includes/${target}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  file(GLOB headers RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(header IN LISTS headers)
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")

  foreach(dependency IN LISTS AREA_DEPENDS)
    tarnavelo_area_target(dependency_target "${dependency}")
    if(NOT TARGET ${dependency_target})
      message(FATAL_ERROR "area ${folder} depends on ${dependency}, which is not defined before it")
    endif()
    target_link_libraries(${target} PUBLIC ${dependency_target})
  endforeach()
  target_link_libraries(${target} PUBLIC ${AREA_LIBS} PRIVATE ${AREA_PRIVATE_LIBS})
  target_compile_options(${target} PRIVATE ${TARNAVELO_WARNINGS})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON UNITY_BUILD ${TARNAVELO_UNITY})
  target_compile_definitions(${target} PRIVATE app_EXPORTS)
  tarnavelo_precompiled_outside_headers(${target} ${TARNAVELO_AREA_HEADERS_OWNER}
                                        ${TARNAVELO_AREA_OUTSIDE_HEADERS})

  set_property(GLOBAL APPEND PROPERTY TARNAVELO_AREA_TARGETS ${target})
  # What the layering check reads (tools/layering): the folder, the areas it names and its object
  # files (the precompiled header the lowest area builds is listed among its objects).
  list(TRANSFORM AREA_DEPENDS PREPEND "\"")
  list(TRANSFORM AREA_DEPENDS APPEND "\"")
  list(JOIN AREA_DEPENDS ", " depends_json)
  set_property(GLOBAL APPEND PROPERTY TARNAVELO_AREA_MANIFEST
    "{\"folder\": \"${folder}\", \"depends\": [${depends_json}], \"objects\": [\"$<JOIN:$<FILTER:$<TARGET_OBJECTS:${target}>,EXCLUDE,\\.pch$>,\", \">\"]}")
endfunction()

# Writes the manifest of every area for the layering check (tools/layering/check_layering.py).
function(tarnavelo_write_area_manifest path)
  get_property(entries GLOBAL PROPERTY TARNAVELO_AREA_MANIFEST)
  list(JOIN entries ",\n    " body)
  file(GENERATE OUTPUT "${path}"
       CONTENT "{\n  \"appDir\": \"${TARNAVELO_APP_DIR}\",\n  \"areas\": [\n    ${body}\n  ]\n}\n")
endfunction()

function(tarnavelo_area_target out folder)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} "area_${name}" PARENT_SCOPE)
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

# How a sanitized test program reports: the first report fails the program, with a symbolized
# stack, and the leak check leaves out only what the suppression file names (each with its reason).
set(TARNAVELO_SANITIZER_TEST_ENVIRONMENT "")
if(TARNAVELO_SANITIZE)
  find_program(TARNAVELO_SYMBOLIZER NAMES llvm-symbolizer
               HINTS /usr/lib/llvm-16/bin /usr/lib/llvm-15/bin NO_DEFAULT_PATH)
  find_program(TARNAVELO_SYMBOLIZER NAMES llvm-symbolizer-16 llvm-symbolizer-15 llvm-symbolizer)
  set(_suppressions "${CMAKE_SOURCE_DIR}/tests/support/sanitizer")
  set(TARNAVELO_SANITIZER_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:suppressions=${_suppressions}/address.supp"
    "LSAN_OPTIONS=suppressions=${_suppressions}/leaks.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${_suppressions}/undefined.supp")
  if(TARNAVELO_SYMBOLIZER)
    list(APPEND TARNAVELO_SANITIZER_TEST_ENVIRONMENT "ASAN_SYMBOLIZER_PATH=${TARNAVELO_SYMBOLIZER}")
  endif()
endif()

# Test code is compiled for a quick build rather than for speed: it only drives the app's code,
# which stays optimised, and unoptimised it compiles in about 60 % of the time.
set(TARNAVELO_TEST_CODE_OPTIONS $<$<CONFIG:Release>:-O0>)
# GoogleTest's assertions are made to stand under an if without braces, but GCC 12 still takes
# the else inside them for an ambiguous one.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TARNAVELO_TEST_CODE_OPTIONS -Wno-dangling-else)
endif()

# One GoogleTest executable per test folder, built from all its .cpp files plus
# the shared test main and helpers.
function(tarnavelo_test name)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(test_${name} ${_sources})
  target_link_libraries(test_${name} PRIVATE app test_support GTest::gtest GTest::gmock ${ARGN})
  target_compile_options(test_${name} PRIVATE ${TARNAVELO_WARNINGS} ${TARNAVELO_TEST_CODE_OPTIONS})
  set_target_properties(test_${name} PROPERTIES UNITY_BUILD ${TARNAVELO_UNITY})
  tarnavelo_precompiled_outside_headers(test_${name} ${TARNAVELO_TEST_HEADERS_OWNER})
  add_test(NAME ${name} COMMAND test_${name})
  set(environment QT_QPA_PLATFORM=offscreen "TARNAVELO_ASSETS=${CMAKE_SOURCE_DIR}/assets"
      ${TARNAVELO_SANITIZER_TEST_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()

# Every target's automatic moc runs through cmake/moc_without_library_headers.sh.in, which leaves
# the compiler's own include folders out of moc's search path (the script says why). A folder
# that holds Qt's headers stays in.
function(tarnavelo_moc_without_library_headers)
  if(NOT CMAKE_HOST_UNIX OR NOT TARGET Qt6::moc)
    return()
  endif()
  get_target_property(real_moc Qt6::moc LOCATION)
  if(NOT real_moc)
    return()
  endif()
  set(left_out "")
  foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    if(NOT EXISTS "${folder}/QtCore" AND NOT EXISTS "${folder}/QObject")
      list(APPEND left_out "\"-I${folder}\"")
    endif()
  endforeach()
  if(NOT left_out)
    return()
  endif()
  list(JOIN left_out "|" TARNAVELO_MOC_LEFT_OUT)
  set(TARNAVELO_MOC_REAL "${real_moc}")
  set(wrapper "${CMAKE_BINARY_DIR}/moc_without_library_headers.sh")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/moc_without_library_headers.sh.in" "${wrapper}" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  tarnavelo_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
    endif()
  endforeach()
endfunction()

# The targets defined in a folder and in the folders added below it.
function(tarnavelo_targets_below folder out)
  get_property(found DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    tarnavelo_targets_below("${child}" below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
