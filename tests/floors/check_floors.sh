#!/usr/bin/env bash
# Checks that the library's floors stand on one another and nothing else:
# every symbol a floor's static library needs is defined in that library
# or in the floors below it, and no source of a floor includes a header of
# a floor above it (the context's one header that gathers every floor's
# state records excepted). Usage: check_floors.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2

# Each floor with the floors it may use, lowest first.
floors=(
  "core:"
  "cache:core"
  "keys:core"
  "screen:core keys"
  "dialogs:core keys screen"
  "output:core keys screen dialogs"
  "files:core keys screen dialogs output"
  "overlays:core keys screen dialogs output files"
  "install:core keys screen dialogs output files"
  "forms:core keys screen dialogs output files overlays"
  "linker:core keys screen dialogs output files overlays forms"
  "macros:core keys screen dialogs output files overlays forms"
  "palette:core keys screen dialogs output files overlays forms"
  "projects:core cache keys screen dialogs output files overlays forms"
  "words:core cache keys screen dialogs output files overlays forms"
  "graphs:core cache keys screen dialogs output files overlays forms"
  "utilities:core keys screen dialogs output files overlays forms macros palette"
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
    [[ $file == "$src/lib/core/context.h" ]] && continue
    dir=${header#lib/}; dir=${dir%%/*}
    [[ $header == platform/* ]] && continue
    [[ " $ok " == *" $dir "* ]] && continue
    echo "$file includes $header, a floor above lib/$floor"; status=1
  done < <(grep -Hn '#include "' "$src"/lib/"$floor"/*.h "$src"/lib/"$floor"/*.cpp | sed 's/#include "\([^"]*\)".*/\1/' | sed 's/:[0-9]*:/:x:/')
done
((status == 0)) && echo "every floor stands only on the floors below it"
exit $status
