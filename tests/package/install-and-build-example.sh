#!/usr/bin/env bash
# install-and-build-example.sh BUILD SOURCE OUT CMAKE CPACK GENERATOR MAKE CXX OBJDUMP
# What a host team does with the package, from an empty folder: install it, check that it holds exactly
# the files of installed-files.txt (runtime without debug sections, every public header compiling on its
# own), make the ZIP and check that it holds the same, then build examples/minimal-host against the
# installed package alone. MinimalHost.* runs the result.
set -euo pipefail
build="$1" source="$2" out="$3" cmake="$4" cpack="$5" generator="$6" make="$7" cxx="$8" objdump="$9"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="$out/prefix"
rm -rf "$out"
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$out/install.log"
(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$out/installed.txt"
LC_ALL=C sort "$here/installed-files.txt" >"$out/expected.txt"
diff -u "$out/expected.txt" "$out/installed.txt" || fail "the installed files differ from installed-files.txt"

for dll in "$prefix"/bin/*.dll; do
  if "$objdump" -h "$dll" | grep -q ' \.debug_'; then fail "$(basename "$dll") still has debug sections"; fi
done

# Each public header compiles on its own with the package's include folders only.
(cd "$prefix/include" && find . -name '*.h' -printf '%P\n') | while read -r header; do
  printf '#include "%s"\n' "$header" >"$out/header-check.cpp"
  "$cxx" -std=c++17 -fsyntax-only -DUNICODE -D_UNICODE -I"$prefix/include" -I"$prefix/include/libTitle/framework" \
    -x c++ "$out/header-check.cpp" || fail "$header does not compile on its own"
done

"$cpack" --config "$build/CPackConfig.cmake" -B "$out/zip" >"$out/cpack.log"
zip="$(ls "$out"/zip/libTitle-*-win32.zip)"
top="$(basename "$zip" .zip)"
"$cmake" -E tar tf "$zip" | grep -v '/$' | sed "s|^$top/||" | LC_ALL=C sort >"$out/zipped.txt"
diff -u "$out/installed.txt" "$out/zipped.txt" || fail "the ZIP differs from the installed files"

"$cmake" -S "$source/examples/minimal-host" -B "$out/example" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make" \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchain-i686-mingw.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DlibTitle_DIR="$prefix/lib/cmake/libTitle" >"$out/example-configure.log" || { cat "$out/example-configure.log"; fail "configure"; }
"$cmake" --build "$out/example" >"$out/example-build.log" || { cat "$out/example-build.log"; fail "build"; }
[ -f "$out/example/minimal-host.exe" ] || fail "no minimal-host.exe"
echo "package and example ok: $zip"
