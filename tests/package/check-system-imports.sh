#!/usr/bin/env bash
# check-system-imports.sh PREFIX DOC OBJDUMP [--print]
# The system functions that the package's DLLs import decide the oldest Windows they run on. Reads the
# import tables of every DLL in PREFIX/bin (the installed package), leaves out the package's own DLLs, and
# compares them, row for row, with the table of DOC (docs/system-imports.md): a new import fails until it
# is documented with the Windows version that introduced it. The table's last column says which packages'
# DLLs import a function ("both", "32-bit" or "64-bit"); the rows of the installed package's architecture
# are compared. Then the oldest Windows the table allows (the newest "Since" in it) must be the minimum
# that README.md and the guide name. --print writes the rows of today's imports (with the documented
# "Since" where known), to update DOC.
set -euo pipefail
prefix="$1" doc="$2" objdump="$3" mode="${4:-check}"
docs="$(dirname "$doc")"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The Windows versions the table may name, oldest first.
versions=(XP Vista 7 8 8.1 10)
rank() { local i; for i in "${!versions[@]}"; do [ "${versions[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }

own=" module.view.dll libbasic.dll libi18n.dll libtitle.dll libtitlechecker.dll libstdc++-6.dll libgcc_s_dw2-1.dll libgcc_s_seh-1.dll libwinpthread-1.dll "
actual="$(mktemp)" documented="$(mktemp)"
trap 'rm -f "$actual" "$documented"' EXIT
for dll in "$prefix"/bin/*.dll; do
  "$objdump" -p "$dll" | awk -v importer="$(basename "$dll")" '
    /^The Export Tables/ { done = 1 }
    done { next }
    /DLL Name:/ { name = toupper($3); next }
    /^\tvma:/ { next }
    name != "" && /^\t[0-9a-f]+\t/ { print name "\t" $NF "\t" importer }'
done | while IFS=$'\t' read -r name function importer; do
  case "$own" in *" $(tr 'A-Z' 'a-z' <<<"$name") "*) continue ;; esac
  printf '%s\t%s\t%s\n' "$name" "$function" "$importer"
done | cut -f1-2 | sort -t$'\t' -k1,1 -k2,2 -u >"$actual"

# The package's architecture, from its module's file format.
if "$objdump" -f "$prefix/bin/libTitle.dll" | grep -q 'pei-x86-64'; then processes=64-bit; else processes=32-bit; fi

# Rows "| DLL | function | since | processes |" of the documented table, those of this package's processes.
awk -F'|' -v processes="$processes" '/^\| [A-Z0-9]+\.(DLL|dll) \|/ {
  for (i = 2; i <= 5; ++i) { gsub(/^ +| +$/, "", $i); gsub(/`/, "", $i) }
  if ($5 == "both" || $5 == processes) print $2 "\t" $3 "\t" $4 }' "$doc" |
  sort -t$'\t' -k1,1 -k2,2 >"$documented"

if [ "$mode" = "--print" ]; then
  while IFS=$'\t' read -r name function; do
    since="$(awk -F'\t' -v n="$name" -v f="$function" '$1 == n && $2 == f { print $3 }' "$documented")"
    printf '| %s | `%s` | %s | %s |\n' "$name" "$function" "${since:-?}" "$processes"
  done <"$actual"
  exit 0
fi

diff -u <(cut -f1-2 "$documented") "$actual" ||
  fail "the DLLs' system imports differ from $doc (+ imported, not documented; - documented, not imported): add or remove the rows, each new one with the first Windows version that has the function (rows for today's imports: $0 $prefix $doc $objdump --print)"

oldest=0
while IFS=$'\t' read -r name function since; do
  r="$(rank "$since")"
  [ "$r" -ge 0 ] || fail "$name $function: \"$since\" is none of ${versions[*]}"
  [ "$r" -gt "$oldest" ] && oldest="$r"
done <"$documented"
minimum="Windows ${versions[$oldest]}"
for file in "$docs/../README.md" "$docs/integrating.md"; do
  grep -q "Minimum Windows version: $minimum\b" "$file" ||
    fail "$(basename "$file") does not say \"Minimum Windows version: $minimum\" (the newest import needs $minimum)"
done
echo "system imports of the $processes package as documented; minimum $minimum"
