#!/usr/bin/env bash
# Checks that the library's floors stand on one another and nothing else:
# every symbol a floor's static library needs is defined in that library
# or in the floors below it, and no source of a floor includes a header of
# a floor above it. Usage: check_floors.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2

# Each floor with the floors it may use, lowest first. The context is one
# chain in floor order, so each floor's context header includes the one
# below it: a floor above the cache, and the projects and utilities above
# the palette and the projects, see their headers.
floors=(
  "core:"
  "cache:core"
  "keys:core cache"
  "screen:core cache keys"
  "dialogs:core cache keys screen"
  "output:core cache keys screen dialogs"
  "files:core cache keys screen dialogs output"
  "overlays:core cache keys screen dialogs output files"
  "install:core cache keys screen dialogs output files"
  "forms:core cache keys screen dialogs output files overlays"
  "linker:core cache keys screen dialogs output files overlays forms"
  "macros:core cache keys screen dialogs output files overlays forms"
  "palette:core cache keys screen dialogs output files overlays forms"
  "projects:core cache keys screen dialogs output files overlays forms palette"
  "words:core cache keys screen dialogs output files overlays forms"
  "utilities:core cache keys screen dialogs output files overlays forms macros palette projects"
)

defined() {  # the vrx symbols a floor's library defines
  nm -C --defined-only "$build/libvrx_$1.a" 2>/dev/null | awk '$2 ~ /[TWVBDR]/ {$1=""; $2=""; print substr($0,3)}' | grep 'vrx::' || true
}

status=0
for entry in "${floors[@]}"; do
  floor=${entry%%:*} below=${entry#*:}
  allowed=$(mktemp)
  { defined platform; defined "$floor"; for b in $below; do defined "$b"; done; } | sort -u > "$allowed"
  needed=$(nm -C --undefined-only "$build/libvrx_$floor.a" | awk '{$1=""; print substr($0,2)}' | grep '^vrx::' | sort -u || true)
  missing=$(comm -23 <(printf '%s\n' "$needed" | sed '/^$/d') "$allowed")
  if [[ -n $missing ]]; then
    echo "lib/$floor calls up a floor:"; printf '  %s\n' "$missing"; status=1
  fi
  rm -f "$allowed"
  # Includes: only this floor, the floors below, the machine and the
  # standard library.
  ok="platform $floor $below"
  while IFS=: read -r file _ header; do
    case $file in *_test.cpp|*_test_*|*test_support*|*fixture*|*test_pages*) continue;; esac
    dir=${header#lib/}; dir=${dir%%/*}
    [[ $header == platform/* ]] && continue
    [[ " $ok " == *" $dir "* ]] && continue
    echo "$file includes $header, a floor above lib/$floor"; status=1
  done < <(grep -Hn '#include "' "$src"/lib/"$floor"/*.h "$src"/lib/"$floor"/*.cpp | sed 's/#include "\([^"]*\)".*/\1/' | sed 's/:[0-9]*:/:x:/')
done
((status == 0)) && echo "every floor stands only on the floors below it"
exit $status
