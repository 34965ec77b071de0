#!/usr/bin/env bash
# Checks that the tests compile without a warning under clang too, while
# the build itself uses g++: each *_test.cpp is parsed by clang++ with the
# flags its compile command has, warnings as errors, and nothing is
# generated (-fsyntax-only), so the check costs a fraction of a build.
#
# The test framework's header, which every test includes, is parsed first
# (clang_syntax_prefix.h), once for each set of flags, and put before each
# test as a precompiled header. A clean parse leaves a stamp in
# BUILD_DIR/clang_syntax/, and ninja keeps the headers clang read for it: a
# later run parses again only the sources whose text, headers, flags or
# clang itself changed since their last clean parse (a source that failed
# has no stamp and is parsed every time). A first run, or one after the
# folder is removed, parses every source.
# Without clang++ on the host the check is skipped (exit status 77).
# Usage: clang_syntax.sh BUILD_DIR [JOBS] [WHICH]; WHICH is a regular
# expression for the sources' names, by default the tests' (_test\.cpp).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd) build=$(cd "$1" && pwd) jobs=${2:-2} which=${3:-_test\.cpp}
clang=$(command -v clang++ || true)
if [[ -z $clang ]]; then
  echo "clang++ is not installed: nothing checked"
  exit 77
fi
ninja=$(command -v ninja || command -v ninja-build || true)
if [[ -z $ninja ]]; then
  echo "ninja is not installed: scripts/setup.sh installs it" >&2
  exit 1
fi

# One line per source: its compile command as the shell reads it
# (the JSON string's escapes undone: \\ is \, \" is ").
commands=$(grep -o "\"command\": \".*$which\"" "$build/compile_commands.json" |
           sed -e 's/^"command": "//' -e 's/"$//' -e 's/\\\\/\x01/g' -e 's/\\"/"/g' -e 's/\x01/\\/g')
if [[ -z $commands ]]; then
  echo "no sources matching $which in $build/compile_commands.json" >&2
  exit 1
fi

path() { local p=${1//\$/\$\$}; p=${p// /\$ }; printf '%s' "${p//:/\$:}"; }  # a path in ninja's syntax
state=$build/clang_syntax
clang_file=$(readlink -f "$clang")
mkdir -p "$state"
{
  run="cd $(printf '%q' "$build") && $(printf '%q' "$clang")"
  echo "# Made by tests/compilers/clang_syntax.sh on each run."
  echo "rule prefix"
  echo "  command = $run -x c++-header -Werror \$flags \$in -o \$out -MD -MF \$out.d -MT \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = clang++ -x c++-header \$in"
  echo "rule parse"
  echo "  command = $run -fsyntax-only -Werror \$flags -include-pch \$prefix \$in -MD -MF \$out.d -MT \$out && touch \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = clang++ -fsyntax-only \$source"
  declare -A prefix_of  # the flags: their prefix's file
  while IFS= read -r command; do
    eval "set -- $command"
    shift  # the compiler
    args=() object=
    while (($#)); do
      case $1 in
        -o) object=$2; shift ;;
        -c) ;;
        *) args+=("$1") ;;
      esac
      shift
    done
    source=${args[-1]}
    unset 'args[-1]'
    flags=$(printf '%q ' "${args[@]}")
    # The framework's header is parsed once for each set of flags.
    prefix=${prefix_of[$flags]:-}
    if [[ -z $prefix ]]; then
      prefix=$state/prefix/$(cksum <<<"$flags" | cut -d' ' -f1).pch
      prefix_of[$flags]=$prefix
      echo "build $(path "$prefix"): prefix $(path "$top/tests/compilers/clang_syntax_prefix.h") | $(path "$clang_file")"
      echo "  flags = ${flags//\$/\$\$}"
    fi
    # The stamp is named after the object, so that a source two targets
    # compile with their own flags is parsed with each.
    echo "build $(path "$state/$object.parsed"): parse $(path "$source") | $(path "$prefix") $(path "$clang_file")"
    echo "  flags = ${flags//\$/\$\$}"
    echo "  prefix = $(path "$prefix")"
    echo "  source = $(path "${source#"$top"/}")"
  done <<<"$commands"
} >"$state/build.ninja.new"
mv "$state/build.ninja.new" "$state/build.ninja"
count=$(grep -c ': parse ' "$state/build.ninja")

log=$state/last_run.log
if ! NINJA_STATUS="" "$ninja" -C "$state" -j "$jobs" -k 0 >"$log" 2>&1; then
  grep -v '^clang++ -fsyntax-only \|^clang++ -x c++-header \|^ninja: ' "$log" || true
  echo "clang++ warns on the sources above" >&2
  exit 1
fi
parsed=$(grep -c '^clang++ -fsyntax-only ' "$log" || true)
echo "$count sources parse clean under $($clang --version | head -1)" \
     "($parsed parsed now, $((count - parsed)) unchanged since their last clean parse)"
