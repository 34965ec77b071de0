#!/usr/bin/env bash
# Checks that the floors and programs of cmake/floors.txt stand on what the
# list says and nothing else: every symbol a floor's or a program's static
# library needs is defined in it or in what it stands on, and no source of
# it includes a header from elsewhere, except the headers the list's reach
# lines name; a test may reach what it tests with, but takes its fixtures
# from its own floor or below. Usage: check_floors.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
list=$src/cmake/floors.txt

declare -A folders on closure reach
units=()
while IFS='|' read -r kind name dirs below _; do
  kind=${kind// /}
  [[ $kind == floor || $kind == program || $kind == reach ]] || continue
  name=$(echo $name) dirs=$(echo $dirs) below=$(echo $below)
  unit=${name// /_}
  if [[ $kind == reach ]]; then reach[$unit]+=" $dirs"; continue; fi
  [[ -v folders[$unit] ]] || units+=("$unit")
  folders[$unit]+=" $dirs"
  all=" $unit ${closure[$unit]:-} "
  IFS=, read -ra names <<< "$below"
  for b in "${names[@]}"; do
    b=$(echo $b); b=${b// /_}
    [[ -z $b || $b == - ]] && continue
    [[ -v closure[$b] ]] || { echo "cmake/floors.txt: $unit stands on $b, not listed above it"; exit 1; }
    all+="${closure[$b]} "
  done
  closure[$unit]=$(printf '%s\n' $all | awk '!seen[$0]++' | tr '\n' ' ')
done < <(grep -v '^#' "$list")

defined() {  # the vrx symbols a unit's library defines
  nm -C --defined-only "$build/libvrx_$1.a" 2>/dev/null | awk '$2 ~ /[TWVBDR]/ {$1=""; $2=""; print substr($0,3)}' | grep 'vrx::' || true
}

status=0
for unit in "${units[@]}"; do
  # Symbols: of each floor's and program's library (the fuzz targets and
  # the benchmarks have none of their own).
  if [[ -f $build/libvrx_$unit.a ]]; then
    allowed=$(mktemp)
    for u in ${closure[$unit]}; do defined "$u"; done | sort -u > "$allowed"
    needed=$(nm -C --undefined-only "$build/libvrx_$unit.a" | awk '{$1=""; print substr($0,2)}' | grep '^vrx::' | sort -u || true)
    missing=$(comm -23 <(printf '%s\n' "$needed" | sed '/^$/d') "$allowed")
    if [[ -n $missing ]]; then
      echo "${unit//_/ } calls what it does not stand on:"; printf '  %s\n' "$missing"; status=1
    fi
    rm -f "$allowed"
  fi
  # Includes: the folders of what it stands on, the reached headers, the
  # standard library.
  ok=" " seen=" "
  for u in ${closure[$unit]}; do ok+="${folders[$u]} "; seen+="${reach[$u]:-} "; done
  files=()
  for dir in ${folders[$unit]}; do files+=("$src/$dir"/*.h "$src/$dir"/*.cpp); done
  while IFS=: read -r file header; do
    # A test may reach a floor above for what it tests with, but its
    # fixtures come from its own floor or below; a program's main.cpp is its
    # executable, whose include root the build gives from what it links.
    case $file in
      *_test.cpp|*_test_*|*test_support*|*fixture*|*test_pages*)
        case $header in *fixture*|*test_support*|*test_pages*) ;; *) continue;; esac;;
      */main.cpp) continue;;
    esac
    [[ $ok == *" ${header%/*} "* || $seen == *" $header "* ]] && continue
    echo "${file#$src/} includes $header, which ${unit//_/ } does not stand on"; status=1
  done < <(grep -H '^#include "' "${files[@]}" 2>/dev/null | sed 's/:#include "\([^"]*\)".*/:\1/')
done
((status == 0)) && echo "every floor and program stands only on what cmake/floors.txt gives it"
exit $status
