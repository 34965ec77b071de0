#!/usr/bin/env bash
# The compiler and the linker hold the floors, with the build's own
# commands on a scratch copy of a piece of the keys floor:
# - a copy of a keys source compiles with the keys library's command; with
#   an include of a forms header planted in it, it does not ("No such
#   file"), though the same copy compiles when the whole tree is on the
#   include path: only the keys include root refuses it;
# - the keys link check links the keys library with the floors below it;
#   with a planted keys source that calls a function forms defines (by its
#   linker name, as no forms header can be included) added to a copy of
#   the library, the same link fails on that function.
#   check_enforced.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(cd "$1" && pwd) build=$(cd "$2" && pwd)
if [[ ! -f $build/build.ninja ]]; then
  echo "the build is not a Ninja build: its commands cannot be read back"
  exit 77
fi
scratch=$(mktemp -d /tmp/vrx-floors-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The command that compiles lib/keys/keyboard.cpp into the keys library.
object=lib/keys/CMakeFiles/vrx_keys.dir/keyboard.cpp.o
compile=$(ninja -C "$build" -t commands "$object" | tail -1)
[[ $compile == *"-c $src/lib/keys/keyboard.cpp"* ]] || fail "no compile command for $object: $compile"

# compile SOURCE OBJECT [OPTION]: the keys command on SOURCE, into OBJECT.
compile() {
  local command=${compile//"$object"/$2}
  command=${command//"-c $src/lib/keys/keyboard.cpp"/${3:+$3 }-c $1}
  (cd "$build" && eval "$command") > "$2.log" 2>&1
}

mkdir -p "$scratch/lib/keys"
cp "$src/lib/keys/keyboard.cpp" "$scratch/lib/keys/keyboard.cpp"
compile "$scratch/lib/keys/keyboard.cpp" "$scratch/plain.o" ||
  fail "the copy of keyboard.cpp does not compile with the keys command: $(cat "$scratch/plain.o.log")"
{ echo '#include "lib/forms/help.h"'; cat "$src/lib/keys/keyboard.cpp"; } > "$scratch/lib/keys/upward.cpp"
if compile "$scratch/lib/keys/upward.cpp" "$scratch/upward.o"; then
  fail "keys compiles with an include of lib/forms/help.h"
fi
grep -q 'lib/forms/help.h: No such file' "$scratch/upward.o.log" ||
  fail "the upward include failed otherwise: $(cat "$scratch/upward.o.log")"
compile "$scratch/lib/keys/upward.cpp" "$scratch/upward_wide.o" "-I$src" ||
  fail "the planted include does not compile even with the whole tree: $(cat "$scratch/upward_wide.o.log")"
echo "an include of a floor above keys does not compile in keys"

# The keys link check's command, on a copy of the library.
link=$(ninja -C "$build" -t commands vrx_keys_link_check | tail -1)
[[ $link == *" libvrx_keys.a "* && $link == *" -o vrx_keys_link_check "* ]] || fail "no link command for the keys link check: $link"
link_with() {  # link_with LIBRARY OUTPUT
  local command=${link//" libvrx_keys.a "/" $1 "}
  command=${command//" -o vrx_keys_link_check "/" -o $2 "}
  (cd "$build" && eval "$command") > "$2.log" 2>&1
}
cp "$build/libvrx_keys.a" "$scratch/libvrx_keys.a"
link_with "$scratch/libvrx_keys.a" "$scratch/plain_link" ||
  fail "the keys link check does not link: $(cat "$scratch/plain_link.log")"

# A function of forms, called by its linker name, so that no forms header
# is needed.
target=$(nm --defined-only "$build/libvrx_forms.a" | awk '$2 == "T" && $3 ~ /^_ZN3vrx/ && !found {print $3; found = 1}')
[[ -n $target ]] || fail "forms defines no function to call"
cat > "$scratch/lib/keys/calls_up.cpp" <<EOF
// A keys function that calls a function of the forms floor above it.
void forms_function() __asm__("$target");
void keys_calls_up() { forms_function(); }
EOF
compile "$scratch/lib/keys/calls_up.cpp" "$scratch/calls_up.o" ||
  fail "the planted call does not compile: $(cat "$scratch/calls_up.o.log")"
ar q "$scratch/libvrx_keys.a" "$scratch/calls_up.o"
if link_with "$scratch/libvrx_keys.a" "$scratch/upward_link"; then
  fail "keys links with a call up into forms"
fi
grep -qF "undefined reference to \`$(c++filt "$target")'" "$scratch/upward_link.log" ||
  fail "the upward call failed to link otherwise: $(cat "$scratch/upward_link.log")"
echo "a call from keys up to forms does not link"
