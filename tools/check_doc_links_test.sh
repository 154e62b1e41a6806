#!/usr/bin/env bash
# Runs tools/check_doc_links.sh on small sets of pages of its own, one broken link each, and exits
# non-zero when the check lets a broken link through, names the wrong page or line, or finds
# fault with sound pages. Run by CTest (test "doc_links_checks"); usable by hand:
# bash tools/check_doc_links_test.sh.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_doc_links.sh"
source "$(dirname "$0")/check_test_support.sh" check_doc_links_test

# Sound pages: links to a file, a folder, a heading of another page and of their own, a heading
# with a dash and a colon, a second heading of one name, a link across two lines, links within
# code, and a link with a scheme.
make_sound_pages() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/docs" "$tree/examples/one"
  cat >"$tree/README.md" <<'EOF'
# kavel

See [the cards](docs/cards.md), [their units](docs/cards.md#units), [MODE](docs/cards.md#mode--the-model-comes-from-model-files),
[the second](docs/cards.md#units-1), [an example](examples/one) and [below](#the-end).
[the site](https://example.org/page#x) and [mail](mailto:someone@example.org).
`[in a span](docs/none.md)` is code.

    [in an indented block](docs/none.md)

```
[in a fenced block](docs/none.md#nothing)
# not a heading
```

## The end
EOF
  cat >"$tree/docs/cards.md" <<'EOF'
# Cards

Back to the [README](../README.md#kavel) and its [last
part](../README.md#the-end).

## Units
### MODE — the model comes from model files
## Units
EOF
}

# expect_broken PAGE TEXT LINE: PAGE (in the tree) gets TEXT as a line of its own at line LINE;
# the check must fail and name the page, the line and the link.
expect_broken() {
  make_sound_pages
  printf '%s\n' "$2" >>"$tree/$1"
  local link
  link=$(sed 's/.*](//; s/).*//' <<<"$2")
  expect_refused "$1: $2" "$1:$3: $link:"
}

make_sound_pages
expect_passed "sound pages"

expect_broken README.md "A [missing page](docs/missing.md)." 16
expect_broken README.md "A [missing folder](examples/two)." 16
expect_broken README.md "A [missing heading](docs/cards.md#unit)." 16
expect_broken README.md "A [third units](docs/cards.md#units-2)." 16
expect_broken README.md "A [heading of its own](#the-beginning)." 16
expect_broken README.md "A [heading of the code](#not-a-heading)." 16
expect_broken docs/cards.md "Back [up](../READ.md)." 9
expect_broken docs/cards.md "An [anchor in a folder](../examples/one#x)." 9

finish "every broken link found"
