#!/usr/bin/env bash
# check-architecture-choice.sh PREFIX OUT CMAKE GENERATOR MAKE TOOLCHAIN OTHER_TOOLCHAIN
# find_package(libTitle) as a host team's project meets it, with the installed package at PREFIX:
#  - a project of the package's architecture takes it, also when a package of the other architecture lies
#    first on the search path (it is passed over);
#  - a project of the other architecture stops at configure time with a message that names the package's
#    architecture, the project's and the package it needs.
set -uo pipefail
prefix="$1" out="$2" cmake="$3" generator="$4" make="$5" toolchain="$6" other_toolchain="$7"
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out/probe"

# The smallest project that asks for the package, in C as any host can be.
cat >"$out/probe/CMakeLists.txt" <<'EOF_CMAKE'
cmake_minimum_required(VERSION 3.25)
project(ArchitectureProbe LANGUAGES C)
find_package(libTitle 1.0 REQUIRED)
message(STATUS "libTitle_ARCH=${libTitle_ARCH} libTitle_MODULE=${libTitle_MODULE}")
EOF_CMAKE
arch="$(sed -n 's/^set(libTitle_ARCH "\(.*\)")$/\1/p' "$prefix/lib/cmake/libTitle/libTitleConfig.cmake")"
[ -n "$arch" ] || fail "the package configuration sets no libTitle_ARCH"
case "$arch" in
  win32) bits=32 other_bits=64 other=win64 ;;
  win64) bits=64 other_bits=32 other=win32 ;;
  *) fail "unknown architecture $arch" ;;
esac

# A package of the other architecture: this one's version file for the other pointer size, and a
# configuration that must never be read.
decoy="$out/decoy"
mkdir -p "$decoy/lib/cmake/libTitle"
sed "s/STREQUAL \"$((bits / 8))\")/STREQUAL \"$((other_bits / 8))\")/" "$prefix/lib/cmake/libTitle/libTitleConfigVersion.cmake" \
  >"$decoy/lib/cmake/libTitle/libTitleConfigVersion.cmake"
cmp -s "$decoy/lib/cmake/libTitle/libTitleConfigVersion.cmake" "$prefix/lib/cmake/libTitle/libTitleConfigVersion.cmake" &&
  fail "the version file names no pointer size to change"
echo 'message(FATAL_ERROR "the package of the other architecture was taken")' >"$decoy/lib/cmake/libTitle/libTitleConfig.cmake"

# The toolchains search packages under their root paths only: one more toolchain file puts both packages
# there, the decoy first.
cat >"$out/search-both.cmake" <<EOF_CMAKE
include("$toolchain")
list(PREPEND CMAKE_FIND_ROOT_PATH "$decoy" "$prefix")
EOF_CMAKE
"$cmake" -S "$out/probe" -B "$out/same" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make" \
  -DCMAKE_TOOLCHAIN_FILE="$out/search-both.cmake" >"$out/same.log" 2>&1 ||
  { cat "$out/same.log"; fail "a $bits-bit project did not take the $arch package beside a $other one"; }
grep -q "libTitle_ARCH=$arch libTitle_MODULE=$prefix/bin/libTitle.dll" "$out/same.log" ||
  { cat "$out/same.log"; fail "a $bits-bit project took another package than $prefix"; }

# A project of the other architecture with this package alone.
if "$cmake" -S "$out/probe" -B "$out/other" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make" \
     -DCMAKE_TOOLCHAIN_FILE="$other_toolchain" -DlibTitle_DIR="$prefix/lib/cmake/libTitle" >"$out/other.log" 2>&1; then
  cat "$out/other.log"
  fail "a $other_bits-bit project took the $arch package"
fi
message="$(tr -s ' \n' ' ' <"$out/other.log")"
for expected in "($arch, for $bits-bit processes; this project builds $other_bits-bit ones" \
                "use the libTitle-" "-$other package"; do
  grep -qF -- "$expected" <<<"$message" || { cat "$out/other.log"; fail "the refusal does not say \"$expected\""; }
done
echo "a $bits-bit project takes the $arch package, passing over a $other one; a $other_bits-bit project is told to take $other"
