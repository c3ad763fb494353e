#!/usr/bin/env bash
# Builds and runs the benchmark under Wine for the 32-bit and the 64-bit bar. Each runs on one CPU, the least
# busy one, where the figures hold still and the targets are checked: the table, out/bench.json and
# out/bench.png (32-bit), out/bench-win64.json and out/bench-win64.png (64-bit); then every ratio of both side
# by side against the same targets. Before that the 32-bit bar runs across all CPUs, as users run it
# (out/bench-all-cpus.json), and its ratios show beside the one-CPU ones in the table, the JSON and the chart;
# LIBTITLE_BENCH_ALL_CPUS=0 leaves that run out. Extra arguments go to TitleBench.exe (e.g. --soak-scale 0.1
# for a quick look); LIBTITLE_ARCHS=win32 (or win64) runs one architecture.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
read -r -a archs <<<"$ARCHS"
for arch in "${archs[@]}"; do
  configure_and_build_arch "$arch"
done
mkdir -p "$ROOT/out"
unset DISPLAY
# A screen wide enough for the 3840-pixel bar.
export LIBTITLE_SCREEN=3840x1200x24
cd "$ROOT/out"

# The least busy of the CPUs this script may use, over one second: another run, a build or a test suite
# on the machine is then least likely to share the benchmark's CPU.
free_cpu() {
  local allowed before after
  allowed=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' |
            awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }')
  before=$(grep '^cpu[0-9]' /proc/stat)
  sleep 1
  after=$(grep '^cpu[0-9]' /proc/stat)
  paste <(echo "$before") <(echo "$after") | awk -v allowed="$(echo $allowed)" '
    BEGIN { n = split(allowed, list, " "); for (i = 1; i <= n; i++) ok[list[i]] = 1 }
    { cpu = substr($1, 4); if (!(cpu in ok)) next
      idle = ($(5 + 11) + $(6 + 11)) - ($5 + $6)   # idle and iowait, after minus before
      if (best == "" || idle > bestIdle) { best = cpu; bestIdle = idle } }
    END { print best }'
}

beside=()
if [ "${LIBTITLE_BENCH_ALL_CPUS:-1}" != 0 ]; then
  echo "=== benchmark of the win32 bar across all CPUs (what users pay)"
  rm -f bench-all-cpus.txt
  "$ROOT/scripts/with-desktop.sh" "$BUILD" "$BUILD/wine-run.sh" "$BUILD/bin/TitleBench.exe" \
    --json bench-all-cpus.json --chart bench-all-cpus.png --save-ratios bench-all-cpus.txt "$@" || true
  [ -f bench-all-cpus.txt ] && beside=(--beside bench-all-cpus.txt)
fi

# The whole Wine session (the benchmark, wineserver, the X server) on one CPU: every paint is a chain of
# hand-overs between these processes, and waking another CPU for each costs a virtual machine anywhere from
# nothing to three times the paint itself, differently from process to process. On one CPU the figures hold still.
# Both architectures on the same CPU, one after the other, so that their figures compare.
cpu=$(free_cpu)
status=0
compared=()
for arch in "${archs[@]}"; do
  tree="$(build_tree "$arch")"
  name=bench
  extra=("${beside[@]}")
  if [ "$arch" != win32 ]; then
    name="bench-$arch"
    extra=()
  fi
  echo "=== benchmark of the $arch bar ($tree) on CPU $cpu alone"
  rm -f "$name.json"
  arch_status=0
  taskset -c "$cpu" "$ROOT/scripts/with-desktop.sh" "$tree" "$tree/wine-run.sh" "$tree/bin/TitleBench.exe" \
    --json "$name.json" --chart "$name.png" "${extra[@]}" "$@" || arch_status=$?
  [ $arch_status -eq 0 ] || status=$arch_status
  [ -f "$name.json" ] && compared+=("$arch=$ROOT/out/$name.json")
done
if [ ${#compared[@]} -gt 1 ]; then
  echo
  echo "=== the ratios of both architectures (medians of the runs)"
  perl "$ROOT/scripts/bench-compare.pl" "${compared[@]}"
fi
exit $status
