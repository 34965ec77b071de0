#!/usr/bin/env bash
# Writes vrx.exe, the shell's image as the installer sees it: a small sh
# script that starts the host's vrx PROGRAM in the folder holding the copy,
# which is its C: drive. An installed system is started with `sh vrx.exe`.
# The build's diskettes name the build's program; an installed package's
# name the installed one. A system started so prints: LPT1 goes into the
# file lpt1.prn beside it unless VRX_LPT1 says where (set and empty, there
# is no printer, as on the bare machine).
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
# LPT1 prints into lpt1.prn here unless VRX_LPT1 is set (set and empty: no printer).
cd "\$(dirname "\$0")" || exit 1
[ -n "\${VRX_LPT1+set}" ] || export VRX_LPT1="file:\$PWD/lpt1.prn"
exec "$2" "\$@"
SCRIPT
