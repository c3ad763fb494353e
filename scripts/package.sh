#!/usr/bin/env bash
# Builds what the packages ship, and nothing else (no tests, no benchmark, no reference host), and makes
# the ZIPs a host team takes, two per architecture: build/packages/libTitle-<version>-win32.zip for 32-bit
# hosts, the same files as `cmake --install` lays out (bin/, include/libTitle/, lib/, lib/cmake/libTitle/,
# share/doc/libTitle/), with build/packages/libTitle-<version>-win32-symbols.zip, the debug information of
# its DLLs (bin/*.debug); and build-win64/packages/libTitle-<version>-win64.zip and -win64-symbols.zip, the
# same for 64-bit hosts. LIBTITLE_ARCHS=win32 (or win64) makes one architecture's only.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
read -r -a archs <<<"$ARCHS"
for arch in "${archs[@]}"; do
  tree="$(build_tree "$arch")"
  configure_and_build_arch "$arch" ShippedFiles
  cpack --config "$tree/CPackConfig.cmake" -B "$tree/packages" >/dev/null
  ls "$tree"/packages/libTitle-*-"$arch".zip "$tree"/packages/libTitle-*-"$arch"-symbols.zip
done
