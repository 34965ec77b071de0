#!/usr/bin/env bash
# Makes the README's pictures of the real screens: installs a system with
# the build's installer from the build's diskettes (the key script of a full
# installation), adds a few files of a user's with fixed dates, then runs
# each key script docs/pictures/NAME.keys against it (vrx, or for
# installer.keys the installer on the diskettes) and keeps the screen of
# its <dump>, drawn as SVG, as docs/NAME.svg.
#
#   scripts/make_pictures.sh [BUILD_DIR]            writes docs/*.svg
#   scripts/make_pictures.sh --check [BUILD_DIR]    fails if a committed
#                                                   picture is not what the
#                                                   program shows now
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
check=no
if [ "${1:-}" = --check ]; then
  check=yes
  shift
fi
build=$(cd "${1:-$top/build}" && pwd)
pictures=$top/docs/pictures
work=$(mktemp -d /tmp/vrx-pictures-XXXXXX)
trap 'rm -rf "$work"' EXIT

d=$build/diskettes
diskettes="$d/system|$d/drivers1|$d/drivers2|$d/art|$d/graphs|$d/layout|$d/words"

# A run as a user's would be: none of this shell's machine settings, the
# clock's zone fixed so that file times show the same everywhere.
# (A sanitizer build's options pass, so its runs end as the tests' do.)
machine() {
  env -i PATH=/usr/bin:/bin HOME="$work" TZ=UTC VRX_SCREEN_FORMAT=svg \
    ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} "$@"
}

# The installed system all the pictures of vrx start from.
base=$work/system
mkdir -p "$base"
machine VRX_KEYS="$top/diskettes/full_install.keys" VRX_START_DRIVE=A VRX_DRIVES="C=$base;A=$diskettes" \
  "$build/installer" >/dev/null 2>"$work/install.log" || {
  cat "$work/install.log" >&2
  echo "$0: the installation for the pictures did not end" >&2
  exit 1
}
# A user's files in the data directory: a word chart, a graph, a project
# and a palette.
lines() { for ((i = 0; i < $1; i++)); do printf '%s\r\n' "${2:-}"; done; }
lines 375 > "$base/data/sales.wdf"
lines 120 '10' > "$base/data/growth.gdf"
lines 283 > "$base/data/review.pro"
lines 34 '1' > "$base/data/blues.pal"
find "$base" -exec touch -h -d '1989-06-12 09:30:00 UTC' {} +

out=$work/pictures
mkdir -p "$out"
for keys in "$pictures"/*.keys; do
  name=$(basename "$keys" .keys)
  screens=$work/screens-$name
  mkdir -p "$screens"
  status=0
  if [ "$name" = installer ]; then
    target=$work/target-$name
    mkdir -p "$target"
    machine VRX_KEYS="$keys" VRX_SCREENS="$screens" VRX_START_DRIVE=A VRX_DRIVES="C=$target;A=$diskettes" \
      "$build/installer" 2>"$work/$name.log" || status=$?
  else
    cp -a "$base" "$work/system-$name"
    # The file list shows the disk's free space: a disk that fills after
    # 1,000 MB shows the same figure on every host (its size, as DOS
    # reports it, stops at 2 GB, which any host disk the tests run on has).
    (cd "$work/system-$name" &&
      machine VRX_KEYS="$keys" VRX_SCREENS="$screens" VRX_FAULTS="C:full-after=1048576000" "$build/vrx") \
      2>"$work/$name.log" || status=$?
  fi
  # Each script ends at its picture: the run ends when the script is used up.
  if [ "$status" -ne 3 ] || [ ! -f "$screens/screen-001.svg" ] || [ -f "$screens/screen-002.svg" ]; then
    cat "$work/$name.log" >&2
    echo "$0: $name.keys should dump one screen and end there (status $status)" >&2
    exit 1
  fi
  cp "$screens/screen-001.svg" "$out/$name.svg"
done

if [ "$check" = no ]; then
  cp "$out"/*.svg "$top/docs/"
  echo "wrote $(ls "$out" | wc -l) pictures into docs/"
  exit 0
fi
failed=0
for picture in "$out"/*.svg; do
  name=$(basename "$picture")
  if ! cmp -s "$picture" "$top/docs/$name"; then
    echo "docs/$name is not what the program shows now" >&2
    failed=1
  fi
done
for committed in "$top"/docs/*.svg; do
  [ -f "$out/$(basename "$committed")" ] || { echo "docs/$(basename "$committed") has no key script" >&2; failed=1; }
done
if [ "$failed" -ne 0 ]; then
  echo "run scripts/make_pictures.sh to draw them again, and look at them before committing" >&2
  exit 1
fi
echo "every picture is current"
