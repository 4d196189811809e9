# The test cases that skip by design, and the trees where they do: a case skipped anywhere else,
# or one of these that ran where it is listed to skip, fails CI (.ci/run holds each tree's
# results against this tree's list). Each entry names where the cases skip ("always"; "Debug", a
# tree built without optimisation; "sanitized", with any sanitizer; "address", with
# AddressSanitizer; several joined with "|"), the test program, and its cases as a GoogleTest
# filter pattern. The tree writes the entries that hold for it to expected-skips.txt, one
# "<program> <pattern>" a line; a program the tree does not build has none. A case that is not to
# run somewhere skips there with GTEST_SKIP() saying why, and is listed here: a disabled case
# (DISABLED_) fails CI, as it would never run anywhere.
set(ORV_EXPECTED_SKIPS
  # The child process of a test of the game service that starts it again: by hand, nothing.
  "always          test_services GameServiceShell.ChildRun"
  # Whole levels played by script (tests/flow: ORV_WHOLE_LEVELS).
  "Debug           test_flow     LevelRunTest.*"
  "Debug           test_flow     Closes/WonLevelClosedTest.*"
  # The real program on a virtual display (tests/desktop: ORV_DESKTOP_RUNS).
  "Debug|sanitized test_desktop  Languages/DesktopPlayer.*"
  "Debug|sanitized test_desktop  Languages/DesktopLanguages.*"
  "Debug|sanitized test_desktop  English/DesktopQuit.*"
  "Debug|sanitized test_desktop  Spanish/DesktopWindow.*"
  "Debug|sanitized test_desktop  English/DesktopFirstClick.*"
  "Debug|sanitized test_desktop  Spanish/DesktopWonQuit.*"
  # A level played twice (tests/play: ORV_SANITIZED).
  "sanitized       test_play     PlayTest.SameSeedAndFingerReplayTheSameGame"
  # The C library's heap reuse, which AddressSanitizer's allocator replaces.
  "address         test_graphic  FrameHeap.PictureChangesTakeNoFreshPagesOnceDrawn")

function(orv_write_expected_skips)
  set(trees always)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(APPEND trees Debug)
  endif()
  if(ORV_SANITIZE)
    list(APPEND trees sanitized)
  endif()
  if(ORV_SANITIZE MATCHES "address")
    list(APPEND trees address)
  endif()
  set(lines "")
  foreach(entry IN LISTS ORV_EXPECTED_SKIPS)
    if(NOT entry MATCHES "^([^ ]+) +([^ ]+) +([^ ]+)$")
      message(FATAL_ERROR "ORV_EXPECTED_SKIPS: \"${entry}\" is not \"<where> <program> <pattern>\"")
    endif()
    set(program ${CMAKE_MATCH_2})
    set(pattern ${CMAKE_MATCH_3})
    string(REPLACE "|" ";" where "${CMAKE_MATCH_1}")
    foreach(tree IN LISTS where)
      if(NOT tree MATCHES "^(always|Debug|sanitized|address)$")
        message(FATAL_ERROR "ORV_EXPECTED_SKIPS: \"${entry}\": no tree is called ${tree}")
      endif()
      if(tree IN_LIST trees AND TARGET ${program})
        string(APPEND lines "${program} ${pattern}\n")
        break()
      endif()
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/expected-skips.txt CONTENT "${lines}")
endfunction()
