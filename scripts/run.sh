#!/usr/bin/env bash
# Builds what is missing of the shell, the installer and the distribution
# diskettes (only those, not the tests), installs the system the first
# time into run/system beside this checkout by running the installer on
# the diskettes (scripts/install_system.sh; later runs keep it and only
# refresh its programs), and starts the installed vrx in this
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
  awk '/^\[[1-9][0-9]*\/[0-9]+\]/ { n = $1; gsub(/[\[\]]/, "", n); printf "\r  %s steps", n; fflush() }
       END { print (n == "" ? "  nothing to build" : "") }'
}

echo "Building vrx, the installer and the diskettes (the first time: a minute or two)"
cmake -S "$top" -B "$top/build" -G Ninja >"$log" 2>&1 || failed
set +e
cmake --build "$top/build" -j "$jobs" --target vrx installer diskettes 2>&1 | tee -a "$log" | progress
status=${PIPESTATUS[0]}
set -e
((status == 0)) || failed

system="$top/run/system"
first_time=no
[ -f "$system/setup.\$" ] || [ -f "$system/setup.!\$" ] || [ -f "$system/setup.%\$" ] || first_time=yes
if [ "$first_time" = yes ]; then
  echo "Installing the system into run/system from the diskettes in build/diskettes ..."
fi
"$top/scripts/install_system.sh" "$system" "$top/build"
if [ "$first_time" = yes ]; then
  echo "Installed. Your files go in run/system/data, the data directory (C:\\DATA)."
fi
echo "Starting vrx in run/system (its C: drive) ..."
[ -n "${VRX_LPT1+set}" ] || echo "Printouts go into run/system/lpt1.prn; VRX_LPT1 sends them elsewhere (man vrx)."
exec sh "$system/vrx.exe" "$@"
