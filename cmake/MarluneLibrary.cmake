# The standard headers most source files include, parsed once per area of src/
# rather than once per file. GCC 12 reports false -Warray-bounds findings in
# the inlined string code of a precompiled header (it loses that code's
# system-header mark), so <memory>, <string> and <string_view>, which bring that
# code, are precompiled for clang only. This takes an eighth off the library's
# compile time under GCC and a fifth under clang.
set(marlune_precompiled_headers <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint>
  <functional> <limits> <map> <optional> <span> <unordered_map> <utility> <vector>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND marlune_precompiled_headers <memory> <string> <string_view>)
endif()

# marlune_area(NAME DIR [DEPS ...]): one static library per area of src/, built
# from every source file below DIR.
function(marlune_area name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/include")
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_precompile_headers(${name} PRIVATE ${marlune_precompiled_headers})
endfunction()

# Test code is compiled without optimisation: the tests spend their time in the
# library, which keeps its own flags, while optimising thousands of test bodies
# was the largest part of the build.
function(marlune_unoptimised_test_code target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-O0>)
endfunction()

# marlune_test(NAME DIR [DEPS ...]): one GoogleTest program per test folder.
# Tests of one system's own behaviour (links, file modes, DACLs) live in
# files ending in PosixTest.cpp or WindowsTest.cpp and build only there.
function(marlune_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "PosixTest\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "WindowsTest\\.cpp$")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} marlune_testsupport GTest::gtest_main GTest::gmock)
  marlune_unoptimised_test_code(${name})
  # Files compile in batches of eight (a unity build): a test file spends most
  # of its compile time in the headers its neighbours share. A file whose
  # helpers have common names keeps its code in a namespace named for the file.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(CMAKE_CROSSCOMPILING)
    # Under an emulator each start costs seconds: the whole program is one test.
    # Its skipped cases are counted after the run (tests/windows/skipped-cases.sh);
    # a program that passed no case at all shows as skipped.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "MARLUNE_SHARED_DIR=${MARLUNE_SHARED_DIR}"
      TIMEOUT ${MARLUNE_TEST_TIMEOUT} SKIP_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
  else()
    # Tests write scratch files under fixed names; each build tree gets its
    # own temporary folder so suites of several checkouts can run at once.
    set(scratch "${CMAKE_BINARY_DIR}/test-tmp")
    file(MAKE_DIRECTORY "${scratch}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${MARLUNE_TEST_TIMEOUT}
                 ENVIRONMENT "MARLUNE_SHARED_DIR=${MARLUNE_SHARED_DIR}"
                 ENVIRONMENT_MODIFICATION "TMPDIR=set:${scratch}")
  endif()
endfunction()
