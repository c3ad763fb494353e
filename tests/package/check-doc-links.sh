#!/usr/bin/env bash
# check-doc-links.sh DOCDIR: every link of the Markdown documents under DOCDIR (the package's
# share/doc/libTitle) that is not a web address leads to a file or folder of the package, and every
# #anchor to a heading of its document (the heading's GitHub name: lower case, punctuation dropped,
# blanks as hyphens) or to an HTML anchor of its own. Links inside code are not links. No link at all fails too.
set -euo pipefail
docs="$1"
LC_ALL=C.UTF-8; export LC_ALL
fail() { echo "FAIL: $*" >&2; exit 1; }

# The anchors of a document, one per line: its headings' names, and the ids of its own HTML anchors
# (<a id="..."></a> or <a name="...">), which GitHub keeps as they are.
anchors() {
  awk '/^```/ { code = !code; next } !code && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    tr '[:upper:]' '[:lower:]' | sed -E 's/`//g; s/[^[:alnum:] _-]//g; s/ /-/g'
  awk '/^```/ { code = !code; next } !code { print }' "$1" |
    grep -oE '<a[[:space:]]+(id|name)="[^"]+"' | sed -E 's/.*="([^"]+)"/\1/' || true
}

broken=0 links=0
while IFS= read -r -d '' doc; do
  dir="$(dirname "$doc")"
  # Targets of [text](target), outside fenced blocks and `code`.
  while IFS=: read -r line target; do
    links=$((links + 1))
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    path="${target%%#*}"
    anchor=""
    [ "$path" != "$target" ] && anchor="${target#*#}"
    file="$doc"
    [ -n "$path" ] && file="$dir/$path"
    rel="${doc#"$docs"/}:$line"
    if [ ! -e "$file" ]; then
      echo "$rel: $target: no such file in the package" >&2
      broken=$((broken + 1))
      continue
    fi
    if [ -n "$anchor" ]; then
      if [ ! -f "$file" ] || ! anchors "$file" | grep -qxF -- "$anchor"; then
        echo "$rel: $target: no heading with that anchor" >&2
        broken=$((broken + 1))
      fi
    fi
  done < <(awk '/^```/ { code = !code; next } !code {
                  text = $0; gsub(/`[^`]*`/, "", text)
                  while (match(text, /\]\([^) ]+\)/)) {
                    print NR ":" substr(text, RSTART + 2, RLENGTH - 3); text = substr(text, RSTART + RLENGTH) } }' "$doc")
done < <(find "$docs" -name '*.md' -print0)
[ "$links" -gt 0 ] || fail "no links found under $docs"
[ "$broken" -eq 0 ] || fail "$broken of $links links lead nowhere in the package"
echo "$links links hold"
