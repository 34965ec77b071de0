#!/usr/bin/env bash
# Writes the distribution diskettes, one folder each, holding what the
# installer copies from each:
#
#   system    vrx.exe, the overlay files of the system (ovsystem, and the
#             installer's own), devices.$, fonts.$, lum.ct
#   drivers1  the fonts of fonts.$, qta_vdi.dd, and the drivers of the
#             classes PLOTTER, SPECIAL, INPUT, META_IN, META_OUT and MODEM
#   drivers2  the drivers of the classes DISPLAY and PRINTER
#   art       ovart and the fonts rm104551.fnt, rm114551.fnt, rm124551.fnt
#   graphs    ovgraphs
#   layout    ovlayout and milotus.dd
#   words     ovwords
#
# Every driver the device list names is there, and the driver of each
# class's default entry (display.dd ...), which a number beyond the list
# chooses. The drivers and fonts are stand-ins: found and copied by name,
# never run; the first line of each says what it is.
#
# vrx.exe is the shell's image as the installer sees it: a small sh script
# that starts the host's vrx program (VRX_PROGRAM, the build's) in the
# folder holding the copy, which is its C: drive. An installed system is
# started with `sh vrx.exe`. An installed package's vrx.exe is written
# again at install time (write_vrx_exe.sh), naming the installed program.
#
#   make_diskettes.sh OUT_DIR OVERLAY_DIR VRX_PROGRAM
#     OVERLAY_DIR: the linked overlay files, OVERLAY_DIR/<DISKETTE>/...
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 OUT_DIR OVERLAY_DIR VRX_PROGRAM" >&2
  exit 1
fi
here=$(cd "$(dirname "$0")" && pwd)
out=$1
overlays=$2
program=$3

# The system's text files: every line ends with CR LF.
crlf() { sed 's/\r*$/\r/'; }

# Text exactly N lines long: the input, then empty lines.
pad_to() {
  awk -v n="$1" '{ print } END { for (i = NR; i < n; i++) print "" }' | head -n "$1"
}

# The entry's driver file: everything after its first dot becomes "dd".
driver_file() {
  case $1 in
    *.*) echo "${1%%.*}.dd" ;;
    *) echo "$1" ;;
  esac
}

# stand_in FILE TEXT: a stand-in whose first line says what it is. The
# drivers the machine carries natively (the device interface and the
# metafile drivers) say so instead: their file tells that they are
# installed.
stand_in() {
  case $(basename "$1") in
    qta_vdi.dd | cgmin.dd | cgmout.dd)
      printf 'vrx driver %s: %s; the machine carries it, this file tells that it is installed\r\n' \
        "$(basename "$1")" "$2" > "$1" ;;
    *) printf 'vrx stand-in %s: %s; the installer copies it, nothing runs it\r\n' "$(basename "$1")" "$2" > "$1" ;;
  esac
}

rm -rf "$out"
for disk in system drivers1 drivers2 art graphs layout words; do
  mkdir -p "$out/$disk"
done

# The overlay files, from their folders named as the diskettes.
for disk in SYSTEM ART GRAPHS LAYOUT WORDS; do
  lower=$(echo "$disk" | tr 'A-Z' 'a-z')
  if [ -d "$overlays/$disk" ]; then
    cp "$overlays/$disk"/* "$out/$lower"/
  fi
done

bash "$here/write_vrx_exe.sh" "$out/system/vrx.exe" "$program"

pad_to 120 < "$here/devices.txt" | crlf > "$out/system/devices.\$"
pad_to 20 < "$here/fonts.txt" | crlf > "$out/system/fonts.\$"
printf 'vrx colour table\r\n' > "$out/system/lum.ct"

# Each class's drivers on the diskette the installer copies them from.
declare -A class_disk=([DISPLAY]=drivers2 [PRINTER]=drivers2 [PLOTTER]=drivers1 [SPECIAL]=drivers1
                       [INPUT]=drivers1 [META_IN]=drivers1 [META_OUT]=drivers1 [MODEM]=drivers1)
declare -A class_default=([DISPLAY]=display.1 [PRINTER]=printer.1 [PLOTTER]=plotter.1 [SPECIAL]=special.1
                          [INPUT]=input.1 [MODEM]=modem.1)
declare -A class_text=([DISPLAY]="display driver" [PRINTER]="printer driver" [PLOTTER]="plotter driver"
                       [SPECIAL]="special device driver" [INPUT]="input device driver"
                       [META_IN]="image file input driver" [META_OUT]="image file output driver"
                       [MODEM]="modem driver")
class=
line_number=0
while IFS= read -r line; do
  line=${line%$'\r'}
  line_number=$((line_number + 1))
  [ "$line_number" -le 2 ] && continue
  [ "$line" = END ] && break
  if [ -n "${class_disk[$line]:-}" ]; then
    class=$line
    if [ -n "${class_default[$class]:-}" ]; then
      f=$(driver_file "${class_default[$class]}")
      stand_in "$out/${class_disk[$class]}/$f" "${class_text[$class]}, the default of its class"
    fi
    continue
  fi
  [ -n "$class" ] && [ -n "$line" ] || continue
  f=$(driver_file "$line")
  stand_in "$out/${class_disk[$class]}/$f" "${class_text[$class]}, entry $line of the device list"
done < "$here/devices.txt"

stand_in "$out/drivers1/qta_vdi.dd" "base graphics driver"
while IFS= read -r font; do
  [ -n "$font" ] && stand_in "$out/drivers1/$font" "font of the font list"
done < "$here/fonts.txt"
for font in rm104551.fnt rm114551.fnt rm124551.fnt; do
  stand_in "$out/art/$font" "font of the Art program"
done
stand_in "$out/layout/milotus.dd" "import driver of the Layout program"
