#!/usr/bin/env bash
# Builds and runs the benchmark under Wine, in two ways: across all CPUs, as users run it (its ratios in
# out/bench-all-cpus.json), then on one CPU, where the figures hold still and the targets are checked (the
# table, out/bench.json and the chart out/bench.png, with the all-CPU ratios beside).
# Extra arguments go to TitleBench.exe in both runs (e.g. --soak-scale 0.1 for a quick look).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
configure_and_build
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

echo "bench: across all CPUs (what users pay)"
"$ROOT/scripts/with-desktop.sh" "$BUILD" "$BUILD/wine-run.sh" "$BUILD/bin/TitleBench.exe" \
  --json bench-all-cpus.json --chart bench-all-cpus.png --save-ratios bench-all-cpus.txt "$@"

# The whole Wine session (the benchmark, wineserver, the X server) on one CPU: every paint is a chain of
# hand-overs between these processes, and waking another CPU for each costs a virtual machine anywhere from
# nothing to three times the paint itself, differently from process to process. On one CPU the figures hold still.
cpu=$(free_cpu)
echo "bench: on CPU $cpu alone (the figures the targets are checked on)"
exec taskset -c "$cpu" "$ROOT/scripts/with-desktop.sh" "$BUILD" "$BUILD/wine-run.sh" "$BUILD/bin/TitleBench.exe" \
  --json bench.json --beside bench-all-cpus.txt "$@"
