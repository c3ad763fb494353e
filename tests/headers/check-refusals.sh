#!/usr/bin/env bash
# check-refusals.sh CXX SOURCE_DIR HERE: compiles the two hosts of this folder under each setting of the
# table and expects what the table says: the C++ way's headers refuse a setting that changes the layout
# of std::map or std::wstring, naming the cause and the fix; the plain C way's header takes any.
set -uo pipefail
cxx="$1" source="$2" here="$3"
failures=0

# source | flags | expected: "ok" or a fragment of the error
cases=(
  "CxxWayHost.cpp||ok"
  "CxxWayHost.cpp|-D_GLIBCXX_ASSERTIONS|ok"
  "CxxWayHost.cpp|-D_GLIBCXX_DEBUG|_GLIBCXX_DEBUG changes the layout of std::map"
  "CxxWayHost.cpp|-D_GLIBCXX_DEBUG -D_GLIBCXX_DEBUG_PEDANTIC|_GLIBCXX_DEBUG changes the layout of std::map"
  "CxxWayHost.cpp|-D_GLIBCXX_USE_CXX11_ABI=0|_GLIBCXX_USE_CXX11_ABI=0 selects the old std::wstring"
  "CxxWayHost.cpp|-fpack-struct=2|std::map has another layout"
  "PlainCWayHost.cpp||ok"
  "PlainCWayHost.cpp|-D_GLIBCXX_DEBUG|ok"
  "PlainCWayHost.cpp|-D_GLIBCXX_USE_CXX11_ABI=0|ok"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file flags expected <<<"$entry"
  # shellcheck disable=SC2086
  output="$("$cxx" -std=c++17 -fsyntax-only -DUNICODE -D_UNICODE -I"$source" -I"$source/include" $flags "$here/$file" 2>&1)"
  status=$?
  if [ "$expected" = ok ]; then
    if [ $status -ne 0 ]; then echo "FAIL: $file with '$flags' should compile:"; echo "$output"; failures=$((failures + 1)); fi
  else
    if [ $status -eq 0 ]; then
      echo "FAIL: $file with '$flags' compiled; expected an error naming: $expected"; failures=$((failures + 1))
    elif ! grep -qF -- "$expected" <<<"$output"; then
      echo "FAIL: $file with '$flags' failed without the message '$expected':"; echo "$output"; failures=$((failures + 1))
    elif ! grep -q "Fix: \|plain C way" <<<"$output"; then
      echo "FAIL: $file with '$flags': the message names no fix:"; echo "$output"; failures=$((failures + 1))
    fi
  fi
done
[ $failures -eq 0 ] && echo "all ${#cases[@]} cases as expected"
exit $((failures > 0))
