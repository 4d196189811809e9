# shellcheck shell=bash
# CI's reading of a tree's test results and its checks of them, sourced by .ci/run (and by their
# test, tests/ci/results-checks-test). Each check names every fault in a line of its own,
# "== <tree>: ...", and returns 1 when there is one.

# Each test case a tree ran, from the results its batches wrote
# (<tree>/test-results/<program>/<batch>.xml, cmake/OrvTestBatches.cmake), one a line:
# "<program> <Suite.Case> <result> <why it skipped>", tab-separated, the result "completed",
# "skipped" or "suppressed" (a disabled case, which GoogleTest lists when a run's filter matched it
# but never runs). The other tests (the fuzz replays, the tests of CI's own rules) are CTest's
# own count.
case_results() {
  local results=$1/test-results
  find "$results" -name '*.xml' -print0 | sort -z | xargs -0 -r awk -v prefix="$results/" '
    function attribute(key) {
      if (!match($0, " " key "=\"[^\"]*\"")) return ""
      return substr($0, RSTART + length(key) + 3, RLENGTH - length(key) - 4)
    }
    /<testcase / {
      program = substr(FILENAME, length(prefix) + 1); sub("/.*", "", program)
      line = program "\t" attribute("classname") "." attribute("name") "\t" attribute("result")
      if (attribute("result") != "skipped") { print line; line = "" }
    }
    /<skipped / && line != "" {
      why = attribute("message"); gsub("&#x0A;", " ", why); sub("^[^ ]*:[0-9]+ ", "", why)
      gsub("&quot;", "\"", why); gsub("&apos;", "\047", why); gsub("&lt;", "<", why); gsub("&gt;", ">", why)
      gsub("&amp;", "\\&", why)
      print line "\t" why; line = ""
    }'
}

count_cases() {
  local results passed skipped
  results=$(case_results "$1")
  passed=$(grep -c $'\tcompleted$' <<<"$results" || true)
  skipped=$(grep -c $'\tskipped\t' <<<"$results" || true)
  echo "== $1: $passed test cases passed and $skipped skipped in $(find "$1/test-results" -name '*.xml' | wc -l) batches"
}

# A case that skipped where it must run means that what it checks was not checked: each case that
# skipped in a tree must be one that the tree's list expects to skip there (expected-skips.txt,
# written from cmake/OrvExpectedSkips.cmake: "<program> <GoogleTest pattern>" a line), and each
# listed case must have skipped. Names each that is not so; fails when there is one. With
# "filtered", the tree ran only some of its cases (the thread sanitizer's programs and filters), so
# a listed case that did not run is no fault. A disabled case is a fault wherever it shows: it
# never runs (cmake/OrvTestBatches.cmake fails the CTest trees' programs that have one).
check_skips() {
  local tree=$1 filtered=${2:-} program name result why entry k listed wrong=0
  local -a expected matched
  mapfile -t expected <"$tree/expected-skips.txt"
  while IFS=$'\t' read -r program name result why; do
    listed=
    for k in "${!expected[@]}"; do
      entry=${expected[$k]}
      # shellcheck disable=SC2053  # the listed pattern, matched as a pattern
      if [ "$program" = "${entry%% *}" ] && [[ $name == ${entry#* } ]]; then
        listed=1 matched[k]=1
        break
      fi
    done
    if [ "$result" = suppressed ]; then
      echo "== $tree: $program $name is disabled, and never runs: drop its DISABLED_ prefix, or skip it with GTEST_SKIP() and list it in cmake/OrvExpectedSkips.cmake"
      wrong=1
    elif [ "$result" = skipped ] && [ -z "$listed" ]; then
      echo "== $tree: $program $name skipped, and it must run here: $why"
      wrong=1
    elif [ "$result" != skipped ] && [ -n "$listed" ]; then
      echo "== $tree: $program $name ran, and cmake/OrvExpectedSkips.cmake says it skips here"
      wrong=1
    fi
  done < <(case_results "$tree")
  for k in "${!expected[@]}"; do
    if [ -z "$filtered" ] && [ -z "${matched[k]:-}" ]; then
      echo "== $tree: cmake/OrvExpectedSkips.cmake lists ${expected[$k]}, which names no case that ran here"
      wrong=1
    fi
  done
  return "$wrong"
}

# A run checks what its filter names: each pattern of it that chooses cases (those before a "-";
# "*" for a program run whole) must match a case that ran, or the run checked less than it says
# (a pattern left behind by a renamed case, a program whose cases went: GoogleTest passes a run
# of no case). Names each that matched none.
#   check_filters <tree> <run>...   each run as .ci/run lists it: "<folder>/<program> [--gtest_filter=...]"
check_filters() {
  local tree=$1 entry program filter pattern results name found wrong=0
  local -a patterns
  shift
  results=$(case_results "$tree" | awk -F '\t' '$3 != "suppressed" { print $1 "\t" $2 }')
  for entry in "$@"; do
    program=$(basename "${entry%% *}")
    filter='*'
    case $entry in *--gtest_filter=*) filter=${entry#*--gtest_filter=}; filter=${filter%% *} ;; esac
    filter=${filter%%-*}
    IFS=: read -ra patterns <<<"${filter:-*}"
    for pattern in "${patterns[@]}"; do
      found=
      while IFS=$'\t' read -r name; do
        # shellcheck disable=SC2053  # the filter's pattern, matched as a pattern
        if [[ $name == $pattern ]]; then found=1; break; fi
      done < <(awk -F '\t' -v program="$program" '$1 == program { print $2 }' <<<"$results")
      if [ -z "$found" ]; then
        echo "== $tree: $program ran no case of its filter's pattern \"$pattern\""
        wrong=1
      fi
    done
  done
  return "$wrong"
}
