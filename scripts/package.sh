#!/usr/bin/env bash
# Builds and makes the package a host team takes: build/packages/libTitle-<version>-win32.zip, the
# same files as `cmake --install` lays out (bin/, include/libTitle/, lib/, lib/cmake/libTitle/).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
configure_and_build
cpack --config "$BUILD/CPackConfig.cmake" -B "$BUILD/packages" >/dev/null
ls "$BUILD"/packages/libTitle-*-win32.zip
