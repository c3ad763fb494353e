#!/usr/bin/env bash
# third-party-notices.sh OUT VERSION SHIPPED=SOURCE... [-- LINKED=SOURCE...]
# Writes the THIRD-PARTY-NOTICES of the package: one entry per shipped file that we did not build
# (SHIPPED is its path in the package, SOURCE the file it was copied from), then the parts of the
# toolchain's libraries that are linked into our own binaries, and the licence texts. The distribution
# package of every SOURCE, its version and its source package are asked from dpkg at build time, so the
# file names exactly what was shipped and where its sources come from. A file without a known licence
# stops the build: a shipped file is never left without its notice.
set -euo pipefail
out="$1" version="$2"; shift 2

fail() { echo "third-party-notices: $*" >&2; exit 1; }

# What a file is and under which licence it comes, by its name; the licence texts are in the package's
# copyright file (below), the GPL's in the distribution's common licences.
describe() {
  case "$1" in
    libstdc++-6.dll*) what="the GNU C++ standard library (libstdc++), the shared C++ runtime"
                      licence="GPL-3.0-or-later WITH GCC-exception-3.1"; texts="GPL-3" ;;
    libgcc_s_dw2-1.dll*) what="the GCC runtime library (libgcc, DWARF-2 unwinding), the shared C runtime helpers"
                         licence="GPL-3.0-or-later WITH GCC-exception-3.1"; texts="GPL-3" ;;
    libgcc_s_seh-1.dll*) what="the GCC runtime library (libgcc, SEH unwinding of 64-bit Windows), the shared C runtime helpers"
                         licence="GPL-3.0-or-later WITH GCC-exception-3.1"; texts="GPL-3" ;;
    libwinpthread-1.dll*) what="the mingw-w64 POSIX threads library (winpthreads)"
                          licence="MIT and BSD-3-Clause (mingw-w64-libraries/winpthreads), ZPL-2.1 (mingw-w64)"; texts="" ;;
    libgcc.a|libgcc_eh.a|crtbegin.o|crtend.o) what="GCC's support routines, linked into every binary we build"
                          licence="GPL-3.0-or-later WITH GCC-exception-3.1"; texts="GPL-3" ;;
    libmingw32.a|libmingwex.a|libmsvcrt.a|libmoldname.a|crt2.o|dllcrt2.o)
      what="the mingw-w64 C runtime start-up and support code, linked into every binary we build"
      licence="ZPL-2.1, public domain and the other terms of the copyright file"; texts="" ;;
    *) fail "no licence known for $1: add it here before shipping it" ;;
  esac
}

packages=()
entry() {
  local shipped="$1" source="$2" heading="$3"
  [ -e "$source" ] || fail "$source does not exist"
  local real package binver srcpkg srcver
  real="$(readlink -f "$source")"
  package="$(dpkg -S "$real" 2>/dev/null | head -n1 | cut -d: -f1)" || true
  [ -n "$package" ] || package="$(dpkg -S "$source" 2>/dev/null | head -n1 | cut -d: -f1)" || true
  [ -n "$package" ] || fail "$source belongs to no installed distribution package"
  binver="$(dpkg-query -W -f='${Version}' "$package")"
  srcpkg="$(dpkg-query -W -f='${source:Package}' "$package")"
  srcver="$(dpkg-query -W -f='${source:Version}' "$package")"
  describe "$(basename "$shipped")"
  {
    echo "$heading $shipped"
    echo "  What: $what"
    case "$shipped" in *.debug) echo "  Copied from: the debug sections of $source" ;; *) echo "  Copied from: $source" ;; esac
    echo "  Distribution package: $package $binver ($distribution)"
    echo "  Source package: $srcpkg $srcver (the exact sources: apt-get source $srcpkg=$srcver)"
    echo "  Licence: $licence"
    echo "  Licence texts: the copyright file of $package below${texts:+, and $texts}"
    echo
  } >>"$out.tmp"
  case " ${packages[*]-} " in *" $package "*) ;; *) packages+=("$package") ;; esac
  case "$texts" in GPL-3) needs_gpl3=1 ;; esac
}

distribution="$(. /etc/os-release && echo "${PRETTY_NAME:-$ID}")"
needs_gpl3=0
cat >"$out.tmp" <<EOF
Third-party notices of libTitle $version
=========================================

libTitle itself is under the MIT licence (LICENSE, "Copyright (C) 2026 the libTitle authors"); the files we
build carry that line as LegalCopyright in their VERSIONINFO. Every other file in the package and in the
symbols package is listed here with where it comes from and its licence, as recorded when the package was
built. The .debug files of the symbols package hold the debug sections of the file of the same name.

Files shipped as they come from the toolchain
---------------------------------------------

EOF
linked=0
for file_source in "$@"; do
  if [ "$file_source" = "--" ]; then
    linked=1
    cat >>"$out.tmp" <<EOF
Parts of the toolchain's libraries linked into our binaries
-----------------------------------------------------------

The GCC Runtime Library Exception lets these parts be linked into binaries under any licence; the mingw-w64
terms ask that their notice comes with the binaries, which this file does.

EOF
    continue
  fi
  if [ $linked -eq 0 ]; then entry "${file_source%%=*}" "${file_source#*=}" "File:"; else entry "${file_source%%=*}" "${file_source#*=}" "Linked:"; fi
done

{
  echo "Licence texts"
  echo "-------------"
  echo
  for package in "${packages[@]}"; do
    copyright="/usr/share/doc/$package/copyright"
    [ -f "$copyright" ] || fail "$package has no copyright file"
    echo "==== The copyright file of $package (with its licence texts and exceptions) ===="
    echo
    cat "$copyright"
    echo
  done
  if [ $needs_gpl3 -eq 1 ]; then
    echo "==== GPL-3: the GNU General Public License, version 3 ===="
    echo
    cat /usr/share/common-licenses/GPL-3
  fi
} >>"$out.tmp"
mv "$out.tmp" "$out"
