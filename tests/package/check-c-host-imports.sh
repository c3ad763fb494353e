#!/usr/bin/env bash
# check-c-host-imports.sh OBJDUMP EXE: the C host's import table names no C++ runtime (libstdc++,
# libgcc_s); it does name the system's KERNEL32 and libI18n, so an unreadable table cannot pass.
set -uo pipefail
dlls="$("$1" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p')"
echo "$dlls"
echo "$dlls" | grep -qix 'kernel32.dll' || { echo "FAIL: no import table read"; exit 1; }
echo "$dlls" | grep -qix 'libI18n.dll' || { echo "FAIL: libI18n.dll not imported"; exit 1; }
if echo "$dlls" | grep -qi 'libstdc++\|libgcc_s'; then echo "FAIL: a C++ runtime is imported"; exit 1; fi
