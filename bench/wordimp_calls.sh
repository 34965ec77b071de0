#!/usr/bin/env bash
# Host calls per created file of wordimp importing 999 pages, and of the
# awk script of wordimp_bench writing the same files: wordimp_calls.sh
# WORDIMP. Each runs once under strace -c -f; each call's count is divided
# by the 999 files written.
set -euo pipefail
wordimp=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/W" "$scratch/A"
awk 'BEGIN { for (i = 1; i <= 999 * 64 - 1; i++) printf "Item %06d    %8d    quarterly figures\n", i, i * 7 }' \
    > "$scratch/IN.TXT"
printf 'C:\\IN.TXT\n\nC:\\W\nP\n\n' > "$scratch/answers"
cat > "$scratch/paging.awk" <<'AWK'
function start() { page++; name = sprintf("A/P%03d.wdf", page);
  for (i = 0; i < 55; i++) printf "\r\n" > name; entry = 0 }
function finish() { while (entry < 64) { printf "\r\n\r\n\r\n\r\n\r\n" > name; entry++ }
  close(name) }
BEGIN { start() }
{ if (index($0, "\f") == 1) { finish(); start(); next }
  printf "%s\r\n\r\n\r\n\r\n\r\n", $0 > name; entry++
  if (entry == 64) { close(name); start() } }
END { finish() }
AWK
per_file() {
    local files
    files=$(ls "$1" | wc -l)
    awk -v files="$files" -v who="$2" '$1 ~ /^[0-9.]+$/ && NF >= 5 && $NF != "total" && $4 >= files / 2 {
            printf "%s  %-12s %6.2f per file\n", who, $NF, $4 / files; total += $4 }
        END { printf "%s  %-12s %6.2f per file (%d files; calls made fewer than once per two files left out)\n",
                     who, "total", total / files, files }' "$3"
}
(cd "$scratch" && VRX_DRIVES="C=$scratch" strace -c -f -o "$scratch/wordimp.calls" "$wordimp" < answers > /dev/null)
(cd "$scratch" && strace -c -f -o "$scratch/awk.calls" awk -f paging.awk IN.TXT)
per_file "$scratch/W" wordimp "$scratch/wordimp.calls"
per_file "$scratch/A" awk "$scratch/awk.calls"
