#!/usr/bin/env bash
# Checks the relative links of the user's pages, README.md and docs/*.md: each link's file (or
# folder) exists, and a link's #anchor is a heading of its page, as the hosting site makes the
# anchor of a heading: lower case, the characters other than letters, digits, blanks, hyphens and
# underscores left out, each blank a hyphen, a second heading of the same anchor "-1", a third
# "-2". Links with a scheme (https:, mailto:) are not followed. Links within code (fenced blocks,
# indented blocks, `spans`) are no links. Non-ASCII characters of a heading are left out, as the
# site does with a dash or a symbol; a heading with a non-ASCII letter would need the letter kept.
# Usage: tools/check_doc_links.sh [REPOSITORY]  (default: the repository of this script)
# Exit status 0 when every link holds; 1, naming each broken link with its page and line; 2 when
# a page cannot be read.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# The lines of page $1 outside code, as "LINE<TAB>TEXT", inline code spans blanked.
prose() {
  awk '
    /^ ? ? ?(```|~~~)/ { fenced = !fenced; next }
    fenced { next }
    /^(    |\t)/ && previous_blank { next }   # an indented code block
    {
      previous_blank = ($0 ~ /^[ \t]*$/) || (previous_blank && /^(    |\t)/)
      line = $0
      gsub(/`[^`]*`/, "``", line)
      printf "%d\t%s\n", NR, line
    }
    BEGIN { previous_blank = 1 }
  ' "$1"
}

# The anchors of the headings of page $1, one a line.
anchors() {
  prose "$1" | cut -f2- | LC_ALL=C awk '
    /^ ? ? ?##?#?#?#?#?[ \t]/ {
      h = $0
      sub(/^[ ]*#+[ \t]+/, "", h)
      sub(/[ \t]+#+[ \t]*$/, "", h)
      h = tolower(h)
      gsub(/[^a-z0-9 _-]/, "", h)
      gsub(/ /, "-", h)
      n = seen[h]++
      print (n == 0 ? h : h "-" n)
    }'
}

pages=(README.md)
while IFS= read -r p; do pages+=("$p"); done < <(find docs -name '*.md' -type f | LC_ALL=C sort)

status=0
checked=0
for page in "${pages[@]}"; do
  if [ ! -r "$page" ]; then
    echo "cannot read $page" >&2
    exit 2
  fi
  dir=$(dirname "$page")
  while IFS=$'\t' read -r line target; do
    checked=$((checked + 1))
    case "$target" in
      *:*) continue ;; # a scheme: not a file of the repository
    esac
    path=${target%%#*}
    anchor=
    [[ "$target" == *"#"* ]] && anchor=${target#*#}
    file=$page
    if [ -n "$path" ]; then
      file=$dir/$path
      if [ ! -e "$file" ]; then
        echo "$page:$line: $target: no file $path"
        status=1
        continue
      fi
    fi
    if [ -n "$anchor" ]; then
      if [[ "$file" != *.md ]] || [ ! -f "$file" ]; then
        echo "$page:$line: $target: an anchor in $path, which is no page"
        status=1
      elif ! anchors "$file" | grep -qxF -- "$anchor"; then
        echo "$page:$line: $target: no heading of ${path:-this page} has the anchor #$anchor"
        status=1
      fi
    fi
  done < <(prose "$page" | awk -F'\t' '{
      rest = $2
      while (match(rest, /\]\([^) \t]+\)/)) {
        printf "%s\t%s\n", $1, substr(rest, RSTART + 2, RLENGTH - 3)
        rest = substr(rest, RSTART + RLENGTH)
      }
    }')
done
if [ "$status" -eq 0 ]; then
  echo "every link holds: $checked links of ${#pages[@]} pages"
fi
exit $status
