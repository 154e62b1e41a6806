# Helpers that keep every subsystem's CMake file short.
#
# kavel_library(<name> [SOURCES_DIR <dir>] [DEPS <targets>...] [NUMERIC])
#   A static library from every .cpp in SOURCES_DIR (default: the current folder, not recursive).
#   NUMERIC adds the warnings that make every change of floating precision visible.
# kavel_tests(<subsystem> DEPS <targets>...)
#   One GoogleTest executable, <subsystem>_tests, from every tests/<subsystem>/*_test.cpp and the
#   test programs' own main (tests/support/test_main.cpp: a test that ends the process fails),
#   registered with CTest test by test (with the sanitizers, in one shard a test file); the
#   folder's *_support.cpp helpers form one library, <subsystem>_test_support, that it links and
#   other folders' tests may link. The test code itself is compiled without optimisation
#   (KAVEL_TEST_OPTIMISATION): it spends its time in the libraries, which keep their own levels,
#   and compiles two to three times faster. The test files are compiled in unity batches (see
#   there for what that asks of a test file).
# kavel_link_file_system_helper(<target>)
#   The file system's opening for model databases (tests/interface_toolkit/file_system_support)
#   for a benchmark or fuzz target: the toolkit's test-support library when the tests are built,
#   else its one source, which needs no test framework.
# kavel_fuzz_target(<name> SOURCE <file> LINK <targets>... [COVER <targets>...])
#   With KAVEL_FUZZ on a clang build, a libFuzzer executable from SOURCE linked with LINK, which
#   includes the tests' headers as the tests do (support/...); the COVER libraries are compiled
#   with the fuzzer's coverage so that it guides the search.

function(kavel_library name)
  cmake_parse_arguments(KL "NUMERIC" "SOURCES_DIR" "DEPS" ${ARGN})
  if(NOT KL_SOURCES_DIR)
    set(KL_SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${KL_SOURCES_DIR}/*.cpp)
  if(NOT srcs)
    # A library whose first file has not come yet: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${KL_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${KL_DEPS})
  if(KL_NUMERIC)
    target_compile_options(${name} PRIVATE -Wdouble-promotion -Wfloat-conversion)
  endif()
endfunction()

function(kavel_tests subsystem)
  if(NOT KAVEL_TESTS)
    return()
  endif()
  cmake_parse_arguments(KT "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${subsystem}/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${subsystem}/*_support.cpp)
  # The folder's helpers are compiled once, into a library its tests (and other folders') link.
  set(support)
  if(helpers)
    set(support ${subsystem}_test_support)
    add_library(${support} STATIC ${helpers})
    target_include_directories(${support} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${support} PUBLIC ${KT_DEPS} GTest::gtest GTest::gmock)
    target_compile_options(${support} PRIVATE ${KAVEL_TEST_OPTIMISATION})
  endif()
  if(NOT tests)
    return()
  endif()
  # The main of every test program (GoogleTest's, with a guard that fails a test that ends the
  # process: tests/support/test_main.cpp), compiled once.
  if(NOT TARGET kavel_test_main)
    add_library(kavel_test_main OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
    target_include_directories(kavel_test_main PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(kavel_test_main PUBLIC GTest::gtest)
    target_compile_options(kavel_test_main PRIVATE ${KAVEL_TEST_OPTIMISATION})
  endif()
  # One executable for the folder's test files: linked once, listed once.
  set(exe ${subsystem}_tests)
  add_executable(${exe} ${tests})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE ${support} ${KT_DEPS} GTest::gtest GTest::gmock
                                       kavel_test_main)
  target_compile_options(${exe} PRIVATE ${KAVEL_TEST_OPTIMISATION})
  # Most of a test file's compile is parsing the same headers (GoogleTest, the standard library,
  # the libraries'): the files are compiled sixteen to a translation unit, which parses them once.
  # A test file therefore keeps its code in a namespace of its own, <subsystem>_<file stem>
  # (tests/loads/wind_loads_test.cpp: loads_wind_loads_test), includes only at its top, and
  # leaves no using-directive or name at global scope for the next file of its unit to meet.
  set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  if(KAVEL_SANITIZE)
    # Under the sanitizers a process costs a noticeable start and exit: the executable's tests
    # run in as many processes as the folder has test files, each process one shard of them
    # (GoogleTest's sharding, tests dealt in turn; the fixtures reset the process between tests).
    list(LENGTH tests shards)
    math(EXPR last "${shards} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${exe}_${i} COMMAND ${exe} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${exe}_${i} PROPERTIES ENVIRONMENT
        "KAVEL_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
    endforeach()
  else()
    # A case of a table-driven test is registered under its test name (the instantiation names
    # it, tests/support/case_names.h), never under its printed parameter.
    gtest_discover_tests(${exe} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} NO_PRETTY_VALUES
                         PROPERTIES ENVIRONMENT "KAVEL_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                         DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

function(kavel_link_file_system_helper target)
  if(TARGET interface_toolkit_test_support)
    target_link_libraries(${target} PRIVATE interface_toolkit_test_support)
  else()
    target_sources(${target}
                   PRIVATE ${PROJECT_SOURCE_DIR}/tests/interface_toolkit/file_system_support.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  endif()
endfunction()

function(kavel_fuzz_target name)
  if(NOT KAVEL_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(KF "" "SOURCE" "LINK;COVER" ${ARGN})
  foreach(lib ${KF_COVER})
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  add_executable(${name} ${KF_SOURCE})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests) # support/fuzz_folder.h
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${KF_LINK})
endfunction()
