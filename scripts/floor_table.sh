#!/usr/bin/env bash
# Writes the README's Layout table from the floor list (cmake/floors.txt),
# between its two marker lines; with --check, only says whether the README's
# table is the one the list makes (exit status 1 when not).
#   floor_table.sh [--check] [SOURCE_DIR]
set -euo pipefail
check=0
if [[ ${1:-} == --check ]]; then check=1; shift; fi
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
list=$top/cmake/floors.txt readme=$top/README.md
begin='<!-- the floor table: made from cmake/floors.txt by scripts/floor_table.sh -->'
end='<!-- end of the floor table -->'

table() {
  awk -F'|' '
    function trim(s) { gsub(/^ +| +$/, "", s); return s }
    function folders(s,   n, i, part, out) {
      n = split(trim(s), part, / +/)
      for (i = 1; i <= n; i++) out = out (i > 1 ? ", " : "") "`" part[i] "/`"
      return out
    }
    /^#/ { next }
    {
      kind = trim($1); name = trim($2); text = trim($5)
      if (kind == "reach") {
        n = split(trim($3), part, / +/); seen = ""
        for (i = 1; i <= n; i++) seen = seen (i > 1 ? ", " : "") "`" part[i] "`"
        reaches = reaches "- " name " also sees " seen ": " text ".\n"
        next
      }
      if (kind != "floor" && kind != "program" && kind != "other") next
      on = trim($4); if (on == "-") on = ""
      shown = (name == last) ? "" : name; last = name
      rows = rows "| " shown " | " folders($3) " | " on " | " text " |\n"
    }
    END {
      printf "| floor | folder | stands on | what lives there |\n|---|---|---|---|\n%s", rows
      if (reaches != "") printf "\nSeen beyond the floors below, until it is paid off:\n\n%s", reaches
    }' "$list"
}

made=$(mktemp)
trap 'rm -f "$made"' EXIT
awk -v begin="$begin" -v end="$end" -v table="$(table)" '
  $0 == begin { print; print table; skip = 1; found++; next }
  $0 == end { skip = 0 }
  !skip { print }
  END { if (found != 1) exit 3 }' "$readme" > "$made" || { echo "README.md has no floor table between its markers" >&2; exit 2; }
if ((check)); then
  if ! diff -u "$readme" "$made"; then
    echo "README.md: the floor table is not the one cmake/floors.txt makes (run scripts/floor_table.sh)" >&2
    exit 1
  fi
  echo "the README's floor table is the one cmake/floors.txt makes"
else
  cp "$made" "$readme"
fi
