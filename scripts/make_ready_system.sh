#!/usr/bin/env bash
# Prepares DIR as an installation holds it, so that vrx started in DIR (its
# C: drive) finds everything: the overlay files of the build's
# distribution diskettes, setup.$ with the values the installer writes,
# the device list devices.$, the font list fonts.$ with its fonts, the
# colour table lum.ct, the device drivers and a data directory.
#
#   scripts/make_ready_system.sh DIR [BUILD_DIR]     (BUILD_DIR: build)
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [BUILD_DIR]" >&2
  exit 1
fi
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
build=${2:-$top/build}
dist=$build/dist
if [ ! -f "$dist/SYSTEM/ovsystem" ]; then
  echo "$0: no overlay files in $dist (build the overlay_files target first)" >&2
  exit 1
fi
mkdir -p "$dir/data"

# The overlay files, and whatever else the diskettes hold (the drivers,
# lists and tables of later builds take the place of the stand-ins below).
for disk in "$dist"/*/; do
  cp "$disk"* "$dir"/
done

# Text files of the system: every line ends with CR LF.
crlf() { sed 's/$/\r/'; }

# lines N [LINE=TEXT ...]: N lines, the numbered ones (from 0) given.
lines() {
  local n=$1
  shift
  awk -v n="$n" 'BEGIN {
      for (i = 1; i < ARGC; i++) { eq = index(ARGV[i], "="); v[substr(ARGV[i], 1, eq - 1) + 0] = substr(ARGV[i], eq + 1) }
      for (i = 0; i < n; i++) print ((i in v) ? v[i] : "")
    }' "$@"
}

# setup.$ as a full hard-disk installation with every program writes it:
# line 2 answer 8, line 9 the data directory, the device numbers of the
# device list below (display 2, printer 1, plotter 1, input 1; no special
# device or modem: 99), the fixed values, the program names, line 92
# answer 19 (0: not a working-diskette installation).
if [ ! -f "$dir/setup.\$" ]; then
  lines 100 2=1 3=1 4=1 5=1 8=1 '9=c:\data\' 10=48 11=36 12=24 13=8 14=10 \
    15=2 20=1 40=1 50=1 60=99 70=99 75=1 76=3 77=1 78=45 \
    81=Words 82=Graphs 83=Art 87=Layout 88=System 92=0 97=1 | crlf > "$dir/setup.\$"
fi

# The device list: 120 lines, a heading, one section per class.
if [ ! -f "$dir/devices.\$" ]; then
  {
    printf '%s\n' "Device list" "" DISPLAY ega.1 vga.1 PRINTER epson.1 PLOTTER hp7475.1 SPECIAL \
      INPUT mouse.1 META_IN cgmin.1 META_OUT cgmout.1 MODEM hayes.1 END
    lines 101
  } | crlf > "$dir/devices.\$"
fi
if [ ! -f "$dir/fonts.\$" ]; then
  lines 20 0=roman.fnt 1=sans.fnt | crlf > "$dir/fonts.\$"
fi

# Stand-ins for what this build's diskettes do not hold yet: the drivers,
# the fonts and the colour table are found by name, never run.
for f in qta_vdi.dd ega.dd vga.dd epson.dd hp7475.dd mouse.dd cgmin.dd cgmout.dd hayes.dd \
         roman.fnt sans.fnt; do
  [ -f "$dir/$f" ] || printf 'vrx stand-in %s\r\n' "$f" > "$dir/$f"
done
[ -f "$dir/lum.ct" ] || printf 'vrx colour table\r\n' > "$dir/lum.ct"
echo "ready system in $dir"
