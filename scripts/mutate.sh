#!/usr/bin/env bash
# mutate.sh [-l] [NAME-REGEX]: plants each fault of tests/mutations.txt in turn (NAME-REGEX: only the
# faults whose name matches), rebuilds the build tree incrementally, runs the tests of the fault's area
# and puts the file back. Fails when a planted fault is caught by no test, when a fault's tests match no
# test, when a planted fault does not build, or when the listed tests fail with no fault planted. A fault
# whose original text is no longer in its file (moved, or more than once) is reported, not failed.
# -l lists the faults. Runs after ./scripts/test.sh, on its (32-bit) build tree.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
LIST="${LIBTITLE_MUTATIONS:-$ROOT/tests/mutations.txt}"
JOBS="${LIBTITLE_MUTATE_JOBS:-6}"

list_only=0
if [ "${1:-}" = "-l" ]; then
  list_only=1
  shift
fi
only="${1:-}"

# --- the list: blocks of "key: value" lines, a blank line between blocks, "#" starts a comment line ----
names=(); files=(); originals=(); faulties=(); filters=()
parse_list() {
  local line key value n=-1 in_block=0 lineno=0
  while IFS= read -r line || [ -n "$line" ]; do
    lineno=$((lineno + 1))
    case "$line" in
      \#*) continue ;;
    esac
    if [ -z "${line//[[:space:]]/}" ]; then
      in_block=0
      continue
    fi
    if [ $in_block -eq 0 ]; then
      n=$((n + 1)); in_block=1
      names[n]=""; files[n]=""; originals[n]=""; faulties[n]=""; filters[n]=""
    fi
    key="${line%%:*}"
    value="${line#*:}"
    value="${value#"${value%%[![:space:]]*}"}"   # leading blanks
    value="${value%"${value##*[![:space:]]}"}"   # trailing blanks
    case "$key" in
      name) names[n]="$value" ;;
      file) files[n]="$value" ;;
      original) originals[n]="$value" ;;
      faulty) faulties[n]="$value" ;;
      tests) filters[n]="$value" ;;
      *) echo "mutate: $LIST:$lineno: unknown key '$key'" >&2; exit 2 ;;
    esac
  done <"$LIST"
  local i
  for i in "${!names[@]}"; do
    if [ -z "${names[i]}" ] || [ -z "${files[i]}" ] || [ -z "${originals[i]}" ] || [ -z "${filters[i]}" ]; then
      echo "mutate: $LIST: fault $((i + 1)) ('${names[i]}') needs name, file, original and tests" >&2
      exit 2
    fi
  done
}
parse_list

selected=()
for i in "${!names[@]}"; do
  if [ -z "$only" ] || [[ "${names[i]}" =~ $only ]]; then
    selected+=("$i")
  fi
done

if [ $list_only -eq 1 ]; then
  for i in "${selected[@]}"; do
    printf '%s\n    %s\n    tests: %s\n' "${names[i]}" "${files[i]}" "${filters[i]}"
  done
  exit 0
