#!/usr/bin/env bash
# Installs the system into DIR as a user does it the first time: the
# build's installer runs on the distribution diskettes in drive A: (a
# diskette set), DIR being C:, and the key script diskettes/full_install.keys
# answers it and changes the diskettes at its prompts (a full fixed-disk
# installation with every program). The installation goes into a folder
# beside DIR and takes DIR's place only when the installer has finished,
# so a stopped one is simply made again next time.
#
# When DIR holds an installation already (its setup.$, or the holding or
# temporary file of a Setup save that was stopped, which the program puts
# right as it starts), nothing of it is installed again: only the programs
# that the build has changed are put in, each whole under its name
# (scripts/refresh_system.sh): the overlay files, drivers and fonts the
# installation holds, and vrx.exe (which names the build's vrx, so a moved
# checkout or an installation made without it gets the right one); the
# settings, the lists and the user's data stay as they are.
#
#   scripts/install_system.sh DIR [BUILD_DIR]     (BUILD_DIR: build)
#
# While the installer copies, one line counts the files it has installed.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 DIR [BUILD_DIR]" >&2
  exit 1
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$top/build}" && pwd)
disks=$build/diskettes
sets=(system drivers1 drivers2 art graphs layout words)
for disk in "${sets[@]}"; do
  if [ ! -d "$disks/$disk" ]; then
    echo "$0: no diskette $disk in $disks (build the diskettes target first)" >&2
    exit 1
  fi
done
if [ ! -x "$build/installer" ]; then
  echo "$0: no installer in $build (build the installer target first)" >&2
  exit 1
fi
mkdir -p "$(dirname "$1")"
dir=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$top/scripts/refresh_system.sh"
if [ -f "$dir/setup.\$" ] || [ -f "$dir/setup.!\$" ] || [ -f "$dir/setup.%\$" ]; then
  refresh_system "$dir" "$disks" "$0" | sed 's/.*/  & refreshed from the build/'
  exit 0
fi

# The drive map separates its items with ';' and diskettes with '|'.
case "$dir$disks" in
  *[\;\|]*) echo "$0: a folder name with ';' or '|' cannot be in the drive map: $dir" >&2; exit 1 ;;
esac
work=$dir.installing
rm -rf "$work"
mkdir -p "$work"
diskette_set=
for disk in "${sets[@]}"; do diskette_set+=${diskette_set:+|}$disks/$disk; done
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# The user's drive fault trials are meant for the programs, not for this.
(cd "$work" && unset VRX_FAULTS VRX_SCREENS && VRX_FRONTEND=headless VRX_KEYS="$top/diskettes/full_install.keys" VRX_START_DRIVE=A \
   VRX_DRIVES="C=$work;A=$diskette_set" exec "$build/installer" 2>"$errors") &
installer=$!
if [ -t 1 ]; then
  while kill -0 "$installer" 2>/dev/null; do
    printf '\r  %d files installed' "$(find "$work" -type f | wc -l)"
    sleep 0.2
  done
fi
status=0
wait "$installer" || status=$?
[ -t 1 ] && printf '\r  %d files installed\n' "$(find "$work" -type f | wc -l)"
if [ "$status" -ne 0 ] || [ ! -f "$work/setup.\$" ]; then
  echo "$0: the installer stopped (status $status); its last screen:" >&2
  cat "$errors" >&2
  exit 1
fi

if [ -e "$dir" ]; then
  # A folder without an installation: what it holds stays beside the
  # installed files.
  cp -a "$work"/. "$dir"/
  rm -rf "$work"
else
  mv "$work" "$dir"
fi
