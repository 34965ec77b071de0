#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing:
# as root, or through sudo where there is one; otherwise it says what to
# install and stops, before apt would fail on its lock.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libncurses-dev libvterm-dev tmux scdoc man-db groff-base dpkg-dev strace dialog
          libcairo2-dev poppler-utils lintian)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
((${#missing[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: installing ${missing[*]} needs root: run it as root, or install them with apt-get" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