fi
if [ ${#selected[@]} -eq 0 ]; then
  echo "mutate: no fault of $LIST matches '$only'" >&2
  exit 2
fi

# --- one Wine session (and private display) for every test run below ----------------------------------
if [ -z "${LIBTITLE_MUTATE_INSIDE:-}" ]; then
  configure_and_build >/dev/null
  unset DISPLAY
  export LIBTITLE_MUTATE_INSIDE=1
  exec "$ROOT/scripts/with-desktop.sh" "$BUILD" "$0" "$@"
fi

LOGS="$BUILD/mutate"
mkdir -p "$LOGS"

# How often `text` occurs in `file`.
occurrences() {
  TEXT="$1" perl -0777 -ne 'BEGIN { $t = $ENV{TEXT} } $c = () = /\Q$t\E/g; print $c' "$2"
}
# Number of tests that the ctest regex matches.
tests_matching() {
  ctest --test-dir "$BUILD" -N -R "$1" | sed -n 's/^Total Tests: *//p'
}

planted_file=""
backup="$LOGS/original.bak"
restore() {
  if [ -n "$planted_file" ]; then
    cp "$backup" "$planted_file"
    touch "$planted_file" # newer than what was built from the fault, so the next build takes it
    planted_file=""
  fi
}
trap restore EXIT
trap 'restore; exit 130' INT TERM

# The listed tests must pass as they stand, or a failure would prove nothing about a fault. They run as
# one list of test numbers: CTest's regular expressions take only a few groups, too few for a union.
numbers=""
for i in "${selected[@]}"; do
  numbers="$numbers $(ctest --test-dir "$BUILD" -N -R "${filters[i]}" | sed -n 's/^ *Test *#\([0-9]*\):.*/\1/p')"
done
numbers="$(echo $numbers | tr ' ' '\n' | sort -nu | paste -sd, -)"
echo "mutate: the listed tests without a fault..."
# As in test.sh, a test that failed (a Wine process can die or hang while it starts under load) runs once
# more, alone, and is named when it passes only then.
baseline_ok() {
  ctest --test-dir "$BUILD" -j"$JOBS" --output-on-failure -I "0,0,0,$numbers" >"$LOGS/baseline.log" 2>&1 && return 0
  [ -s "$BUILD/Testing/Temporary/LastTestsFailed.log" ] || return 1
  local again
  again="$(sed 's/^[0-9]*://' "$BUILD/Testing/Temporary/LastTestsFailed.log" | paste -sd' ' -)"
  ctest --test-dir "$BUILD" -j1 --output-on-failure --rerun-failed >>"$LOGS/baseline.log" 2>&1 || return 1
  echo "mutate: passed only on its second run: $again"
}
rm -f "$BUILD/Testing/Temporary/LastTestsFailed.log"
if [ -z "$numbers" ] || ! baseline_ok; then
  tail -n 30 "$LOGS/baseline.log"
  echo "mutate: FAILED: the listed tests fail with no fault planted (log: $LOGS/baseline.log)" >&2
  exit 1
fi

caught=(); uncaught=(); moved=(); broken=()
for i in "${selected[@]}"; do
  name="${names[i]}"
  file="$ROOT/${files[i]}"
  log="$LOGS/$((i + 1)).log"
  if [ ! -f "$file" ]; then
    moved+=("$name: ${files[i]} is gone")
    echo "mutate: moved   $name (no file ${files[i]})"
    continue
  fi
  count="$(occurrences "${originals[i]}" "$file")"
  if [ "$count" != 1 ]; then
    moved+=("$name: its original text is in ${files[i]} $count times")
    echo "mutate: moved   $name (original text found $count times in ${files[i]})"
    continue
  fi
  matching="$(tests_matching "${filters[i]}")"
  if [ "${matching:-0}" -eq 0 ]; then
    broken+=("$name: its tests '${filters[i]}' match no test")
    echo "mutate: BROKEN  $name (tests match nothing)"
    continue
  fi

  cp "$file" "$backup"
  planted_file="$file"
  ORIGINAL="${originals[i]}" FAULTY="${faulties[i]}" \
    perl -0777 -i -pe 'BEGIN { $o = $ENV{ORIGINAL}; $f = $ENV{FAULTY} } s/\Q$o\E/$f/' "$file"
  start=$SECONDS
  if ! cmake --build "$BUILD" -- -j"$JOBS" >"$log" 2>&1; then
    restore
    broken+=("$name: does not build with the fault (log: $log)")
    echo "mutate: BROKEN  $name (does not build; $log)"
    continue
  fi
  status=0
  ctest --test-dir "$BUILD" -j"$JOBS" --output-on-failure --no-tests=error -R "${filters[i]}" >>"$log" 2>&1 || status=$?
  restore
  failed="$(grep -cE '\*\*\*(Failed|Timeout|Exception)' "$log" || true)"
  if [ $status -eq 0 ]; then
    uncaught+=("$name (${files[i]}; tests '${filters[i]}', $matching run; log: $log)")
    echo "mutate: MISSED  $name ($matching tests passed; $((SECONDS - start)) s)"
  else
    caught+=("$name")
    echo "mutate: caught  $name (tests failed: $failed of $matching; $((SECONDS - start)) s)"
  fi
done

# The build tree as the sources are.
cmake --build "$BUILD" -- -j"$JOBS" >"$LOGS/final-build.log" 2>&1

echo
echo "mutate: ${#caught[@]} caught, ${#uncaught[@]} missed, ${#broken[@]} broken, ${#moved[@]} moved"
for m in "${moved[@]}"; do echo "  moved (update its entry): $m"; done
for b in "${broken[@]}"; do echo "  BROKEN: $b"; done
for u in "${uncaught[@]}"; do echo "  MISSED, no test caught it: $u"; done
[ ${#uncaught[@]} -eq 0 ] && [ ${#broken[@]} -eq 0 ]
