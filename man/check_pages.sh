#!/usr/bin/env bash
# Checks that each built manual page, as man shows it, has an entry in its
# ENVIRONMENT section for every setting of the README's settings table
# (the table under "## The machine's settings"; a row `VRX_LPT1` ..
# `VRX_LPT3` stands for VRX_LPT1, VRX_LPT2 and VRX_LPT3).
#
#   check_pages.sh README MAN_DIR PAGE...
#   check_pages.sh --self-test README MAN_DIR PAGE...
#     adds a made-up setting to a copy of the README and checks that the
#     check fails on it.
set -euo pipefail

settings() {
  awk '/^## / { on = ($0 == "## The machine'"'"'s settings") } on && /^\| `/' "$1" |
    while IFS= read -r row; do
      cell=${row#| }
      cell=${cell%% |*}
      if [[ $cell =~ ^\`([A-Z_]+)([0-9]+)\`\ \.\.\ \`([A-Z_]+)([0-9]+)\`$ ]]; then
        for ((n = BASH_REMATCH[2]; n <= BASH_REMATCH[4]; n++)); do echo "${BASH_REMATCH[1]}$n"; done
      else
        grep -o '`[^`]*`' <<<"$cell" | tr -d '`'
      fi
    done
}

# The lines that start an entry (indented as man indents a section's
# paragraphs, 7 columns) in the page's ENVIRONMENT section.
# man -l shows the page; where man is missing or a stub that shows
# nothing, groff formats it the same way.
shown() {
  local text
  text=$(MANWIDTH=80 man -l "$1" 2>/dev/null | col -b) || true
  if [ -z "$text" ]; then
    text=$(groff -t -man -Tutf8 -rLL=80n -P -cbou "$1" 2>/dev/null) || true
  fi
  printf '%s\n' "$text"
}

environment_entries() {
  shown "$1" | awk '/^[A-Z][A-Z ]*$/ { on = ($0 == "ENVIRONMENT"); next } on && /^       [^ ]/'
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
      if ! grep -qE "(^|[^A-Z0-9_])${name}([^A-Z0-9_]|$)" <<<"$entries"; then
        echo "$page(1): no ENVIRONMENT entry for $name" >&2
        failed=1
      fi
    done
  done
  return $failed
}

if [ "${1:-}" = --self-test ]; then
  shift
  readme=$1
  shift
  copy=$(mktemp)
  trap 'rm -f "$copy"' EXIT
  awk '{ print } /^## / { on = ($0 == "## The machine'"'"'s settings") } on && /^\|---\|/ && !done { print "| `VRX_MADE_UP` | a setting no page has | none |"; done = 1 }' "$readme" >"$copy"
  if out=$(check "$copy" "$@" 2>&1); then
    echo "the check passed a README with a setting no page lists" >&2
    exit 1
  fi
  if ! grep -q "no ENVIRONMENT entry for VRX_MADE_UP" <<<"$out"; then
    echo "the check failed, but not on the made-up setting:" >&2
    echo "$out" >&2
    exit 1
  fi
  missing=$(grep -c "no ENVIRONMENT entry" <<<"$out")
  pages=$(($# - 1))
  if [ "$missing" -ne "$pages" ]; then
    echo "the made-up setting should be missing from each of the $pages pages, and only it:" >&2
    echo "$out" >&2
    exit 1
  fi
  echo "the check names the made-up setting on every page"
  exit 0
fi
check "$@"
echo "every page has an entry for every setting"
