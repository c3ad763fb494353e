#!/bin/sh
# stdcall-arg-bytes.sh NM OUT LIBRARY...: one C++ table row {"Function", bytes} for each stdcall function
# that the import libraries name, from their symbols' decoration (__imp__Function@bytes).
set -eu
nm="$1"
out="$2"
shift 2
"$nm" -g "$@" | sed -n 's/^.* I __imp__\([A-Za-z0-9_]*\)@\([0-9][0-9]*\)$/{"\1", \2},/p' | sort -u >"$out.tmp"
mv "$out.tmp" "$out"
