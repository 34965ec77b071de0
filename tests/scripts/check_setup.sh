#!/usr/bin/env bash
# scripts/setup.sh run by a user who is not root: with packages missing it
# installs them through sudo where there is one, and otherwise says that it
# needs root and stops without calling apt; with nothing missing it does
# nothing. dpkg, apt-get and sudo are stand-ins that note their calls; a
# root caller runs the script as nobody. Usage: check_setup.sh SOURCE_DIR
set -euo pipefail
src=$1
as_user=()
if ((EUID == 0)); then
  command -v setpriv >/dev/null || { echo "setpriv is not installed"; exit 77; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
# A copy that the user nobody can read, wherever the checkout lies.
cp "$src/scripts/setup.sh" "$tmp/setup.sh"
chmod 644 "$tmp/setup.sh"

status=0
# run NAME DPKG_STATUS WITH_SUDO: runs setup.sh with only the stand-ins on
# the PATH; leaves its output in $tmp/NAME.out and the calls in $tmp/NAME.calls
run() {
  local bin=$tmp/$1.bin calls=$tmp/$1.calls
  mkdir "$bin"; : > "$calls"; chmod 666 "$calls"
  ln -s "$(command -v env)" "$bin/env"
  printf '#!/bin/sh\nexit %s\n' "$2" > "$bin/dpkg"
  printf '#!/bin/sh\necho "apt-get $*" >> %s\necho "E: Could not open lock file" >&2\nexit 100\n' "$calls" > "$bin/apt-get"
  if [[ $3 == yes ]]; then printf '#!/bin/sh\necho "sudo $*" >> %s\n' "$calls" > "$bin/sudo"; fi
  chmod 755 "$bin" "$bin"/*
  set +e
  "${as_user[@]}" "$(command -v env)" -i PATH="$bin" "$BASH" "$tmp/setup.sh" > "$tmp/$1.out" 2>&1
  echo $? > "$tmp/$1.rc"
  set -e
}
fail() { echo "FAIL: $1"; echo "-- output:"; cat "$tmp/$2.out"; echo "-- calls:"; cat "$tmp/$2.calls"; status=1; }

run nothing_missing 0 no
[[ $(cat "$tmp/nothing_missing.rc") == 0 && ! -s "$tmp/nothing_missing.out" && ! -s "$tmp/nothing_missing.calls" ]] ||
  fail "with nothing missing it should do nothing and succeed" nothing_missing

run no_sudo 1 no
[[ $(cat "$tmp/no_sudo.rc") != 0 ]] || fail "without root or sudo it should fail" no_sudo
grep -q '^setup.sh: installing .*lintian needs root' "$tmp/no_sudo.out" || fail "it should say that it needs root" no_sudo
[[ ! -s "$tmp/no_sudo.calls" ]] || fail "it should not call apt-get" no_sudo

run with_sudo 1 yes
[[ $(cat "$tmp/with_sudo.rc") == 0 ]] || fail "through sudo it should succeed" with_sudo
grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install .*g++.*lintian' "$tmp/with_sudo.calls" ||
  fail "it should install the missing packages through sudo" with_sudo
! grep -q '^apt-get' "$tmp/with_sudo.calls" || fail "it should not call apt-get itself" with_sudo

exit $status
