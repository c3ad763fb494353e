#!/usr/bin/env bash
# Builds and runs the benchmark under Wine for the 32-bit and the 64-bit bar, one after the other; prints each
# table and writes out/bench.json and out/bench.png (32-bit), out/bench-win64.json and out/bench-win64.png
# (64-bit), then every ratio of both side by side against the same targets. Extra arguments go to
# TitleBench.exe (e.g. --soak-scale 0.1 for a quick look); LIBTITLE_ARCHS=win32 (or win64) runs one.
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
# The whole Wine session (the benchmark, wineserver, the X server) on one CPU: every paint is a chain of
# hand-overs between these processes, and waking another CPU for each costs a virtual machine anywhere from
# nothing to three times the paint itself, differently from process to process. On one CPU the figures hold still.
# Both architectures on the same CPU, one after the other, so that their figures compare.
cpu=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -n 1 | sed 's/.*-//')
cd "$ROOT/out"
status=0
compared=()
for arch in "${archs[@]}"; do
  tree="$(build_tree "$arch")"
  name=bench
  [ "$arch" = win32 ] || name="bench-$arch"
  echo "=== benchmark of the $arch bar ($tree)"
  rm -f "$name.json"
  arch_status=0
  taskset -c "$cpu" "$ROOT/scripts/with-desktop.sh" "$tree" "$tree/wine-run.sh" "$tree/bin/TitleBench.exe" \
    --json "$name.json" --chart "$name.png" "$@" || arch_status=$?
  [ $arch_status -eq 0 ] || status=$arch_status
  [ -f "$name.json" ] && compared+=("$arch=$ROOT/out/$name.json")
done
if [ ${#compared[@]} -gt 1 ]; then
  echo
  echo "=== the ratios of both architectures (medians of the runs)"
  perl "$ROOT/scripts/bench-compare.pl" "${compared[@]}"
fi
exit $status
