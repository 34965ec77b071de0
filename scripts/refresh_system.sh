# Sourced, not run: refresh_system, which puts the programs of a set of
# distribution diskettes into an installed system whose copies differ from
# them, as after an upgrade that brought new overlay files. One shell
# function for every installed system: the run command's (through
# install_system.sh) and a user's (through the installed vrx and
# vrx-setup --refresh).
#
# The system's programs are what the diskettes hold that no one but the
# installation writes: vrx.exe, the overlay files (ov*), the drivers (*.dd)
# and the fonts (*.fnt). A program the system does not hold (not chosen
# when it was installed) stays off; vrx.exe, which starts the system, is
# always put in. The settings (setup.$ and the side files of its save),
# the lists (devices.$, fonts.$, whose numbers and names the settings
# refer to), the colour table and the data are never touched.
#
# Content decides, not file times (a package may keep its files' times):
# a copy that differs from the diskettes' is replaced, whole under its
# name at every moment: the new copy is written and synced under a side
# name (a host name that is no DOS name, out of the programs' sight), then
# renamed over the old one.
#
# The functions keep their names local (Debian's sh and bash both know
# local): the callers' own, such as vrx's $system, stay as they were.
# shellcheck disable=SC3043

# refresh_system SYSTEM DISKETTES WHO: DISKETTES is the folder of the
# diskette folders (system, drivers1, ...). Writes the name of each file
# refreshed on standard output, one a line; a file that cannot be
# refreshed stays as it was, with a line "WHO: cannot refresh ..." on
# standard error, and the status is then 1.
refresh_system() {
  local system="$1" disks="$2" who="$3" status=0 file name side
  # The pairs of copies to compare, the diskettes' first.
  set --
  for file in "$disks"/system/vrx.exe "$disks"/*/ov* "$disks"/*/*.dd "$disks"/*/*.fnt; do
    [ -f "$file" ] || continue
    name=${file##*/}
    [ "$name" = vrx.exe ] || [ -f "$system/$name" ] || continue
    set -- "$@" "$file" "$system/$name"
  done
  # Each start of vrx asks: one process tells that nothing differs.
  refresh_system_same "$@" && return 0
  while [ $# -gt 0 ]; do
    file=$1 name=${1##*/}
    shift 2
    cmp -s "$file" "$system/$name" 2>/dev/null && continue
    side=$system/.$name.$$
    # cat, not cp: the copy takes the folder's usual mode, as the
    # installer's copies do, not the installation's execute bits.
    if { cat "$file" > "$side" && sync "$side" && mv -fT "$side" "$system/$name"; } 2>/dev/null; then
      echo "$name"
    else
      rm -f "$side"
      echo "$who: cannot refresh $name in $system; it stays as it was" >&2
      status=1
    fi
  done
  return "$status"
}

# refresh_system_same FILE COPY ...: true when every COPY has its FILE's
# content by its checksum; false when one differs, is missing, or a
# checksum could not be had (the caller then compares byte for byte).
refresh_system_same() {
  local sums ours theirs rest
  [ $# -gt 0 ] || return 0
  sums=$(md5sum -- "$@" 2>/dev/null) || return 1
  while read -r ours rest && read -r theirs rest; do
    [ "$ours" = "$theirs" ] || return 1
  done <<SUMS
$sums
SUMS
  return 0
}
