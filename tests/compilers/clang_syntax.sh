#!/usr/bin/env bash
# Checks that the tests compile without a warning under clang too, while
# the build itself uses g++: each *_test.cpp is parsed by clang++ with the
# flags its compile command has, warnings as errors, and nothing is
# generated (-fsyntax-only), so the check costs a fraction of a build.
# Without clang++ on the host the check is skipped (exit status 77).
# Usage: clang_syntax.sh BUILD_DIR [JOBS] [WHICH]; WHICH is a regular
# expression for the sources' names, by default the tests' (_test\.cpp).
set -euo pipefail
build=$1 jobs=${2:-2} which=${3:-_test\.cpp}
clang=$(command -v clang++ || true)
if [[ -z $clang ]]; then
  echo "clang++ is not installed: nothing checked"
  exit 77
fi

# One line per source: its compile command as the shell reads it
# (the JSON string's escapes undone: \\ is \, \" is ").
commands=$(grep -o "\"command\": \".*$which\"" "$build/compile_commands.json" |
           sed -e 's/^"command": "//' -e 's/"$//' -e 's/\\\\/\x01/g' -e 's/\\"/"/g' -e 's/\x01/\\/g')
if [[ -z $commands ]]; then
  echo "no sources matching $which in $build/compile_commands.json" >&2
  exit 1
fi

check_one() {  # a compile command: run its flags through clang++, no output
  local clang=$1; shift
  eval "set -- $*"
  shift  # the compiler
  local args=() skip=0
  for a in "$@"; do
    if ((skip)); then skip=0; continue; fi
    case $a in
      -o) skip=1 ;;
      -c) ;;
      *) args+=("$a") ;;
    esac
  done
  (cd "$BUILD" && "$clang" -fsyntax-only -Werror "${args[@]}") || { echo "FAILED: ${args[-1]}"; return 1; }
}
export -f check_one
export BUILD=$build

count=$(wc -l <<<"$commands")
if ! xargs -d '\n' -P "$jobs" -n 1 bash -c 'check_one "$0" "$1"' "$clang" <<<"$commands"; then
  echo "clang++ warns on the sources above" >&2
  exit 1
fi
echo "$count sources parse clean under $($clang --version | head -1)"
