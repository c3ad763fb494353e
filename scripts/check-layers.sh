#!/usr/bin/env bash
# check-layers.sh [ROOT]: every #include "..." of the sources under ROOT (default: this checkout) runs
# from a folder down to a lower one, or stays in its own folder. Prints each include that runs up or
# sideways and each source file in a folder the table does not place; non-zero when there is any.
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

# Where an include is looked for, after the including file's own folder (the build's include folders).
include_dirs=("" "include/" "hostlibs/include/")

# The folders from the top down; the folders of one line are siblings and include nothing of each other.
# A file belongs to the longest folder of the table its path begins with.
layers=(
  "bench"
  "tests"
  "examples"
  "titlehost"
  "imaging"
  "libTitle/link"
  "libTitle/titlebar"
  "libTitle/rightwindow"
  "libTitle/services"
  "libTitle/geometry"
  "libTitle/checker libTitle/frame"
  "hostlibs/ModuleView hostlibs/libBasic hostlibs/libI18n"
  "hostlibs"
  "hostlibs/include"
  "libTitle/module"
  "libTitle"
  "winframe"
  "include"
)

declare -A rank
level=0
for line in "${layers[@]}"; do
  for folder in $line; do rank[$folder]=$level; done
  level=$((level + 1))
done

# The folder of the table that `path` (relative to root) lies in; empty when none.
folder_of() {
  local dir="${1%/*}" best=""
  [ "$dir" = "$1" ] && dir=""
  while [ -n "$dir" ]; do
    if [ -n "${rank[$dir]+set}" ]; then best="$dir"; break; fi
    [ "${dir%/*}" = "$dir" ] && break
    dir="${dir%/*}"
  done
  printf '%s' "$best"
}

failures=0
while IFS= read -r -d '' file; do
  rel="${file#"$root"/}"
  from="$(folder_of "$rel")"
  if [ -z "$from" ]; then
    echo "not placed: $rel (its folder is in no line of the table in scripts/check-layers.sh)"
    failures=$((failures + 1))
    continue
  fi
  while IFS=: read -r number target; do
    # An include beside the including file stays in its folder.
    [ -e "${file%/*}/$target" ] && continue
    found="$target"
    for dir in "${include_dirs[@]}"; do
      if [ -e "$root/$dir$target" ]; then found="$dir$target"; break; fi
    done
    to="$(folder_of "$found")"
    [ -z "$to" ] && continue # not the project's (a system or generated header outside the table)
    [ "$to" = "$from" ] && continue
    if [ "${rank[$to]}" -le "${rank[$from]}" ]; then
      if [ "${rank[$to]}" -eq "${rank[$from]}" ]; then way="sideways"; else way="up"; fi
      echo "$rel:$number: includes \"$target\": $from -> $to runs $way"
      failures=$((failures + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed 's/^\([0-9]*\):.*include[[:space:]]*"\([^"]*\)".*/\1:\2/')
done < <(find "$root" \( -name .git -o -name 'build*' -o -name corpus \) -prune -o \
              -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' -o -name '*.inl' \) -print0)

if [ "$failures" -ne 0 ]; then
  echo "$failures include(s) or file(s) against the layers"
  exit 1
fi
echo "every include runs down the layers"
