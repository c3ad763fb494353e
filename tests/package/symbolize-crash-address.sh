#!/usr/bin/env bash
# symbolize-crash-address.sh OUT CMAKE OBJDUMP ADDR2LINE
# The guide's "When it crashes", done as a host team would: unpack the package and its symbols into one
# folder, take a crash address inside RegisterModule of the shipped libTitle.dll (its export's offset
# plus a few bytes, as a crash report gives "libTitle.dll+offset"), and turn it into the function and the
# source file with addr2line. Without the symbols the same address must name nothing: the names come
# from the symbols ZIP, not from the shipped DLL.
set -euo pipefail
out="$(cd "$1" && pwd)" cmake="$2" objdump="$3" addr2line="$4"
fail() { echo "FAIL: $*" >&2; exit 1; }

unpacked="$out/crash"
rm -rf "$unpacked"
mkdir -p "$unpacked"
# The package of the build tree's architecture: libTitle-<version>-win32 or -win64.
(cd "$unpacked" && "$cmake" -E tar xf "$(ls "$out"/zip/libTitle-*-win[0-9][0-9].zip)" &&
                   "$cmake" -E tar xf "$(ls "$out"/zip/libTitle-*-win[0-9][0-9]-symbols.zip)")
dll="$(ls "$unpacked"/libTitle-*-win[0-9][0-9]/bin/libTitle.dll)"
[ -f "$dll.debug" ] || fail "the symbols ZIP did not put libTitle.dll.debug beside libTitle.dll"

headers="$("$objdump" -p "$dll")"
base="$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")"
# The export's index in the name table, then its offset (RVA) in the address table.
index="$(awk '/^\[Ordinal\/Name Pointer\] Table/ { t = 1; next } t && $NF == "RegisterModule" { gsub(/[][]/, "", $1); print $1 + 0; exit }' <<<"$headers")"
rva="$(awk -v i="$index" '/^Export Address Table --/ { t = 1; next } t && /Export RVA/ { gsub(/[][]/, " "); if ($1 + 0 == i) { print $(NF - 2); exit } }' <<<"$headers")"
[ -n "$base" ] && [ -n "$index" ] && [ -n "$rva" ] || fail "no RegisterModule export in $(basename "$dll"): $headers"
address="$(printf '0x%x' $((0x$base + 0x$rva + 5)))"
echo "crash address libTitle.dll+0x$(printf '%x' $((0x$rva + 5))) = $address (ImageBase 0x$base)"

answer="$("$addr2line" -f -C -e "$dll" "$address")"
echo "$answer"
function="$(sed -n 1p <<<"$answer")" location="$(sed -n 2p <<<"$answer")"
[ "$function" = "RegisterModule" ] || fail "the address names \"$function\", not RegisterModule"
[[ "$location" =~ libTitle/link/RegisterModule\.cpp:[0-9]+ ]] || fail "the address lies in \"$location\", not RegisterModule.cpp"

mv "$dll.debug" "$unpacked/aside.debug"
without="$("$addr2line" -f -e "$dll" "$address" | head -n1)"
[ "$without" = "??" ] || fail "without its symbols the shipped DLL still names \"$without\": it was not stripped"
echo "crash address turned into RegisterModule in RegisterModule.cpp"
