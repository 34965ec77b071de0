#!/usr/bin/env bash
# Builds what is missing of the shell and its overlay files (only those,
# not the tests), prepares a ready installed system the first time
# (run/system beside this checkout), and runs the shell there in this
# terminal. VRX_JOBS sets how many compilers run at once.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
mkdir -p "$top/run"
log="$top/run/build.log"
jobs=${VRX_JOBS:-$(nproc)}; ((jobs > 8)) && jobs=8

failed() {
  echo >&2
  tail -n 30 "$log" >&2
  echo "The build failed; the whole log is in run/build.log." >&2
  exit 1
}

# Ninja's "[done/total]" lines become one line that counts up; the rest
# goes to the log only.
progress() {
  awk '/^\[[0-9]+\/[0-9]+\]/ { n = $1; gsub(/[\[\]]/, "", n); printf "\r  %s steps", n; fflush() }
       END { print (n == "" ? "  nothing to build" : "") }'
}

echo "Building vrx and its overlay files (the first time takes a minute or two) ..."
cmake -S "$top" -B "$top/build" -G Ninja >"$log" 2>&1 || failed
set +e
cmake --build "$top/build" -j "$jobs" --target vrx overlay_files 2>&1 | tee -a "$log" | progress
status=${PIPESTATUS[0]}
set -e
((status == 0)) || failed

system="$top/run/system"
# The programs are refreshed from the build; the installation's own files
# (setup.$, the lists, the data) are made only once and then kept.
first_time=no
[ -f "$system/setup.\$" ] || first_time=yes
"$top/scripts/make_ready_system.sh" "$system" "$top/build" >/dev/null
if [ "$first_time" = yes ]; then
  echo "Prepared the installed system in run/system; your files go in run/system/data."
fi
echo "Starting vrx in run/system (its C: drive) ..."
cd "$system"
exec "$top/build/vrx" "$@"
