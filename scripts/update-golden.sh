#!/usr/bin/env bash
# Regenerates the golden reference images of the title bar on purpose (tests/golden/reference/*.png).
# Look at the new images and the diff before committing them.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/bootstrap.sh"
configure_and_build
unset DISPLAY
export LIBTITLE_GOLDEN_UPDATE=1
"$ROOT/scripts/with-desktop.sh" "$BUILD" ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -R 'GoldenImageTest\.|GoldenSceneTest\.|CHostLook\.'
git -C "$ROOT" status --short tests/golden/reference
