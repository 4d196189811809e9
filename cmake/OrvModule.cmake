# Helpers that keep each module's CMakeLists.txt to a few lines.

# orv_library(<name> [DEPS <public targets>...] [PRIVATE_DEPS <targets>...] [SUBDIRS <folders>...])
# Builds every .cpp and .c file of the calling folder (not its subfolders) into one static
# library whose folder is its public include path. SUBDIRS names role folders inside it that
# belong to the same library: their files are built too and each is on the include path.
# Like every target of the tree, its files are compiled together in batches (ORV_UNITY_BUILD in
# the top-level CMakeLists.txt), so names private to one file must not repeat in another.
function(orv_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS;SOURCES;SUBDIRS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub IN LISTS A_SUBDIRS)
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  set(srcs)
  foreach(dir IN LISTS dirs)
    file(GLOB dir_srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(NOT srcs AND NOT A_SOURCES)
    # A module of headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${dirs})
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${dirs})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  # A test kit (a library of tests/) is the tests' own code, checked as their files are.
  set(tests_dir ${CMAKE_SOURCE_DIR}/tests)
  cmake_path(IS_PREFIX tests_dir "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE in_tests)
  if(in_tests)
    orv_test_code_checks(${name})
  endif()
endfunction()

# orv_test(<name> [DEPS <targets>...] [EXECUTOR <program>] [SERIAL])
# One GoogleTest executable from every .cpp of the calling folder, registered with CTest in
# batches of ORV_TEST_BATCH cases, each batch one process, or case by case when that is 1
# (cmake/OrvTestBatches.cmake, read when CTest starts). With an EXECUTOR its tests are listed and
# run through that program (the executable and its arguments after it), as the desktop tests run
# on a virtual display of their own; SERIAL tests run while no other test does (a real program's
# run that the others would slow past its time). Both go case by case: each desktop run takes a
# display of its own.
function(orv_test name)
  cmake_parse_arguments(A "SERIAL" "TIMEOUT;EXECUTOR" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs AND NOT A_SOURCES)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${srcs} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} orv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  orv_test_compile_options(${name})
  target_precompile_headers(${name} REUSE_FROM orv_test_headers)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(batch ${ORV_TEST_BATCH})
  if(A_EXECUTOR OR A_SERIAL)
    set(batch 1)
  endif()
  set(timeout ${A_TIMEOUT})
  if(batch GREATER 1)
    math(EXPR timeout "${A_TIMEOUT} * 3")
  endif()
  set(serial FALSE)
  if(A_SERIAL)
    set(serial TRUE)
  endif()
  # The tests read pixels back and compare them with what Mesa's software rasteriser draws, so
  # they ask for it even on a machine with a graphics device of its own.
  set(environment "LIBGL_ALWAYS_SOFTWARE=1")
  # A run of the tests keeps every core busy with test programs (ctest -j with the processor
  # count), so llvmpipe draws on the drawing thread itself: its own threads, one a core, would
  # only hand each frame's tiles to cores that are taken and wait for them, and draw the same
  # pixels. Measured on 2 cores: a sixth of the tests' processor time, nearly a third of the
  # whole-level runs'. The desktop runs (an executor, alone) keep Mesa's default, as a
  # player's machine has it.
  if(NOT A_EXECUTOR AND NOT A_SERIAL)
    string(APPEND environment ";LP_NUM_THREADS=0")
  endif()
  set(batches ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches.cmake)
  file(GENERATE OUTPUT ${batches} CONTENT
"set(orv_program [==[$<TARGET_FILE:${name}>]==])
set(orv_name ${name})
set(orv_batch ${batch})
set(orv_timeout ${timeout})
set(orv_workdir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(orv_results [==[${CMAKE_BINARY_DIR}/test-results]==])
set(orv_environment [==[${environment}]==])
set(orv_executor [==[${A_EXECUTOR}]==])
set(orv_serial ${serial})
include([==[${CMAKE_SOURCE_DIR}/cmake/OrvTestBatches.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${batches})
endfunction()

# orv_test_code_checks(<target>): the sanitizers' checks on code that only the tests run (the test
# programs' files, the test kits, the fuzz targets' drivers, and the data-set generator in the
# trees that copy their data set). Under the undefined-behaviour sanitizer such code goes without
# its checks, which nearly double its compile time at -O0 and add a third at -O1: the product's
# libraries that it exercises keep every check, and it keeps the address sanitizer's.
function(orv_test_code_checks target)
  if(ORV_SANITIZE MATCHES "undefined")
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# orv_test_compile_options(<target>): how a test program's own files are compiled. Lightly
# optimised: what they exercise lives in the libraries, which keep the build's optimisation, and
# GoogleTest's expanded checks take half the compile time at -O1 that they take at -O2; and with
# line tables only (-g1), which is all a failure's backtrace needs. Under a sanitizer, whose
# checks make each optimisation pass slower still, not optimised at all (two thirds of the time),
# and checked as orv_test_code_checks says.
function(orv_test_compile_options target)
  # The precompiled header below serves only files whose macros agree with it: SDL's flags
  # define _REENTRANT in most test programs, so it is defined in all (glibc ignores it).
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${target} PRIVATE -O1 -g1)
  elseif(ORV_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  orv_test_code_checks(${target})
endfunction()

# GoogleTest's and GoogleMock's headers, read once per tree into a precompiled header that every
# test program's files start from, compiled as those files are.
function(orv_test_headers)
  add_library(orv_test_headers OBJECT ${CMAKE_SOURCE_DIR}/cmake/OrvTestHeaders.cpp)
  target_link_libraries(orv_test_headers PRIVATE GTest::gtest GTest::gmock)
  orv_test_compile_options(orv_test_headers)
  target_precompile_headers(orv_test_headers PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# orv_bench(bench_<folder> [DEPS <targets>...]): a benchmark program from the calling folder,
# named after its folder under bench/ with the prefix bench_.
function(orv_bench name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT name STREQUAL "bench_${folder}")
    message(FATAL_ERROR "the benchmark in bench/${folder} is named bench_${folder}, not ${name}")
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# orv_frame_bench(<name> [DEPS <targets>...]): a benchmark that draws a screen of the game from
# the bundle's data set on each back end, timed against the draw benchmark's hand-written loop
# and set up with the game's registry (both in bench/common).
function(orv_frame_bench name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  orv_bench(${name} DEPS orv_bench_common ${A_DEPS})
  target_compile_definitions(${name} PRIVATE ORV_BUNDLE_DIR="${CMAKE_BINARY_DIR}/bundle")
  add_dependencies(${name} bundle_data)
endfunction()

# orv_fuzz_target(<name> SOURCES <files>... DEPS <targets>... [DEFINES <defs>...] [SEEDS <dirs or files>...])
# A fuzz target of tests/fuzz: LLVMFuzzerTestOneInput in its sources, the shared support library
# beside it. With ORV_FUZZ it is a libFuzzer program (built by the target `fuzz_targets`);
# otherwise the shared replay driver runs it once over its corpus (tests/fuzz/corpus/<name>, the
# findings kept there included) and its seeds from the data set (SEEDS), as the test
# fuzz_replay_<name>.
function(orv_fuzz_target name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;DEFINES;SEEDS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(ORV_FUZZ)
    add_executable(${name} ${A_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets ${name})
  else()
    add_executable(${name} ${A_SOURCES})
    # Replayed once over a small corpus, the driver is compiled as a test program's files are.
    orv_test_compile_options(${name})
    target_link_libraries(${name} PRIVATE orv_fuzz_replay)
    set(inputs ${A_SEEDS})
    if(EXISTS ${corpus})
      list(APPEND inputs ${corpus})
    endif()
    add_test(NAME fuzz_replay_${name} COMMAND ${name} ${inputs})
    set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
  endif()
  target_compile_definitions(${name} PRIVATE ${A_DEFINES})
  target_link_libraries(${name} PRIVATE orv_fuzz_support ${A_DEPS})
endfunction()
