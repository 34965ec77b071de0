#!/usr/bin/env bash
# Host calls per created file of wordimp importing 999 pages:
# wordimp_calls.sh WORDIMP. The import runs once under strace -c -f; each
# call's count is divided by the 999 files written.
set -euo pipefail
wordimp=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/W"
awk 'BEGIN { for (i = 1; i <= 999 * 64 - 1; i++) printf "Item %06d    %8d    quarterly figures\n", i, i * 7 }' \
    > "$scratch/IN.TXT"
printf 'C:\\IN.TXT\n\nC:\\W\nP\n\n' > "$scratch/answers"
(cd "$scratch" && VRX_DRIVES="C=$scratch" strace -c -f -o "$scratch/calls" "$wordimp" < answers > /dev/null)
files=$(ls "$scratch/W" | wc -l)
awk -v files="$files" '$1 ~ /^[0-9.]+$/ && NF >= 5 && $NF != "total" && $4 >= files / 2 {
        printf "%-12s %6.2f per file\n", $NF, $4 / files; total += $4 }
    END { printf "%-12s %6.2f per file (%d files; calls made fewer than once per two files left out)\n", "total", total / files, files }' \
    "$scratch/calls"
