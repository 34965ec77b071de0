#!/usr/bin/env bash
# Runs the comparisons of the benchmarks, each against its yardstick in the
# same run, and prints their figures, each beside its ratio to its floor
# (the least any program doing the same must do): bench/run.sh [BUILD_DIR]
# (build).
# The benchmarks and vrx with its overlay files must be built; strace and
# dialog must be installed (scripts/setup.sh installs them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
run() {
    echo "== $1 $2"
    "$build/$1" --benchmark_filter="$2" 2>/dev/null | grep -v -E '^(-|Benchmark|\*\*\*WARNING)' || true
}
run first_screen_bench 'StartAgainstDialog|HostCallsToFirstMenu|VrxBytes|QuitAfterFiles|AbsentPrinterWakeUps'
run file_list_bench 'FileListAgainstLsLong'
run dos_find_bench 'FindAgainstLsLong'
run wordimp_bench 'WordimpAgainstAwk'
run vrx_copy_bench 'VrxCopyAgainstCp'
run utilities_copy_bench 'UtilitiesCopyAgainstCpAndDd'
run terminal_bytes_bench 'Pty'
echo "== host calls per file wordimp creates (strace -c -f over a 999-page import)"
"$top/bench/wordimp_calls.sh" "$build/wordimp"
