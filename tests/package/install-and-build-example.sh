#!/usr/bin/env bash
# install-and-build-example.sh BUILD SOURCE OUT CMAKE CPACK GENERATOR MAKE CXX OBJDUMP CC TOOLCHAIN ARCH
# What a host team does with the package, from an empty folder: install it, check that it holds exactly
# the files of installed-files.txt and symbols-files.txt (binaries without debug sections, each naming
# its debug file, every public header compiling on its own), make the two ZIPs and check that they hold
# the same, then build examples/minimal-host and, with the C compiler only, examples/c-host against the
# installed package alone. MinimalHost.* runs
# the result, Package.* and PackageContents.* look into the ZIPs.
set -euo pipefail
build="$1" source="$2" out="$3" cmake="$4" cpack="$5" generator="$6" make="$7" cxx="$8" objdump="$9" cc="${10}"
toolchain="${11}" arch="${12}"
objcopy="${objdump%objdump}objcopy"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="$out/prefix"
rm -rf "$out"
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$out/install.log"
(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$out/installed.txt"
# The lists name the 32-bit package; the 64-bit one has the same files but the runtime's unwinder, which
# has another name there.
runtime_names() {
  if [ "$arch" = win64 ]; then sed 's/libgcc_s_dw2-1\.dll/libgcc_s_seh-1.dll/' "$1"; else cat "$1"; fi
}
runtime_names "$here/installed-files.txt" | LC_ALL=C sort >"$out/expected-main.txt"
runtime_names "$here/symbols-files.txt" | LC_ALL=C sort >"$out/expected-symbols.txt"
LC_ALL=C sort -u "$out/expected-main.txt" "$out/expected-symbols.txt" >"$out/expected.txt"
# The two ZIPs unpack into one folder: no file of one is in the other, so nothing asks to be replaced.
shared="$(LC_ALL=C comm -12 "$out/expected-main.txt" "$out/expected-symbols.txt")"
[ -z "$shared" ] || fail "the package and the symbols share files: $shared"
[ "$(grep -cv '\.debug$' "$out/expected-symbols.txt")" -eq 1 ] ||
  fail "the symbols hold the debug files and their one licence note, nothing else"
diff -u "$out/expected.txt" "$out/installed.txt" ||
  fail "the installed files differ from installed-files.txt and symbols-files.txt"

for binary in "$prefix"/bin/*.dll "$prefix"/bin/*.exe; do
  [ -e "$binary" ] || continue
  name="$(basename "$binary")"
  if "$objdump" -h "$binary" | grep -q ' \.debug_'; then fail "$name still has debug sections"; fi
  # .gnu_debuglink: the debug file's name, NUL-terminated and padded, then its CRC.
  rm -f "$out/debuglink.bin"
  "$objcopy" --dump-section .gnu_debuglink="$out/debuglink.bin" "$binary" "$out/debuglink.tmp" 2>/dev/null || true
  link="$( [ -f "$out/debuglink.bin" ] && tr '\0' '\n' <"$out/debuglink.bin" | head -n1 || true)"
  [ -n "$link" ] || fail "$name has no .gnu_debuglink"
  [ -f "$prefix/bin/$name.debug" ] || fail "$name: no $name.debug in the symbols"
  [ "$link" = "$name.debug" ] || fail "$name links \"$link\", not $name.debug"
done

# Each public header compiles on its own with the package's include folders only.
(cd "$prefix/include" && find . -name '*.h' -printf '%P\n') | while read -r header; do
  printf '#include "%s"\n' "$header" >"$out/header-check.cpp"
  "$cxx" -std=c++17 -fsyntax-only -DUNICODE -D_UNICODE -I"$prefix/include" -I"$prefix/include/libTitle/framework" \
    -x c++ "$out/header-check.cpp" || fail "$header does not compile on its own"
done

# The plain C way's headers compile as C99 and C11, strictly, and as C++ on their own.
for header in libTitle/libTitle.h libTitle/host/I18n.h libTitle/host/Basic.h libTitle/checker/LibTitleChecker.h; do
  printf '#include "%s"\n' "$header" >"$out/header-check.c"
  for std in c99 c11; do
    "$cc" -std=$std -pedantic -Wall -Wextra -Werror -fsyntax-only -DUNICODE -D_UNICODE -I"$prefix/include" \
      "$out/header-check.c" || fail "$header does not compile as $std"
  done
done

# The frame helper is plain C: its header compiles as C, and a C program links it with gcc alone (no C++
# runtime), calling each function.
cat >"$out/frame-from-c.c" <<'EOF_C'
#include "libTitle/frame/TitleFrame.h"
int main(void)
{
    RECT proposed = {-8, -8, 1288, 992}, work = {0, 0, 1280, 984}, client;
    HWND window = CreateWindowExW(0, L"STATIC", L"", LIBTITLE_FRAME_STYLE, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    int ok = LibTitleFrame_BarHeight(1.5f) == 60 && LibTitleFrame_ResizeBorder(2.0f) == 12 &&
             LibTitleFrame_HitTest(0, 0, 100, 100, 1.0f, FALSE) == HTTOPLEFT &&
             LibTitleFrame_MaximizedClient(&proposed, &work, &client) && LibTitleFrame_Attach(window, 1.0f) &&
             LibTitleFrame_SetScale(window, 2.0f) && LibTitleFrame_Scale(window) == 2.0f && !LibTitleFrame_AttachBar(window);
    return ok ? 0 : 1;
}
EOF_C
"$cc" -std=c99 -Wall -Werror -I"$prefix/include" "$out/frame-from-c.c" -L"$prefix/lib" -l:libTitleFrame.a -lcomctl32 -luser32 \
  -o "$out/frame-from-c.exe" || fail "a C program does not build with libTitleFrame.a"

"$cpack" --config "$build/CPackConfig.cmake" -B "$out/zip" >"$out/cpack.log"
zip="$(ls "$out"/zip/libTitle-*-"$arch".zip)"
symbols="$(ls "$out"/zip/libTitle-*-"$arch"-symbols.zip)"
top="$(basename "$zip" .zip)"
# Both ZIPs unpack into the same folder, the debug files beside their DLLs.
for kind in main symbols; do
  archive="$zip"; [ $kind = symbols ] && archive="$symbols"
  "$cmake" -E tar tf "$archive" | grep -v '/$' | sed "s|^$top/||" | LC_ALL=C sort >"$out/zipped-$kind.txt"
  diff -u "$out/expected-$kind.txt" "$out/zipped-$kind.txt" || fail "$(basename "$archive") differs from the installed files"
done

"$cmake" -S "$source/examples/minimal-host" -B "$out/example" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DlibTitle_DIR="$prefix/lib/cmake/libTitle" >"$out/example-configure.log" || { cat "$out/example-configure.log"; fail "configure"; }
"$cmake" --build "$out/example" >"$out/example-build.log" || { cat "$out/example-build.log"; fail "build"; }
[ -f "$out/example/minimal-host.exe" ] || fail "no minimal-host.exe"

# The C host: a project of the C language alone, so no C++ compiler is even configured.
"$cmake" -S "$source/examples/c-host" -B "$out/c-host" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DlibTitle_DIR="$prefix/lib/cmake/libTitle" >"$out/c-host-configure.log" 2>&1 || { cat "$out/c-host-configure.log"; fail "configure the C host"; }
if grep -q "CMake Warning" "$out/c-host-configure.log"; then cat "$out/c-host-configure.log"; fail "the C host's configure warns"; fi
"$cmake" --build "$out/c-host" -- -v >"$out/c-host-build.log" 2>&1 || { cat "$out/c-host-build.log"; fail "build the C host"; }
grep -q -- "-gcc-posix.* -c .*main\.c" "$out/c-host-build.log" || { cat "$out/c-host-build.log"; fail "main.c not compiled by the C compiler"; }
[ -f "$out/c-host/c-host.exe" ] || fail "no c-host.exe"

# The C host again, from the package's own copy of the example, by clang with the guide's recipe (the C
# compiler's target, and its libgcc folder on the link path), with the protocol checker switched on.
target="$("$cc" -dumpmachine)"
libgcc_dir="$(dirname "$("$cc" -print-libgcc-file-name)")"
"$cmake" -S "$prefix/share/doc/libTitle/examples/c-host" -B "$out/c-host-clang" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make" \
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=clang -DCMAKE_C_COMPILER_TARGET="$target" \
  -DCMAKE_EXE_LINKER_FLAGS="-L$libgcc_dir" -DCMAKE_BUILD_TYPE=Release -DCHOST_CHECKER=ON \
  -DlibTitle_DIR="$prefix/lib/cmake/libTitle" >"$out/c-host-clang-configure.log" 2>&1 ||
  { cat "$out/c-host-clang-configure.log"; fail "configure the C host with clang"; }
"$cmake" --build "$out/c-host-clang" -- -v >"$out/c-host-clang-build.log" 2>&1 ||
  { cat "$out/c-host-clang-build.log"; fail "build the C host with clang"; }
grep -q -- "clang --target=$target .* -c .*main\.c" "$out/c-host-clang-build.log" ||
  { cat "$out/c-host-clang-build.log"; fail "main.c not compiled by clang"; }
[ -f "$out/c-host-clang/c-host.exe" ] && [ -f "$out/c-host-clang/libTitleChecker.dll" ] ||
  fail "no clang-built c-host.exe with the checker beside it"
echo "package and example ok: $zip"
