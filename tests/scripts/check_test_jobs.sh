#!/usr/bin/env bash
# scripts/test.sh runs as many compilers and as many tests at once as
# VRX_JOBS says: with cmake and ctest replaced by stand-ins that note
# their arguments (and every package counted as installed), each build and
# each test run it starts must get VRX_JOBS. Usage: check_test_jobs.sh SOURCE_DIR
set -euo pipefail
src=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
for cmd in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> %s/calls\n' "$cmd" "$tmp" > "$tmp/$cmd"
done
printf '#!/bin/sh\nexit 0\n' > "$tmp/dpkg"
chmod 755 "$tmp"/*
# A count that the default (the processors, at most 8) does not give.
want=$(( $(nproc) == 1 ? 2 : 1 ))
PATH=$tmp:$PATH VRX_JOBS=$want bash "$src/scripts/test.sh" > "$tmp/out" 2>&1 || { cat "$tmp/out"; exit 1; }

status=0
runs=$(grep -E '^(cmake --build|ctest) ' "$tmp/calls" || true)
for kind in "cmake --build" "ctest"; do
  grep -q "^$kind " <<< "$runs" || { echo "FAIL: test.sh ran no '$kind'"; status=1; }
done
while read -r line; do
  [[ " $line " == *" -j $want "* ]] || { echo "FAIL: VRX_JOBS=$want, but test.sh ran: $line"; status=1; }
done <<< "$runs"
exit $status
