#!/usr/bin/env bash
# Builds what is missing, prepares a ready installed system the first time
# (run/system beside this checkout), and runs the shell there in this terminal.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
mkdir -p "$top/run"
if ! "$top/scripts/build.sh" build -DVRX_BENCH=OFF >"$top/run/build.log" 2>&1; then
  tail -n 30 "$top/run/build.log" >&2
  echo "The build failed; the whole log is in run/build.log." >&2
  exit 1
fi
system="$top/run/system"
# The programs are refreshed from the build; the installation's own files
# (setup.$, the lists, the data) are made only once and then kept.
"$top/scripts/make_ready_system.sh" "$system" "$top/build" >/dev/null
cd "$system"
exec "$top/build/vrx" "$@"
