#!/usr/bin/env bash
# Installs what is missing, builds the system twice (plain, and with the
# address and undefined-behaviour sanitizers) and runs every test in both.
# VRX_JOBS sets how many compilers, and then how many tests, run at once
# (at most 8; by default as many as there are processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=${VRX_JOBS:-$(nproc)}; ((jobs > 8)) && jobs=8
export VRX_JOBS=$jobs

"$top/scripts/build.sh" build -DVRX_WERROR=ON
"$top/scripts/build.sh" build-sanitize -DVRX_WERROR=ON -DVRX_SANITIZE=ON -DVRX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug

status=0
echo "== tests"
ctest --test-dir "$top/build" -j "$jobs" --output-on-failure --timeout 300 || status=1
echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$top/tests/lsan.supp":print_suppressions=0 \
  ctest --test-dir "$top/build-sanitize" -j "$jobs" --output-on-failure --timeout 600 || status=1
exit $status
