# Read by CTest when it starts (a test program's TEST_INCLUDE_FILES, written by orv_test): lists
# the program's cases and registers them as batches of up to orv_batch consecutive cases, each
# batch one process that runs its cases in the order the program lists them, named
# <program>/<n>; with a batch of 1, each case a test named after it (Suite.Case). Each batch
# writes its cases' results to orv_results/<program>/<n>.xml, where a run counts its cases and
# sees which skipped (.ci/run). A batch passes or fails by its process's exit alone, also when
# its cases all skipped: CTest's skip pattern would count such a batch as skipped even when its
# process then failed. A program that lists no case, and one with disabled cases (DISABLED_,
# which never run), each get a test that fails naming them: <program>_HAS_NO_CASES,
# <program>_DISABLED_CASES.
# Set by the including file: orv_program, orv_name, orv_batch, orv_timeout, orv_workdir,
# orv_results, orv_environment, orv_executor (the program the tests run through, empty for none)
# and orv_serial (TRUE for tests that run while no other test does).

if(NOT EXISTS "${orv_program}")
  # As for any test whose program is missing: CTest reports it as not run.
  add_test("${orv_name}_NOT_BUILT" "${orv_name}_NOT_BUILT")
  return()
endif()

# The list is kept beside the program and made again whenever the program is rebuilt.
set(orv_list_file "${orv_program}.cases")
if(NOT EXISTS "${orv_list_file}" OR "${orv_program}" IS_NEWER_THAN "${orv_list_file}")
  execute_process(COMMAND ${orv_executor} "${orv_program}" --gtest_list_tests
    WORKING_DIRECTORY "${orv_workdir}" TIMEOUT 60
    OUTPUT_VARIABLE orv_listing ERROR_VARIABLE orv_listing_errors RESULT_VARIABLE orv_listed)
  if(NOT orv_listed EQUAL 0)
    message(FATAL_ERROR "${orv_program} --gtest_list_tests failed (${orv_listed}):\n${orv_listing}${orv_listing_errors}")
  endif()
  file(WRITE "${orv_list_file}" "${orv_listing}")
endif()
file(READ "${orv_list_file}" orv_listing)

# "Suite." lines, each followed by its "  Case" lines; either may end in a "# GetParam() = ..."
# comment, the only place where list separators or brackets can appear.
string(REGEX REPLACE "[][;]" "" orv_listing "${orv_listing}")
string(REPLACE "\n" ";" orv_lines "${orv_listing}")
set(orv_suite "")
set(orv_cases "")
set(orv_disabled "")
foreach(orv_line IN LISTS orv_lines)
  string(REGEX REPLACE " *#.*$" "" orv_line "${orv_line}")
  if(orv_line MATCHES "^  +([^ ]+)$")
    set(orv_case "${orv_suite}${CMAKE_MATCH_1}")
    if(orv_case MATCHES "DISABLED_")
      list(APPEND orv_disabled "${orv_case}")
    else()
      list(APPEND orv_cases "${orv_case}")
    endif()
  elseif(orv_line MATCHES "^([^ ]+\\.)$")
    set(orv_suite "${CMAKE_MATCH_1}")
  endif()
endforeach()

# A test that fails at once, saying why.
function(orv_failing_test name why)
  add_test("${name}" sh -c "echo \"$0\" >&2; exit 1" "${why}")
endfunction()
if(orv_disabled)
  list(JOIN orv_disabled " " orv_disabled)
  orv_failing_test("${orv_name}_DISABLED_CASES" "${orv_name} has disabled cases, which never run: ${orv_disabled} \
(drop their DISABLED_ prefix, or skip them with GTEST_SKIP() and list them in cmake/OrvExpectedSkips.cmake)")
endif()

list(LENGTH orv_cases orv_count)
set(orv_index 0)
if(orv_count EQUAL 0)
  orv_failing_test("${orv_name}_HAS_NO_CASES" "${orv_name} lists no test case that runs (${orv_program} --gtest_list_tests)")
else()
  math(EXPR orv_last "${orv_count} - 1")
  foreach(orv_start RANGE 0 ${orv_last} ${orv_batch})
    math(EXPR orv_index "${orv_index} + 1")
    list(SUBLIST orv_cases ${orv_start} ${orv_batch} orv_batch_cases)
    list(JOIN orv_batch_cases ":" orv_filter)
    if(orv_batch EQUAL 1)
      set(orv_test "${orv_filter}")
    else()
      set(orv_test "${orv_name}/${orv_index}")
    endif()
    add_test("${orv_test}" ${orv_executor} "${orv_program}" "--gtest_filter=${orv_filter}"
             "--gtest_output=xml:${orv_results}/${orv_name}/${orv_index}.xml")
    set_tests_properties("${orv_test}" PROPERTIES
      WORKING_DIRECTORY "${orv_workdir}" TIMEOUT ${orv_timeout} RUN_SERIAL ${orv_serial}
      ENVIRONMENT "${orv_environment}")
  endforeach()
endif()
