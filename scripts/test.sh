#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine; non-zero on failure.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
configure_and_build
# Tests always get a private display: they must not draw on, or take input from, a person's desktop.
unset DISPLAY
exec "$ROOT/scripts/with-desktop.sh" "$BUILD" \
  ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j"$(nproc)" "$@"
