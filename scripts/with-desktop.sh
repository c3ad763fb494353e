#!/usr/bin/env bash
# with-desktop.sh BUILD COMMAND...: runs COMMAND with a Wine session of the build tree's prefix
# kept alive (one wineserver for every program started inside), on the current X display or,
# without one, on a private Xvfb display.
set -euo pipefail
build="$1"; shift

if [ -z "${DISPLAY:-}" ] && [ -z "${LIBTITLE_IN_XVFB:-}" ]; then
  export LIBTITLE_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 ${LIBTITLE_SCREEN:-1280x1024x24} -nolisten tcp" "$0" "$build" "$@"
fi

. "$build/wine-env.sh"
# A persistent server of the prefix's architecture ($WINESERVER, from wine-env.sh): otherwise the whole
# Wine session starts and stops with every program. Each build tree has a prefix and so a server of its
# own; the 32-bit and the 64-bit trees' sessions run side by side.
# A tree configured before the trees had an architecture is a 32-bit one.
WINESERVER="${WINESERVER:-/usr/lib/wine/wineserver32}"
"$WINESERVER" -p
# The session's system processes must not inherit our output, or readers wait for them.
"$build/wine-run.sh" wineboot >/dev/null 2>&1 </dev/null || true
status=0
"$@" || status=$?
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true
exit $status
