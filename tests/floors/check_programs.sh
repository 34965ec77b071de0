#!/usr/bin/env bash
# Checks that the programs meet only through the library: the installer,
# the routines of our overlay files (which both programs link) and the
# utilities include nothing of the shell, and the shell nothing of the
# installer. Tests are left out: a test of the whole system may run both.
# Usage: check_programs.sh SOURCE_DIR
set -euo pipefail
src=$1

status=0
refuse() {  # FOLDER OTHER_PROGRAM...
  local folder=$1; shift
  local other hit
  for other in "$@"; do
    while IFS= read -r hit; do
      [[ -z $hit ]] && continue
      echo "$hit: $folder/ includes $other/, another program's"; status=1
    done < <(grep -Hn "#include \"$other/" "$src/$folder"/*.h "$src/$folder"/*.cpp 2>/dev/null |
             grep -v '_test\.cpp:\|_test_[a-z_]*\.h:\|test_support\|fixture' || true)
  done
}

refuse installer shell
refuse overlays/routines shell installer
refuse shell installer
refuse wordimp shell installer
refuse tofcconv shell installer
((status == 0)) && echo "the programs meet only through the library"
exit $status
