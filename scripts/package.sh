#!/usr/bin/env bash
# Builds what the package ships, and nothing else (no tests, no benchmark, no reference host), and makes
# the two ZIPs a host team takes: build/packages/libTitle-<version>-win32.zip, the same files as
# `cmake --install` lays out (bin/, include/libTitle/, lib/, lib/cmake/libTitle/, share/doc/libTitle/), and
# build/packages/libTitle-<version>-win32-symbols.zip, the debug information of its DLLs (bin/*.debug).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
configure_and_build ShippedFiles
cpack --config "$BUILD/CPackConfig.cmake" -B "$BUILD/packages" >/dev/null
ls "$BUILD"/packages/libTitle-*-win32.zip "$BUILD"/packages/libTitle-*-win32-symbols.zip
