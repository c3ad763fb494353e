#!/usr/bin/env bash
# check-guide-snippets.sh PREFIX CC...: every ```c block of the documents the package ships
# (PREFIX/share/doc/libTitle, its README and its guide) compiles as C99, strictly, with each C compiler
# given (a command with its options, as one argument) and the package's include folder alone. A block is compiled as a file of its own; one that is a
# run of statements rather than whole declarations is compiled as the body of a function, its #include
# lines first. No block at all fails too: the guide shows C hosts their code.
set -euo pipefail
prefix="$1"; shift
docs="$prefix/share/doc/libTitle"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

count=0
for doc in "$docs/README.md" "$docs/docs/integrating.md"; do
  [ -f "$doc" ] || fail "no $doc in the package"
  # One file per block: snippet-N.c, with the document's line of the fence in snippet-N.where.
  awk -v dir="$work" -v doc="$(basename "$doc")" -v start="$count" '
    /^```c[[:space:]]*$/ { inside = 1; n = start + ++found; file = dir "/snippet-" n ".c";
                          print doc ":" NR > (dir "/snippet-" n ".where"); printf "" > file; next }
    /^```/ && inside { inside = 0; close(file); next }
    inside { print >> file }
    END { print found + 0 > (dir "/found") }' "$doc"
  count=$((count + $(cat "$work/found")))
done
[ "$count" -gt 0 ] || fail "no \`\`\`c block in the package's README or guide"

for cc in "$@"; do
  read -ra compiler <<<"$cc" # a compiler and its own options, "clang --target=i686-w64-mingw32"
  for ((n = 1; n <= count; ++n)); do
    block="$work/snippet-$n.c"
    where="$(cat "$work/snippet-$n.where")"
    flags=(-std=c99 -pedantic -Wall -Wextra -Werror -Wno-unused-function -Wno-unused-parameter -fsyntax-only
           -DUNICODE -D_UNICODE -I"$prefix/include")
    "${compiler[@]}" "${flags[@]}" "$block" 2>"$work/errors-$n.txt" && continue
    { grep '^[[:space:]]*#' "$block" || true
      echo "void libtitle_guide_snippet(void) {"
      grep -v '^[[:space:]]*#' "$block" || true
      echo "}"; } >"$work/body-$n.c"
    "${compiler[@]}" "${flags[@]}" "$work/body-$n.c" 2>/dev/null && continue
    cat "$work/errors-$n.txt" >&2
    fail "the C block at $where does not compile as C99 with $cc"
  done
done
echo "$count C blocks compile as C99 with: $*"
