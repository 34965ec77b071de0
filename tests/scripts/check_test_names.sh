#!/usr/bin/env bash
# Every test has a name of its own that reads the same in every build: no
# parameterised test named by its parameter's bytes, an address, or only
# its place in the table, and no name twice.
# Usage: check_test_names.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1 build=$(cd "$2" && pwd)
# ctest writes its log in the folder it lists, even with -N: it lists from a
# folder of its own, not over the log of the run this check is part of.
list=$(mktemp -d); trap 'rm -rf "$list"' EXIT
printf 'include("%s/CTestTestfile.cmake")\n' "$build" > "$list/CTestTestfile.cmake"
names=$("$ctest" --test-dir "$list" -N | sed -n 's/^ *Test *#[0-9]*: //p')
status=0
fault() {  # WHAT PATTERN: every name that matches is a fault
  local found
  found=$(grep -E -- "$2" <<< "$names" || true)
  [[ -z $found ]] || { echo "FAIL: $1:"; sed 's/^/  /' <<< "$found"; status=1; }
}
grep -q '/.*\..*/' <<< "$names" || { echo "FAIL: no parameterised test listed in $build"; exit 1; }
fault "named by the bytes of the parameter" '-byte object|[0-9A-F]{2}-[0-9A-F]{2}-[0-9A-F]{2}'
fault "named with an address" '0x[0-9a-fA-F]{8,}'
fault "named with what the test framework prints of the parameter" 'GetParam\(\)|TypeParam'
fault "named by the place in the table only (name the rows: tests/harness/case_names.h)" '^[^ ]+\.[^ ]+/[0-9]+$'
twice=$(sort <<< "$names" | uniq -d)
[[ -z $twice ]] || { echo "FAIL: named twice:"; sed 's/^/  /' <<< "$twice"; status=1; }
exit $status
