#!/usr/bin/env bash
# Builds everything and runs the reference host TitleHost.exe with libTitle.dll.
#   With a DISPLAY: opens the host's window for a person to use (extra arguments go to the host,
#   e.g. ./scripts/demo.sh --scale 1.5 --lang de).
#   Without one: plays the scripted tour under Xvfb at the scales 1.0, 1.5 and 2.0, in English and
#   German, writes the screenshots (PNG) to out/<scale>-<lang>/, one contact sheet of them all to
#   out/tour.png (scales and languages across, tour steps down) and prints the command trace.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"

# The tours themselves; demo.sh runs itself this way inside the Wine session of with-desktop.sh.
run_tours() {
  local status=0 scale lang dir
  local -a dirs=()
  cd "$ROOT"
  for scale in 1.0 1.5 2.0; do
    for lang in en de; do
      dir="out/$scale-$lang"
      echo "=== tour at scale $scale, language $lang: $dir/"
      mkdir -p "$dir"
      dirs+=("$dir")
      # Relative paths: Wine resolves them against this folder (drive Z:).
      if ! "$BUILD/wine-run.sh" "$BUILD/bin/TitleHost.exe" --tour --scale "$scale" --lang "$lang" --out "$dir" \
             --title "libTitle demo ($scale, $lang)" --trace "$dir/trace.txt"; then
        echo "=== tour at scale $scale, language $lang FAILED" >&2
        status=1
      fi
    done
  done
  if ! "$BUILD/wine-run.sh" "$BUILD/bin/ContactSheet.exe" out/tour.png "${dirs[@]}"; then
    echo "=== the contact sheet out/tour.png could not be made" >&2
    status=1
  fi
  return $status
}
if [ "${1:-}" = "--run-tours" ]; then
  run_tours
  exit $?
fi

"$ROOT/scripts/bootstrap.sh"
configure_and_build

HOST="$BUILD/bin/TitleHost.exe"
if [ -n "${DISPLAY:-}" ]; then
  exec "$ROOT/scripts/with-desktop.sh" "$BUILD" "$BUILD/wine-run.sh" "$HOST" "$@"
fi

OUT="$ROOT/out"
# Only this script's own folders: out/ also holds other tools' results.
rm -rf "$OUT"/{1.0,1.5,2.0}-{en,de} "$OUT/tour.png"
mkdir -p "$OUT"
# A virtual screen large enough for the 200 % window (1600 x 960) and its maximised state.
export LIBTITLE_SCREEN="${LIBTITLE_SCREEN:-2560x1600x24}"

status=0
LIBTITLE_BUILD="$BUILD" "$ROOT/scripts/with-desktop.sh" "$BUILD" "$ROOT/scripts/demo.sh" --run-tours || status=$?
echo
echo "Screenshots:"
find "$OUT"/{1.0,1.5,2.0}-{en,de} -name '*.png' | sort
echo "All of them on one sheet: $OUT/tour.png"
exit $status
