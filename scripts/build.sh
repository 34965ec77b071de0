#!/usr/bin/env bash
# Configures and builds one build directory: build.sh DIR [cmake options...]
# VRX_JOBS sets how many compilers run at once (at most 8).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
jobs=${VRX_JOBS:-$(nproc)}; ((jobs > 8)) && jobs=8
cmake -S "$top" -B "$top/$dir" -G Ninja "$@" >/dev/null
cmake --build "$top/$dir" -j "$jobs"
