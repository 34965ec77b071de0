#!/usr/bin/env bash
# The package as a user gets it: `cmake --install` into a scratch prefix;
# there, the installed vrx with no system says to run vrx-setup, vrx-setup
# makes the user's system (and leaves it alone the second time), and the
# installed vrx, headless, reaches its Programs menu on it. Then the same
# from the Debian package (cpack -G DEB) unpacked with dpkg -x into a
# scratch root, when dpkg is there, with its dependencies declared and,
# when lintian is there, with nothing it finds fault with.
#
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d /tmp/vrx-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# run_as_user HOME PROGRAM [ARGS...]: a user whose home is in the scratch
# folder, with none of the machine's settings of the test's own run (a
# sanitizer build's options pass).
run_as_user() {
  local home=$1
  shift
  env -i PATH=/usr/bin:/bin HOME="$home" TERM=dumb \
    ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} timeout 120 "$@"
}

# check_prefix NAME PREFIX: the installed files, vrx-setup and the installed
# vrx from PREFIX (the folder holding bin/, share/, libexec/).
check_prefix() {
  local name=$1 prefix=$2
  local home=$scratch/$name-home
  mkdir -p "$home"
  for f in bin/vrx bin/vrx-setup bin/installer bin/wordimp bin/wordimpc bin/tofcconv libexec/vrx/vrx; do
    [ -x "$prefix/$f" ] || fail "$name: $f is not an installed program"
  done
  for page in vrx installer tofcconv wordimp wordimpc vrx-setup; do
    [ -f "$prefix/share/man/man1/$page.1.gz" ] || fail "$name: no manual page $page.1.gz"
  done
  for d in system drivers1 drivers2 art graphs layout words; do
    [ -d "$prefix/share/vrx/$d" ] || fail "$name: no diskette $d in share/vrx"
  done
  [ -f "$prefix/share/vrx/full_install.keys" ] || fail "$name: no full_install.keys in share/vrx"
  # The installed diskette's vrx.exe starts the installed program, not the build's.
  grep -q "/libexec/vrx/vrx\"" "$prefix/share/vrx/system/vrx.exe" || fail "$name: vrx.exe names no installed program"
  if grep -qF "$build" "$prefix/share/vrx/system/vrx.exe"; then fail "$name: vrx.exe starts the build's vrx"; fi

  # No system yet: the installed vrx says what to do, exit status 1.
  local out status=0
  out=$(run_as_user "$home" "$prefix/bin/vrx" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$name: vrx without a system ended with $status: $out"
  grep -q "run vrx-setup" <<<"$out" || fail "$name: vrx without a system did not name vrx-setup: $out"

  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" 2>&1) || fail "$name: vrx-setup failed: $out"
  local system=$home/.local/share/vrx
  for f in setup.\$ ovsystem ovwords ovgraphs ovart ovlayout devices.\$ fonts.\$ lum.ct qta_vdi.dd vrx.exe; do
    [ -f "$system/$f" ] || fail "$name: vrx-setup left no $f in $system"
  done
  [ -d "$system/data" ] || fail "$name: vrx-setup made no data directory in $system"
  [ "$(cat "$home/.config/vrx/system")" = "$system" ] || fail "$name: vrx-setup did not record $system"

  # A second vrx-setup leaves the user's system as it is.
  printf 'changed by the user\r\n' >> "$system/setup.\$"
  local before
  before=$(md5sum < "$system/setup.\$")
  status=0
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$name: a second vrx-setup ended with $status"
  [ "$(md5sum < "$system/setup.\$")" = "$before" ] || fail "$name: a second vrx-setup changed setup.\$"
  sed -i '$d' "$system/setup.\$"

  # A Setup save stopped between its renames: the old settings under the
  # holding name, the new ones (autohelp on) whole under the temporary
  # name, nothing under setup.$. vrx-setup leaves it; vrx starts it below
  # and puts the new settings in place.
  local saved=$scratch/$name-saved-setup
  awk 'NR == 33 { print "2\r"; next } { print }' "$system/setup.\$" > "$saved"
  cmp -s "$saved" "$system/setup.\$" && fail "$name: the saved setup does not differ"
  cp "$saved" "$system/setup.%\$"
  mv "$system/setup.\$" "$system/setup.!\$"
  status=0
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$name: vrx-setup over a stopped Setup save ended with $status: $out"
  [ -e "$system/setup.\$" ] && fail "$name: vrx-setup installed over a stopped Setup save"

  # The installed vrx, headless, on the user's system: the Programs menu.
  local screens=$scratch/$name-screens
  mkdir -p "$screens"
  printf '<wait><dump><Esc>y' > "$scratch/$name-keys"
  out=$(cd / && run_as_user "$home" env VRX_KEYS="$scratch/$name-keys" VRX_SCREENS="$screens" \
        "$prefix/bin/vrx" 2>&1) || fail "$name: the installed vrx failed: $out"
  grep -q "Programs:  Words  Graphs  Art  Layout  System" "$screens/screen-001.txt" ||
    fail "$name: no Programs menu: $(cat "$screens/screen-001.txt")"
  cmp -s "$saved" "$system/setup.\$" || fail "$name: vrx did not put the stopped save's settings in place"

  # A folder of the user's choice: recorded, and started from there.
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" "$home/other system" 2>&1) ||
    fail "$name: vrx-setup FOLDER failed: $out"
  [ -f "$home/other system/setup.\$" ] || fail "$name: vrx-setup FOLDER made no system"
  rm -f "$screens"/*
  out=$(run_as_user "$home" env VRX_KEYS="$scratch/$name-keys" VRX_SCREENS="$screens" \
        "$prefix/bin/vrx" 2>&1) || fail "$name: the installed vrx on FOLDER failed: $out"
  grep -q "Programs:" "$screens/screen-001.txt" || fail "$name: no Programs menu from FOLDER"
  echo "$name: installed, set up and started"
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_prefix install "$scratch/prefix"

if command -v dpkg-deb >/dev/null && command -v cpack >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
    fail "cpack: $(tail -20 "$scratch/cpack.log")"
  deb=$(ls "$scratch/package"/vrx_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  grep -q "libtinfo" <<<"$depends" || fail "the package does not depend on the terminfo library: $depends"
  grep -q "libstdc++" <<<"$depends" || fail "the package does not depend on the C++ run time: $depends"
  # apt resolves its dependencies as `apt install ./vrx_*.deb` would.
  if command -v apt-get >/dev/null; then
    out=$(apt-get install -s "$deb" 2>&1) || fail "apt-get cannot install the package: $out"
    grep -q "^Inst vrx " <<<"$out" || fail "apt-get would not install vrx: $out"
  fi
  # The package as Debian's own checker judges it: no error, no warning.
  if command -v lintian >/dev/null; then
    out=$(lintian --allow-root --fail-on error,warning "$deb" 2>&1) || fail "lintian finds fault with the package: $out"
  else
    echo "lintian missing: the package was not checked by it"
  fi
  dpkg -x "$deb" "$scratch/root"
  check_prefix deb "$scratch/root/usr"
else
  echo "dpkg-deb or cpack missing: the Debian package was not checked"
fi
echo "the installed package runs"
