#!/usr/bin/env bash
# Checks the clang check on a scratch build of two tests that share a
# header: a first run parses both, a run with nothing changed parses none,
# a warning planted in the header fails the check on every run until it is
# gone (no stamp hides it), and changed flags parse the test again.
# Usage: check_clang_syntax.sh SOURCE_DIR
set -euo pipefail
src=$1
command -v clang++ >/dev/null || { echo "clang++ is not installed: nothing checked"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/build"

# compile_commands.json as CMake writes it (a key on each line), with
# flags for the first test.
commands() {
  entry() {  # a test, its flags
    printf '{\n  "directory": "%s",\n  "command": "/usr/bin/c++ %s -Wall -Wextra -std=c++20 -I%s -o %s.o -c %s",\n  "file": "%s"\n}' \
      "$scratch/build" "$2" "$scratch" "$1" "$scratch/$1.cpp" "$scratch/$1.cpp"
  }
  { echo "["; entry a_test "$1"; echo ","; entry b_test ""; echo "]"; } >"$scratch/build/compile_commands.json"
}
commands ""
printf '#pragma once\ninline int shared() { return 1; }\n' >"$scratch/shared.h"
printf '#include <gtest/gtest.h>\n#include "shared.h"\nTEST(A, One) { EXPECT_EQ(shared(), 1); }\n' >"$scratch/a_test.cpp"
printf '#include <gtest/gtest.h>\n#include "shared.h"\nTEST(B, One) { EXPECT_EQ(shared(), 1); }\n' >"$scratch/b_test.cpp"

status=0
run() {  # expected exit status, expected text in the output
  local out code=0
  out=$(bash "$src/tests/compilers/clang_syntax.sh" "$scratch/build" 2 2>&1) || code=$?
  if [[ $code != "$1" || $out != *"$2"* ]]; then
    echo "expected status $1 and \"$2\", got status $code:"; echo "$out"; status=1
  fi
}
run 0 "(2 parsed now, 0 unchanged"
run 0 "(0 parsed now, 2 unchanged"
# An unused lambda capture: clang warns, g++ does not.
printf '#pragma once\ninline int shared() { int x = 0; auto f = [x] { return 1; }; return f(); }\n' >"$scratch/shared.h"
run 1 "lambda capture 'x' is not used"
run 1 "lambda capture 'x' is not used"
printf '#pragma once\ninline int shared() { return 2; }\n' >"$scratch/shared.h"
run 0 "(2 parsed now, 0 unchanged"
commands "-DCHANGED"
run 0 "(1 parsed now, 1 unchanged"
((status == 0)) && echo "the clang check parses what changed and nothing else, and a fault stays found"
exit $status
