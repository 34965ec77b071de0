#!/usr/bin/env bash
# Builds what is missing and runs the system in this terminal.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" build -DVRX_BENCH=OFF >/dev/null
if [ -x "$top/build/vrx" ]; then
  exec "$top/build/vrx" "$@"
fi
echo "The shell is not built yet; starting the bare machine (vrxmachine) instead." >&2
sleep 1
exec "$top/build/vrxmachine"
