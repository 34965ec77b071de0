#!/usr/bin/env bash
# Checks that the tests compile without a warning under clang too, while
# the build itself uses g++: each *_test.cpp is parsed by clang++ with the
# flags its compile command has, warnings as errors, and nothing is
# generated (-fsyntax-only), so the check costs a fraction of a build.
#
# A clean parse leaves a stamp in BUILD_DIR/clang_syntax/, and ninja keeps
# the headers clang read for it: a later run parses again only the sources
# whose text, headers, flags or clang itself changed since their last clean
# parse (a source that failed has no stamp and is parsed every time). A
# first run, or one after the folder is removed, parses every source.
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
mkdir -p "$state"
{
  echo "# Made by tests/compilers/clang_syntax.sh on each run."
  echo "rule parse"
  echo "  command = cd $(printf '%q' "$build") && $(printf '%q' "$clang") -fsyntax-only -Werror \$flags -MD -MF \$out.d -MT \$out && touch \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = clang++ -fsyntax-only \$source"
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
    flags=$(printf '%q ' "${args[@]}")
    # The stamp is named after the object, so that a source two targets
    # compile with their own flags is parsed with each.
    echo "build $(path "$state/$object.parsed"): parse $(path "$source") | $(path "$(readlink -f "$clang")")"
    echo "  flags = ${flags//\$/\$\$}"
    echo "  source = $(path "${source#"$top"/}")"
  done <<<"$commands"
} >"$state/build.ninja.new"
mv "$state/build.ninja.new" "$state/build.ninja"
count=$(grep -c '^build ' "$state/build.ninja")

log=$state/last_run.log
if ! NINJA_STATUS="" "$ninja" -C "$state" -j "$jobs" -k 0 >"$log" 2>&1; then
  grep -v '^clang++ -fsyntax-only \|^ninja: ' "$log" || true
  echo "clang++ warns on the sources above" >&2
  exit 1
fi
parsed=$(grep -c '^clang++ -fsyntax-only ' "$log" || true)
echo "$count sources parse clean under $($clang --version | head -1)" \
     "($parsed parsed now, $((count - parsed)) unchanged since their last clean parse)"
