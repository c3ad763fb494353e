#!/usr/bin/env bash
# Installs what is missing, builds everything for 32-bit and for 64-bit Windows and runs every test of both
# under Wine; non-zero when anything fails. Arguments go to both runs of ctest (-R Pattern, -j N);
# LIBTITLE_ARCHS=win32 (or win64) runs one architecture only.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
read -r -a archs <<<"$ARCHS"
for arch in "${archs[@]}"; do
  echo "=== building for $arch: $(build_tree "$arch")"
  configure_and_build_arch "$arch"
done
# Tests always get a private display: they must not draw on, or take input from, a person's desktop.
unset DISPLAY

# The architectures' suites run side by side, each on its own X display and with its own Wine server (each
# build tree has a prefix of its own), sharing the machine's CPUs between them: the desktop-locked tests,
# which run one at a time within a suite, then overlap with the other suite's instead of doubling the time.
jobs=$(( ($(nproc) + ${#archs[@]} - 1) / ${#archs[@]} ))
# Under load a Wine process now and then dies while it starts, before the test runs (no output, 0.01 s): the
# tests that failed run once more, alone, and the suite passes only if they all pass then. Each one that
# needed it is named ("passed only on its second run"), so that a test which fails now and then is seen.
run_suite() {
  local tree="$1"
  shift
  local status=0
  local failed_list="$tree/Testing/Temporary/LastTestsFailed.log"
  rm -f "$failed_list" # a list left by an earlier run is not this run's
  "$ROOT/scripts/with-desktop.sh" "$tree" ctest --test-dir "$tree" --output-on-failure --no-tests=error -j"$jobs" "$@" ||
    status=$?
  if [ $status -ne 0 ] && [ -s "$failed_list" ]; then
    local again count
    again="$(sed 's/^[0-9]*://' "$failed_list" | paste -sd' ' -)"
    count="$(wc -l <"$failed_list")"
    echo "=== once more, alone: $again"
    if "$ROOT/scripts/with-desktop.sh" "$tree" ctest --test-dir "$tree" --output-on-failure --rerun-failed -j1 |
       sed 's/tests passed, \([0-9]*\) tests\{0,1\} failed out of/on the second run: \1 failed out of/'; then
      echo "=== passed only on its second run: $again"
      echo "second runs passed: $count"
      status=0
    fi
  fi
  return $status
}

status=0
if [ ${#archs[@]} -eq 1 ]; then
  run_suite "$(build_tree "${archs[0]}")" "$@" || status=$?
  exit $status
fi

# The other architectures in the background, their output in a log each, shown once the suite ends; the
# first in the foreground, as it goes.
declare -A pids logs
for arch in "${archs[@]:1}"; do
  tree="$(build_tree "$arch")"
  logs[$arch]="$tree/test-run.log"
  run_suite "$tree" "$@" >"${logs[$arch]}" 2>&1 &
  pids[$arch]=$!
  # xvfb-run picks a free display by looking for a lock file: the next start waits until this one has its own.
  sleep 3
done
echo "=== tests for ${archs[0]} (the other architectures' results follow)"
first_tree="$(build_tree "${archs[0]}")"
logs[${archs[0]}]="$first_tree/test-run.log"
run_suite "$first_tree" "$@" 2>&1 | tee "${logs[${archs[0]}]}" || status=$?
summary="${archs[0]}: $([ $status -eq 0 ] && echo passed || echo FAILED)"
for arch in "${archs[@]:1}"; do
  arch_status=0
  wait "${pids[$arch]}" || arch_status=$?
  echo
  echo "=== tests for $arch ($(build_tree "$arch"))"
  cat "${logs[$arch]}"
  [ $arch_status -eq 0 ] || status=$arch_status
  summary="$summary, $arch: $([ $arch_status -eq 0 ] && echo passed || echo FAILED)"
done
# Both suites' counts in one line, from each ctest's "N% tests passed, F tests failed out of T".
passed=0 failed=0
for arch in "${archs[@]}"; do
  counts="$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "${logs[$arch]}" | tail -n1)"
  if [ -n "$counts" ]; then
    read -r f t <<<"$counts"
    again="$(sed -n 's/^second runs passed: //p' "${logs[$arch]}" | tail -n1)"
    f=$((f - ${again:-0}))
    failed=$((failed + f)) passed=$((passed + t - f))
  fi
done
echo
echo "=== $summary"
echo "tests: $passed passed, $failed failed"
exit $status
