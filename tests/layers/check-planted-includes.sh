#!/usr/bin/env bash
# check-planted-includes.sh CHECK TREE: builds a small tree at TREE with includes running down, one
# within a folder, two up (one of them found through the host libraries' include folder), one sideways
# and a file in a folder of no layer, and expects CHECK to fail naming exactly the last four.
set -uo pipefail
check="$1" tree="$2"
rm -rf "$tree"
mkdir -p "$tree/libTitle/link" "$tree/libTitle/services" "$tree/libTitle/checker" "$tree/libTitle/frame" "$tree/stray" \
         "$tree/hostlibs/ModuleView" "$tree/hostlibs/include/libTitle/host"
printf '#include "libTitle/services/Down.h"\n#include "Beside.h"\n' >"$tree/libTitle/link/Top.cpp"
printf '#pragma once\n' >"$tree/libTitle/link/Beside.h"
printf '#pragma once\n#include <windows.h>\n#include "libTitle/link/Top.h"\n' >"$tree/libTitle/services/Down.h"
printf '#pragma once\n' >"$tree/libTitle/link/Top.h"
printf '#include "libTitle/frame/Frame.h"\n' >"$tree/libTitle/checker/Checker.cpp"
printf '#pragma once\n' >"$tree/libTitle/frame/Frame.h"
printf '#pragma once\n' >"$tree/stray/Stray.h"
printf '#include "libTitle/host/Api.h"\n' >"$tree/hostlibs/ModuleView/Control.cpp"
printf '#pragma once\n#include "libTitle/services/Down.h"\n' >"$tree/hostlibs/include/libTitle/host/Api.h"

output="$("$check" "$tree")"
status=$?
failures=0
expect() {
  if ! grep -qF -- "$1" <<<"$output"; then echo "FAIL: expected a line with: $1"; failures=$((failures + 1)); fi
}
expect 'libTitle/services/Down.h:3: includes "libTitle/link/Top.h": libTitle/services -> libTitle/link runs up'
expect 'libTitle/checker/Checker.cpp:1: includes "libTitle/frame/Frame.h": libTitle/checker -> libTitle/frame runs sideways'
expect 'hostlibs/include/libTitle/host/Api.h:2: includes "libTitle/services/Down.h": hostlibs/include -> libTitle/services runs up'
expect 'not placed: stray/Stray.h'
if [ "$(grep -c -e ' runs ' -e '^not placed' <<<"$output")" -ne 4 ]; then
  echo "FAIL: expected exactly four findings"; failures=$((failures + 1))
fi
if [ $status -eq 0 ]; then echo "FAIL: the check passed a tree with includes against the layers"; failures=$((failures + 1)); fi
[ $failures -eq 0 ] || { echo "$output"; exit 1; }
echo "the check names the includes that run up, the one that runs sideways and the stray file"
