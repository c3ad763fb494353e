#!/usr/bin/env bash
# Builds and runs the benchmark under Wine; prints the table and writes out/bench.json.
# Extra arguments go to TitleBench.exe (e.g. --soak-scale 0.1 for a quick look).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
configure_and_build
mkdir -p "$ROOT/out"
unset DISPLAY
# A screen wide enough for the 3840-pixel bar.
export LIBTITLE_SCREEN=3840x1200x24
# The whole Wine session (the benchmark, wineserver, the X server) on one CPU: every paint is a chain of
# hand-overs between these processes, and waking another CPU for each costs a virtual machine anywhere from
# nothing to three times the paint itself, differently from process to process. On one CPU the figures hold still.
cpu=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -n 1 | sed 's/.*-//')
cd "$ROOT/out"
exec taskset -c "$cpu" "$ROOT/scripts/with-desktop.sh" "$BUILD" "$BUILD/wine-run.sh" "$BUILD/bin/TitleBench.exe" --json bench.json "$@"
