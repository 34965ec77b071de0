#!/usr/bin/env bash
# Host calls of one run of a benchmark, by call: host_calls.sh BINARY FILTER [PER]
# Runs the benchmark under strace -c -f once and three times (one iteration
# each) and prints the difference halved, divided by PER (default 1): the
# calls of one iteration, whatever setup the benchmark does once.
set -euo pipefail
binary=$1 filter=$2 per=${3:-1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for runs in 1 3; do
    strace -c -f -o "$scratch/$runs" "$binary" --benchmark_filter="$filter" \
        --benchmark_min_time=0 --benchmark_repetitions=$runs >/dev/null 2>&1
done
awk -v per="$per" '
    FNR == 1 { file++ }
    $1 ~ /^[0-9.]+$/ && NF >= 5 && $NF != "total" { calls[$NF, file] = $4; names[$NF] = 1 }
    END {
        for (n in names) {
            d = (calls[n, 2] - calls[n, 1]) / 2 / per
            if (d >= 0.005 || d <= -0.005) { printf "%-18s %12.2f\n", n, d; total += d }
        }
        printf "%-18s %12.2f\n", "total", total
    }' "$scratch/1" "$scratch/3" | sort -k2 -n -r
