#!/usr/bin/env bash
# The package as a user gets it: `cmake --install` into a scratch prefix;
# there, every command named for the system, with its manual page, and
# each with a Unix program's manners (help, an unknown option refused,
# messages that begin with its name, tidy paths); the installed vrx with
# no system says to run vrx-setup, vrx-setup makes the user's system (and
# leaves it alone the second time, refuses a folder it cannot use before
# making it), and the installed vrx, headless, reaches its Programs menu on
# it, its first printout arrives in the system's folder at once, and it
# draws a picture with its drawing module. Then
# the same
# from the Debian package (cpack -G DEB) unpacked with dpkg -x into a
# scratch root, when dpkg is there, with its dependencies declared and,
# when lintian is there, with nothing it finds fault with. From each, an
# upgrade: a system made by an earlier installation, whose programs differ,
# started by this one's vrx with its settings, lists and data kept.
#
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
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

# swap_note DESTINATION OLD_SIDE NEW_SIDE OLD_SIZE NEW_SIZE: the note a
# save leaves in its folder while it swaps the two versions (COPYSWAP.$$$):
# the five lines, then their FNV-1a check in hex, each ended by CR LF.
swap_note() {
  local text c i hash=2166136261
  text=$(printf '%s\r\n' "$@"; printf x)
  text=${text%x}
  for ((i = 0; i < ${#text}; i++)); do
    printf -v c '%d' "'${text:i:1}"
    hash=$(( ((hash ^ c) * 16777619) & 0xFFFFFFFF ))
  done
  printf '%s%08X\r\n' "$text" "$hash"
}

# print_files NAME HOME BREAK COMMAND...: COMMAND (the installed vrx, or sh
# on a system's vrx.exe) prints the file list of the system's data folder
# from System, Utilities, Files, Printout, and leaves, the screen dumped at
# "Press ENTER to begin printing" and at the Files menu after it into
# $scratch/NAME-print; with BREAK "break", Ctrl-Break follows the Enter.
print_files() {
  local name=$1 home=$2 break=$3
  shift 3
  local screens=$scratch/$name-print out
  rm -rf "$screens"
  mkdir -p "$screens"
  local keys='<wait><Enter><wait>u<wait>f<wait>a<wait>p<wait><dump><Enter>'
  [ "$break" = break ] && keys+='<Break>'
  keys+='<wait><dump><Esc><wait><Esc><wait><Esc><wait><Esc><wait>y'
  printf '%s' "$keys" > "$scratch/$name-print-keys"
  out=$(cd / && run_as_user "$home" env VRX_KEYS="$scratch/$name-print-keys" VRX_SCREENS="$screens" "$@" 2>&1) ||
    fail "$name: the printout's run failed: $out"
  grep -q "Press ENTER to begin printing" "$screens/screen-001.txt" ||
    fail "$name: no printout was started: $(cat "$screens/screen-001.txt")"
  grep -q "Files:  Copy" "$screens/screen-002.txt" || fail "$name: no Files menu after the printout: $(cat "$screens/screen-002.txt")"
  if grep -q "not ready" "$screens/screen-002.txt"; then fail "$name: the printout asked: $(cat "$screens/screen-002.txt")"; fi
}

# first_printout NAME HOME SYSTEM PREFIX: a system started with no
# VRX_LPT1 prints into lpt1.prn in its folder, each printout there within a
# second of the Enter that starts it, through the installed vrx and (when
# it starts this installation's program) through vrx.exe alike; a VRX_LPT1 of the user's own is where it goes instead;
# set and empty, it is no printer, whose wait Ctrl-Break ends at once.
first_printout() {
  local name=$1 home=$2 system=$3 prefix=$4
  local printout=$system/lpt1.prn how size asked printed
  printf 'a file to list\r\n' > "$system/data/plan.pal"
  local ways=(vrx)
  # An unpacked package's vrx.exe names the program where the package
  # installs it, which only an installation of the package puts there.
  grep -qF "\"$prefix/libexec/vrx/vrx\"" "$system/vrx.exe" && ways+=(vrx.exe)
  for how in "${ways[@]}"; do
    size=0
    [ -f "$printout" ] && size=$(wc -c < "$printout")
    if [ "$how" = vrx ]; then
      print_files "$name" "$home" no "$prefix/bin/vrx"
    else
      print_files "$name" "$home" no sh "$system/vrx.exe"
    fi
    [ -f "$printout" ] || fail "$name: the printout through $how made no $printout"
    tail -c +$((size + 1)) "$printout" > "$scratch/$name-printed"
    grep -q 'DIRECTORY: c:\\data\\' "$scratch/$name-printed" ||
      fail "$name: the printout through $how is not in $printout: $(cat "$scratch/$name-printed")"
    asked=$(stat -c %.3Y "$scratch/$name-print/screen-001.txt" | tr -d .)
    printed=$(stat -c %.3Y "$printout" | tr -d .)
    ((printed - asked < 1000)) || fail "$name: the printout through $how took $((printed - asked)) ms"
  done
  size=$(wc -c < "$printout")
  print_files "$name" "$home" no env VRX_LPT1="file:$home/mine.prn" "$prefix/bin/vrx"
  grep -q 'DIRECTORY: c:\\data\\' "$home/mine.prn" || fail "$name: the printout did not go where VRX_LPT1 said"
  local started took
  started=$(date +%s%3N)
  print_files "$name" "$home" break env VRX_LPT1= "$prefix/bin/vrx"
  took=$(($(date +%s%3N) - started))
  ((took < 10000)) || fail "$name: Ctrl-Break left the printout waiting for $took ms"
  [ "$(wc -c < "$printout")" -eq "$size" ] || fail "$name: a printout went into $printout with VRX_LPT1 set and empty"
  rm "$system/data/plan.pal" "$home/mine.prn"
}

# first_picture NAME HOME SYSTEM PREFIX: the installed vrx draws an image
# of the data folder into a PDF file through System, Output, File, with the
# drawing module it opens from the installation's lib/vrx/modules/.
first_picture() {
  local name=$1 home=$2 system=$3 prefix=$4 out
  [ -f "$prefix/lib/vrx/modules/vrx-drawing.so" ] || fail "$name: no drawing module in lib/vrx/modules"
  cp "$src/fuzz/corpus/cgm/word_chart.cgm" "$system/data/chart.cgm"
  printf '<wait><Enter><wait>o<wait>f<wait>l<wait><F8><F10><wait>drawn<Enter><wait><Esc><wait><Esc><wait><Esc>y' \
    > "$scratch/$name-picture-keys"
  out=$(cd / && run_as_user "$home" env VRX_KEYS="$scratch/$name-picture-keys" "$prefix/bin/vrx" 2>&1) ||
    fail "$name: the installed vrx did not go through Output: $out"
  [ "$(head -c 5 "$system/data/drawn.pdf" 2>/dev/null)" = "%PDF-" ] || fail "$name: the installed vrx drew no PDF: $out"
  rm "$system/data/chart.cgm" "$system/data/drawn.pdf"
}

# check_prefix NAME PREFIX: the installed files, vrx-setup and the installed
# vrx from PREFIX (the folder holding bin/, share/, libexec/).
check_prefix() {
  local name=$1 prefix=$2
  local home=$scratch/$name-home
  mkdir -p "$home"
  local commands=(vrx vrx-setup vrx-installer vrx-tofcconv vrx-wordimp vrx-wordimpc vrx-graphimp vrx-export) command
  for command in "${commands[@]}"; do
    [ -x "$prefix/bin/$command" ] || fail "$name: bin/$command is not an installed program"
    [ -f "$prefix/share/man/man1/$command.1.gz" ] || fail "$name: no manual page $command.1.gz"
  done
  [ -x "$prefix/libexec/vrx/vrx" ] || fail "$name: libexec/vrx/vrx is not an installed program"
  # Nothing else on the PATH, and nothing there that does not name the system.
  [ "$(ls "$prefix/bin" | sort)" = "$(printf '%s\n' "${commands[@]}" | sort)" ] ||
    fail "$name: bin/ holds $(ls "$prefix/bin" | tr '\n' ' ')"
  check_manners "$name" "$prefix"
  for d in system drivers1 drivers2 art graphs layout words; do
    [ -d "$prefix/share/vrx/$d" ] || fail "$name: no diskette $d in share/vrx"
  done
  [ -f "$prefix/share/vrx/full_install.keys" ] || fail "$name: no full_install.keys in share/vrx"
  # The installed diskette's vrx.exe starts the installed program, not the build's.
  grep -q "/libexec/vrx/vrx\"" "$prefix/share/vrx/system/vrx.exe" || fail "$name: vrx.exe names no installed program"
  if grep -qF "$build" "$prefix/share/vrx/system/vrx.exe"; then fail "$name: vrx.exe starts the build's vrx"; fi

  # An unknown option to vrx-setup changes nothing: no folder of its name,
  # no system.
  local out status=0
  out=$(cd "$home" && run_as_user "$home" "$prefix/bin/vrx-setup" --bogus 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "$name: vrx-setup --bogus ended with $status: $out"
  [ "$out" = "vrx-setup: unknown option --bogus; usage: vrx-setup [--refresh] [FOLDER], vrx-setup --help or vrx-setup --version" ] ||
    fail "$name: vrx-setup --bogus said: $out"
  [ -e "$home/--bogus" ] && fail "$name: vrx-setup --bogus made a folder --bogus"
  [ -e "$home/.local" ] && fail "$name: vrx-setup --bogus made a system"
  # A folder the drive map cannot name is refused before it is made; a
  # folder that is a file, or lies in one, is told as such.
  status=0
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" "$home/x;b" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$name: vrx-setup \"x;b\" ended with $status: $out"
  [ "$out" = "vrx-setup: $home/x;b holds ; or |, which the machine's drive map cannot name; nothing was made" ] ||
    fail "$name: vrx-setup \"x;b\" said: $out"
  [ -e "$home/x;b" ] && fail "$name: vrx-setup made the folder x;b it refused"
  printf 'a file of the user' > "$home/a file"
  local folder
  for folder in "$home/a file" "$home/a file/system"; do
    status=0
    out=$(run_as_user "$home" "$prefix/bin/vrx-setup" "$folder" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "$name: vrx-setup over a file ended with $status: $out"
    [ "$out" = "vrx-setup: $home/a file is not a folder; nothing was made" ] ||
      fail "$name: vrx-setup $folder said: $out"
  done
  [ "$(cat "$home/a file")" = "a file of the user" ] || fail "$name: vrx-setup changed the user's file"
  rm "$home/a file"

  # No system yet: the installed vrx says what to do, exit status 1.
  out=$(run_as_user "$home" "$prefix/bin/vrx" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$name: vrx without a system ended with $status: $out"
  grep -q "run vrx-setup" <<<"$out" || fail "$name: vrx without a system did not name vrx-setup: $out"

  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" 2>&1) || fail "$name: vrx-setup failed: $out"
  local system=$home/.local/share/vrx
  [ "$(head -n 1 <<<"$out")" = "Installed the system in $system; start it with vrx." ] || fail "$name: vrx-setup said: $out"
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
  swap_note SETUP.\$ SETUP.!\$ SETUP.%\$ "$(wc -c < "$system/setup.\$")" "$(wc -c < "$saved")" \
    > "$system/copyswap.\$\$\$"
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
  first_printout "$name" "$home" "$system" "$prefix"
  first_picture "$name" "$home" "$system" "$prefix"

  # A folder of the user's choice, named from where the user is and with a
  # detour: made, told and recorded as the one path it is.
  mkdir -p "$home/work"
  out=$(cd "$home/work" && run_as_user "$home" "$prefix/bin/vrx-setup" "../work/../other system" 2>&1) ||
    fail "$name: vrx-setup FOLDER failed: $out"
  [ -f "$home/other system/setup.\$" ] || fail "$name: vrx-setup FOLDER made no system"
  [ "$(head -n 1 <<<"$out")" = "Installed the system in $home/other system; start it with vrx." ] ||
    fail "$name: vrx-setup FOLDER said: $out"
  [ "$(cat "$home/.config/vrx/system")" = "$home/other system" ] ||
    fail "$name: vrx-setup FOLDER recorded $(cat "$home/.config/vrx/system")"
  rm -f "$screens"/*
  out=$(run_as_user "$home" env VRX_KEYS="$scratch/$name-keys" VRX_SCREENS="$screens" \
        "$prefix/bin/vrx" 2>&1) || fail "$name: the installed vrx on FOLDER failed: $out"
  grep -q "Programs:" "$screens/screen-001.txt" || fail "$name: no Programs menu from FOLDER"
  echo "$name: installed, set up and started"
}

# check_manners NAME PREFIX: each installed program answers -h and
# --version as the command it is installed as, names a manual page that is
# installed, refuses an unknown option on one line of standard error with
# exit status 2 before anything starts, and begins every message there
# with its installed name.
check_manners() {
  local name=$1 prefix=$2 home=$scratch/$1-manners command out status page
  mkdir -p "$home"
  for command in vrx vrx-setup vrx-installer vrx-wordimp vrx-wordimpc vrx-graphimp vrx-export; do
    status=0
    out=$(run_as_user "$home" "$prefix/bin/$command" -h 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "$name: $command -h ended with $status: $out"
    [ "$(head -n 1 <<<"$out" | cut -d ' ' -f 1-2)" = "Usage: $command" ] || fail "$name: $command -h said: $out"
    page=$(sed -n 's/^See the manual page \(.*\)(1)\.$/\1/p' <<<"$out")
    [ -f "$prefix/share/man/man1/$page.1.gz" ] || fail "$name: $command -h names the page \"$page\", not installed"
    out=$(run_as_user "$home" "$prefix/bin/$command" --version 2>&1) || fail "$name: $command --version: $out"
    [ "$out" = "$command (vrx) $(sed -n 's/^vrx (vrx) //p' <<<"$(run_as_user "$home" "$prefix/bin/vrx" --version)")" ] ||
      fail "$name: $command --version said: $out"
    status=0
    out=$(cd "$home" && run_as_user "$home" "$prefix/bin/$command" --bogus 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 2 ] || fail "$name: $command --bogus ended with $status: $out"
    [[ $out == "$command: unknown option --bogus; usage: "* && $out != *$'\n'* ]] ||
      fail "$name: $command --bogus said: $out"
  done
  out=$(run_as_user "$home" "$prefix/bin/vrx-tofcconv" /? 2>&1) || fail "$name: vrx-tofcconv /? failed: $out"
  [ "$(head -n 1 <<<"$out")" = "Usage: vrx-tofcconv [PROJECT [DESTINATION [/A | /O]]]" ] ||
    fail "$name: vrx-tofcconv /? said: $out"
  # The machine's messages, after the installed name.
  for command in vrx-installer vrx-tofcconv vrx-wordimp vrx-wordimpc vrx-graphimp; do
    status=0
    out=$(run_as_user "$home" env VRX_DRIVES=C "$prefix/bin/$command" 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 2 ] && [ "$out" = "$command: VRX_DRIVES: \"C\" is not LETTER=DIRECTORY" ] ||
      fail "$name: $command with a bad drive map ended with $status: $out"
  done
  out=$(cd "$home" && run_as_user "$home" "$prefix/bin/vrx-wordimp" <<<"none.txt" 2>&1 >/dev/null) || true
  [ "$out" = "vrx-wordimp: can't open input file none.txt" ] || fail "$name: vrx-wordimp said: $out"
  out=$(cd "$home" && run_as_user "$home" "$prefix/bin/vrx-graphimp" <<<"none.csv" 2>&1 >/dev/null) || true
  [ "$out" = "vrx-graphimp: can't open table file none.csv" ] || fail "$name: vrx-graphimp said: $out"
  # The installed vrx-export draws a picture with the cairo it was built on.
  out=$(run_as_user "$home" "$prefix/bin/vrx-export" "$src/fuzz/corpus/cgm/word_chart.cgm" "$home/chart.pdf" 2>&1) ||
    fail "$name: vrx-export failed: $out"
  [ "$(head -c 5 "$home/chart.pdf")" = "%PDF-" ] || fail "$name: vrx-export wrote no PDF"
}

# The System program's parts, and Words, each to its first screen: the
# box of Communications, the Output and Projects menus, the first Setup
# page, the Utilities menu and the Words menu.
parts_keys='<wait>s<wait>c<wait><dump><Enter><wait>o<wait><dump><Esc><wait>p<wait><dump><Esc><wait>s<wait><dump><Esc><wait>u<wait><dump><Esc><wait><Esc><wait>w<wait><dump><Esc><wait><Esc>y'
parts_screens=("Sends images and projects to a service bureau." "Output:  Screen  Printer  File"
               "Projects:  Activate  Create  Deactivate  Edit  Verify" "Directories and programs *Setup page 1 of 4"
               "Utilities:  Files  Macros  Palettes" "Words:  Create  Edit  Show  Print")

# same_as_package NAME SYSTEM PREFIX FILE...: each FILE of SYSTEM is the
# package's copy on its diskettes.
same_as_package() {
  local name=$1 system=$2 prefix=$3 file
  shift 3
  for file in "$@"; do
    cmp -s "$system/$file" "$(ls "$prefix"/share/vrx/*/"$file")" || fail "$name: $file is not the package's"
  done
}

# check_upgrade NAME PREFIX: the user made a system with an earlier
# installation, a copy of PREFIX's under another prefix whose overlay files
# name routines this build no longer has (part_not_provided for
# part_not_included, words_pregram for words_program), whose display
# driver is another build's and whose lists and colour table differ; the
# user took Art off and changed the setup. PREFIX's vrx starts that system
# with PREFIX's programs and the user's settings, lists and data, and every
# part of System works; vrx-setup --refresh does the same on request.
check_upgrade() {
  local name=$1 prefix=$2
  local home=$scratch/$name-upgrade-home old=$scratch/$name-old
  local system="$home/old system" programs=(vrx.exe ovsystem ovwords ovgraphs ovlayout vga.dd roman.fnt)
  mkdir -p "$home"
  cp -a "$prefix" "$old"
  # Its vrx.exe starts its own program.
  sed -i "s|[^ \"(]*/libexec/vrx/vrx|$old/libexec/vrx/vrx|g" "$old/share/vrx/system/vrx.exe"
  perl -0777 -pi -e 's/part_not_included/part_not_provided/g' "$old/share/vrx/system/ovsystem"
  perl -0777 -pi -e 's/words_program/words_pregram/g' "$old/share/vrx/words/ovwords"
  printf 'vrx stand-in vga.dd: the display driver of an earlier build\r\n' > "$old/share/vrx/drivers2/vga.dd"
  sed -i '1s/.*/Device list of an earlier distribution\r/' "$old/share/vrx/system/devices.\$"
  printf 'vrx colour table of an earlier build\r\n' > "$old/share/vrx/system/lum.ct"
  local out status
  out=$(run_as_user "$home" "$old/bin/vrx-setup" "$system" 2>&1) || fail "$name: the earlier vrx-setup failed: $out"
  local file
  for file in vrx.exe ovsystem ovwords vga.dd devices.\$ lum.ct; do
    cmp -s "$system/$file" "$(ls "$prefix"/share/vrx/*/"$file")" && fail "$name: the earlier system's $file is the package's"
  done
  rm "$system/ovart"
  sed -i '33s/.*/2\r/' "$system/setup.\$"   # autohelp on
  printf 'the user'"'"'s chart' > "$system/data/plan.cht"
  local kept=$scratch/$name-kept
  mkdir -p "$kept"
  cp "$system/setup.\$" "$system/devices.\$" "$system/fonts.\$" "$system/lum.ct" "$system/data/plan.cht" "$kept"/

  local screens=$scratch/$name-upgrade-screens
  mkdir -p "$screens"
  printf '%s' "$parts_keys" > "$scratch/$name-parts-keys"
  out=$(cd / && run_as_user "$home" env VRX_KEYS="$scratch/$name-parts-keys" VRX_SCREENS="$screens" \
        "$prefix/bin/vrx" 2>&1) || fail "$name: the upgraded vrx did not go through System: $out"
  local n=0 text
  for text in "${parts_screens[@]}"; do
    n=$((n + 1))
    grep -q "$text" "$screens/screen-00$n.txt" || fail "$name: after the upgrade, no \"$text\": $(cat "$screens/screen-00$n.txt")"
  done
  same_as_package "$name" "$system" "$prefix" "${programs[@]}"
  [ -e "$system/ovart" ] && fail "$name: the upgrade put in Art, which the user took off"
  for file in setup.\$ devices.\$ fonts.\$ lum.ct; do
    cmp -s "$kept/$file" "$system/$file" || fail "$name: the upgrade changed $file"
  done
  cmp -s "$kept/plan.cht" "$system/data/plan.cht" || fail "$name: the upgrade changed the user's data"
  for file in "$system"/.[!.]*; do
    [ -e "$file" ] && fail "$name: the upgrade left a side file: $file"
  done

  # On request: the recorded system by default, a FOLDER named, a file
  # that cannot be replaced (a folder in its way), and a folder without a
  # system refused.
  cp "$old/share/vrx/system/ovsystem" "$system/ovsystem"
  cp "$old/share/vrx/drivers2/vga.dd" "$system/vga.dd"
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" --help)
  grep -q -- "--refresh \[FOLDER\]" <<<"$out" || fail "$name: vrx-setup --help does not tell --refresh: $out"
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" --refresh 2>&1) || fail "$name: vrx-setup --refresh failed: $out"
  [ "$out" = "Refreshed in $system: ovsystem vga.dd" ] || fail "$name: vrx-setup --refresh said: $out"
  same_as_package "$name" "$system" "$prefix" "${programs[@]}"
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" --refresh "$system" 2>&1) ||
    fail "$name: vrx-setup --refresh FOLDER failed: $out"
  [ "$out" = "The system in $system has this installation's programs already." ] ||
    fail "$name: vrx-setup --refresh on a refreshed system said: $out"
  cp "$old/share/vrx/words/ovwords" "$system/ovwords"
  rm "$system/vrx.exe" && mkdir -p "$system/vrx.exe/in the way"
  status=0
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" --refresh "$system" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$name: vrx-setup --refresh over a folder named vrx.exe ended with $status: $out"
  # The file it could not refresh told, the others refreshed all the same.
  [ "$out" = "vrx-setup: cannot refresh vrx.exe in $system; it stays as it was
Refreshed in $system: ovwords" ] || fail "$name: vrx-setup --refresh over a folder named vrx.exe said: $out"
  same_as_package "$name" "$system" "$prefix" ovwords
  rm -r "$system/vrx.exe"
  status=0
  out=$(run_as_user "$home" "$prefix/bin/vrx-setup" --refresh "$home" 2>&1) || status=$?
  if [ "$status" -ne 1 ] || [ "$out" != "vrx-setup: no installed system in $home; nothing was refreshed" ]; then
    fail "$name: vrx-setup --refresh on a folder without a system ended with $status: $out"
  fi
  echo "$name: an earlier installation's system upgraded"
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_prefix install "$scratch/prefix"
check_upgrade install "$scratch/prefix"

if command -v dpkg-deb >/dev/null && command -v cpack >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
    fail "cpack: $(tail -20 "$scratch/cpack.log")"
  deb=$(ls "$scratch/package"/vrx_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  grep -q "libtinfo" <<<"$depends" || fail "the package does not depend on the terminfo library: $depends"
  grep -q "libstdc++" <<<"$depends" || fail "the package does not depend on the C++ run time: $depends"
  grep -q "libcairo2" <<<"$depends" || fail "the package does not depend on cairo, which its drawing needs: $depends"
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
  check_upgrade deb "$scratch/root/usr"
else
  echo "dpkg-deb or cpack missing: the Debian package was not checked"
fi
echo "the installed package runs"
