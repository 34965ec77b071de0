#!/usr/bin/env bash
# Writes vrx.exe, the shell's image as the installer sees it: a small sh
# script that starts the host's vrx PROGRAM in the folder holding the copy,
# which is its C: drive. An installed system is started with `sh vrx.exe`.
# The build's diskettes name the build's program; an installed package's
# name the installed one.
#
#   write_vrx_exe.sh FILE PROGRAM
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 FILE PROGRAM" >&2
  exit 1
fi
cat > "$1" <<SCRIPT
#!/bin/sh
# vrx shell image: starts the vrx shell ($2) in the folder holding this file, its C: drive.
cd "\$(dirname "\$0")" && exec "$2" "\$@"
SCRIPT
