#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing:
# as root, or through sudo where there is one; otherwise it says what to
# install and stops, before apt would fail on its lock.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libncurses-dev libvterm-dev tmux scdoc man-db groff-base dpkg-dev strace dialog
          libcairo2-dev poppler-utils lintian)
# Installed without what they recommend: the tests run LibreOffice's
# Impress only headless, to see that it opens the system's pictures.
lean=(libreoffice-impress)
missing=() missing_lean=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
for p in "${lean[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing_lean+=("$p")
done
((${#missing[@]} + ${#missing_lean[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: installing ${missing_lean[*]} ${missing[*]} needs root: run it as root, or install them with apt-get" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "installing: ${missing_lean[*]} ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
if ((${#missing[@]})); then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if ((${#missing_lean[@]})); then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing_lean[@]}" >/dev/null
fi
