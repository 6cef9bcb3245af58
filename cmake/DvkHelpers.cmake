# Shared build helpers: every layer and every test folder is declared the same way.

set(DVK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
# GCC 12 reports string concatenations in optimised builds as overlapping copies (a known
# false positive of its -Wrestrict); it would make every release build with -Werror fail.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND DVK_WARNINGS -Wno-restrict)
endif()

function(dvk_apply_warnings target)
  target_compile_options(${target} PRIVATE ${DVK_WARNINGS})
  if(DVK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# dvk_add_layer(<name> DEPS <targets...>): a static library from every .cpp of the
# calling folder; includes are written as "layer/file.h" from src/.
function(dvk_add_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  dvk_apply_warnings(${name})
endfunction()

# dvk_add_tests(<name> LIBS <targets...>): one GoogleTest executable from every
# *_test.cpp of the calling folder, its cases registered with CTest one by one.
function(dvk_add_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${sources} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE DVK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             DVK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  dvk_apply_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
