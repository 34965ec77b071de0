#!/usr/bin/env bash
# Checks that each built manual page, as man shows it, has an entry in its
# ENVIRONMENT section for every setting of the README's settings table
# (the table under "## The machine's settings"; a row `VRX_LPT1` ..
# `VRX_LPT3` stands for VRX_LPT1, VRX_LPT2 and VRX_LPT3), and that the
# entry names every item the README's row gives in backticks (the values,
# faults and examples of its meaning and default, such as `clear-after=N`).
#
#   check_pages.sh README MAN_DIR PAGE...
#   check_pages.sh --self-test README MAN_DIR PAGE...
#     adds a made-up setting, and then a made-up item of VRX_FAULTS, to a
#     copy of the README and checks that the check fails on each of them.
set -euo pipefail

# The rows of the settings table.
rows() {
  awk '/^## / { on = ($0 == "## The machine'"'"'s settings") } on && /^\| `/' "$1"
}

settings() {
  rows "$1" | while IFS= read -r row; do
    cell=${row#| }
    cell=${cell%% |*}
    if [[ $cell =~ ^\`([A-Z_]+)([0-9]+)\`\ \.\.\ \`([A-Z_]+)([0-9]+)\`$ ]]; then
      for ((n = BASH_REMATCH[2]; n <= BASH_REMATCH[4]; n++)); do echo "${BASH_REMATCH[1]}$n"; done
    else
      grep -o '`[^`]*`' <<<"$cell" | tr -d '`'
    fi
  done
}

# NAME, a tab and an item, for each item in backticks in the meaning and
# default cells of a setting's row (the first name of its name cell). A
# `\|` of the table is a plain | in the item.
items() {
  rows "$1" | while IFS= read -r row; do
    row=${row//\\|/$'\x01'}
    IFS='|' read -r _ name meaning default _ <<<"$row"
    name=$(grep -o '`[^`]*`' <<<"$name" | head -n 1 | tr -d '`')
    grep -o '`[^`]*`' <<<"$meaning|$default" | tr -d '`' | while IFS= read -r item; do
      printf '%s\t%s\n' "$name" "${item//$'\x01'/|}"
    done || true
  done
}

# The page as man shows it, in UTF-8 (so a line broken by hyphenation ends
# in U+2010, a hyphen of the text in -). Where man is missing or a stub
# that shows nothing, groff formats it the same way.
shown() {
  local text
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$1" 2>/dev/null | col -b) || true
  if [ -z "$text" ]; then
    text=$(groff -t -man -Tutf8 -rLL=80n -P -cbou "$1" 2>/dev/null) || true
  fi
  printf '%s\n' "$text"
}

# Each entry of the page's ENVIRONMENT section on one line: the line that
# starts it (indented as man indents a section's paragraphs, 7 columns), a
# tab, and its text joined up again: a word hyphenated at a line end is
# whole, a hyphen of the text keeps the next line's word beside it, and
# other lines meet with one blank.
environment_entries() {
  shown "$1" | awk '
    function flush() { if (head != "") print head "\t" text; head = ""; text = "" }
    /^[A-Z][A-Z ]*$/ { flush(); on = ($0 == "ENVIRONMENT"); next }
    !on { next }
    /^       [^ ]/ { flush(); head = $0; sub(/^ +/, "", head); next }
    head != "" {
      line = $0
      sub(/^[ \t]+/, "", line)
      if (line == "") next
      if (text ~ /\342\200\220$/) { sub(/\342\200\220$/, "", text); text = text line }
      else if (text ~ /-$/ || text == "") text = text line
      else text = text " " line
    }
    END { flush() }'
}

check() {
  local readme=$1 dir=$2
  shift 2
  local names
  names=$(settings "$readme")
  if [ -z "$names" ]; then
    echo "no settings found in the table of $readme" >&2
    return 1
  fi
  local wanted
  wanted=$(items "$readme")
  local failed=0
  for page in "$@"; do
    local file=$dir/$page.1
    if [ ! -f "$file" ]; then
      echo "$file: missing" >&2
      failed=1
      continue
    fi
    local entries
    entries=$(environment_entries "$file")
    for name in $names; do
      if ! cut -f1 <<<"$entries" | grep -qE "(^|[^A-Z0-9_])${name}([^A-Z0-9_]|$)"; then
        echo "$page(1): no ENVIRONMENT entry for $name" >&2
        failed=1
      fi
    done
    while IFS=$'\t' read -r name item; do
      [ -n "$name" ] || continue
      local text
      text=$(awk -F'\t' -v name="$name" '
        { n = split($1, words, /[^A-Z0-9_]+/); for (i = 1; i <= n; i++) if (words[i] == name) { print $2; exit } }' <<<"$entries")
      [ -n "$text" ] || continue # told above
      if ! grep -qF -- "$item" <<<"$text"; then
        echo "$page(1): the ENVIRONMENT entry for $name lacks $item" >&2
        failed=1
      fi
    done <<<"$wanted"
  done
  return $failed
}

# Runs the check on a changed copy of the README and makes sure that it
# fails, on every page, and only with the expected line.
expect_caught() {
  local what=$1 edit=$2 expected=$3 readme=$4
  shift 4
  local copy
  copy=$(mktemp)
  awk "$edit" "$readme" >"$copy"
  local out status=0
  out=$(check "$copy" "$@" 2>&1) || status=$?
  rm -f "$copy"
  if [ "$status" -eq 0 ]; then
    echo "the check passed a README with $what" >&2
    return 1
  fi
  local caught pages=$(($# - 1))
  caught=$(grep -cF -- "$expected" <<<"$out" || true)
  if [ "$caught" -ne "$pages" ] || [ "$(wc -l <<<"$out")" -ne "$pages" ]; then
    echo "$what should be told on each of the $pages pages, and only it:" >&2
    echo "$out" >&2
    return 1
  fi
  echo "the check names $what on every page"
}

if [ "${1:-}" = --self-test ]; then
  shift
  readme=$1
  shift
  on='/^## / { on = ($0 == "## The machine'"'"'s settings") }'
  expect_caught "a setting no page has" \
    "{ print } $on"' on && /^\|---\|/ && !done { print "| `VRX_MADE_UP` | a setting no page has | none |"; done = 1 }' \
    "no ENVIRONMENT entry for VRX_MADE_UP" "$readme" "$@"
  expect_caught "a fault no page has" \
    "$on"' on && /^\| `VRX_FAULTS` \|/ { sub(/`close-error` \(every close\)/, "`made-up-fault=N`, &") } { print }' \
    "the ENVIRONMENT entry for VRX_FAULTS lacks made-up-fault=N" "$readme" "$@"
  exit 0
fi
check "$@"
echo "every page has an entry for every setting, with its items"
