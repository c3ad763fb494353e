#!/usr/bin/env bash
# Builds the parsers' fuzz targets natively (clang, libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) and runs them on the seed corpus in tests/fuzz/corpus.
#
#   ./scripts/fuzz.sh                          all three targets side by side until interrupted
#   ./scripts/fuzz.sh catalogue -max_total_time=600
#   ./scripts/fuzz.sh --runs 20000 settings    a bounded run: that many inputs, fixed seed, fails on
#                                              any finding (what ./scripts/test.sh runs)
#
# Targets: catalogue (the .mo parser), settings (the settings file parser), webaddress (OpenUrl's check).
# Extra arguments go to libFuzzer. New inputs that widen coverage go to the build tree's working corpus;
# a finding (crash, leak, timeout, memory blow-up) is written to tests/fuzz/corpus/<target>/ as
# finding-<hash>: commit it once fixed, it stays a regression input.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"

FUZZ="$BUILD/fuzz"
CORPUS="$ROOT/tests/fuzz/corpus"
declare -A SOURCES=(
  [catalogue]="tests/fuzz/CatalogueFuzzer.cpp hostlibs/libI18n/MoCatalog.cpp"
  [settings]="tests/fuzz/SettingsFileFuzzer.cpp hostlibs/libBasic/SettingsFile.cpp"
  [webaddress]="tests/fuzz/WebAddressFuzzer.cpp hostlibs/libBasic/WebAddress.cpp"
)
# Work and memory of a parse grow with its input: a slow or hungry input is a finding too.
LIMITS=(-timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 -max_len=65536)

runs=""
if [ "${1:-}" = "--runs" ]; then
  runs="$2"
  shift 2
fi
targets=()
while [ $# -gt 0 ] && [ -n "${SOURCES[$1]+x}" ]; do
  targets+=("$1")
  shift
done
[ ${#targets[@]} -eq 0 ] && targets=(catalogue settings webaddress)
extra=("$@")

build() {
  local target="$1" exe="$FUZZ/$1-fuzzer" sources=() newest
  for s in ${SOURCES[$target]}; do sources+=("$ROOT/$s"); done
  mkdir -p "$FUZZ"
  newest=$(ls -t "${sources[@]}" "$ROOT"/hostlibs/*.h "$ROOT"/hostlibs/*/*.h "$ROOT"/hostlibs/include/libTitle/host/*.h "$ROOT/scripts/fuzz.sh" | head -1)
  if [ ! -x "$exe" ] || [ "$newest" -nt "$exe" ]; then
    clang++ -std=c++17 -g -O1 -I"$ROOT" -I"$ROOT/include" -I"$ROOT/hostlibs/include" \
      -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
      "${sources[@]}" -o "$exe.tmp.$$"
    mv "$exe.tmp.$$" "$exe"
  fi
}

for t in "${targets[@]}"; do build "$t"; done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

if [ -n "$runs" ]; then
  # Bounded: a fresh scratch corpus in front of the seeds (libFuzzer adds to the first folder), findings
  # kept in the build tree, a fixed seed so that the same inputs run every time.
  status=0
  for t in "${targets[@]}"; do
    scratch="$FUZZ/bounded-$t"
    rm -rf "$scratch"
    mkdir -p "$scratch/corpus" "$scratch/findings"
    if ! "$FUZZ/$t-fuzzer" -runs="$runs" -seed=1 "${LIMITS[@]}" -artifact_prefix="$scratch/findings/" \
        "${extra[@]}" "$scratch/corpus" "$CORPUS/$t" >"$scratch/log" 2>&1; then
      echo "fuzz: $t found a problem (input in $scratch/findings/); log:" >&2
      tail -40 "$scratch/log" >&2
      status=1
    else
      echo "fuzz: $t: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$scratch/log" | tail -1)"
    fi
  done
  exit $status
fi

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$FUZZ/corpus-$t"
  "$FUZZ/$t-fuzzer" "${LIMITS[@]}" -artifact_prefix="$CORPUS/$t/finding-" "${extra[@]}" \
    "$FUZZ/corpus-$t" "$CORPUS/$t" &
  pids+=($!)
done
trap 'kill "${pids[@]}" 2>/dev/null || true' INT TERM
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
