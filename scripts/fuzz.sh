#!/usr/bin/env bash
# Fuzzing by hand: fuzz.sh [SECONDS [TARGET...]]
# Builds the fuzz targets with clang and libFuzzer, under the address and
# undefined-behaviour sanitizers, in build-fuzz/ (installing clang when it is
# missing), and runs each target for SECONDS (60 unless given) starting from
# its seeds in fuzz/corpus/<target>/. What it finds new stays in
# build-fuzz/corpus/<target>/; a crash leaves its input in build-fuzz/crashes/.
# Prints, per target, the runs made, the coverage reached and the crashes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
all_targets=(key_script config dos_path processor key_decoder line_file macro_file palette_file
             overlay_loader tofc wordimp dos_file_io swap_note gdf graphimp)
if (($#)); then targets=("$@"); else targets=("${all_targets[@]}"); fi

if ! command -v clang++ >/dev/null; then
  echo "Installing clang ..."
  apt-get install -y clang >/dev/null
fi
build="$top/build-fuzz"
jobs=${VRX_JOBS:-$(nproc)}; ((jobs > 8)) && jobs=8
echo "Building the fuzz targets in $build ..."
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVRX_BENCH=OFF -DVRX_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" -j "$jobs" --target overlay_files "${targets[@]/%/_fuzz}"

mkdir -p "$build/crashes"
status=0
printf '%-16s %12s %8s %8s\n' target runs coverage crashes
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  seeds=("$top/fuzz/corpus/$target")
  [[ $target == overlay_loader ]] && seeds+=("$build/dist/SYSTEM" "$build/dist/WORDS")
  log="$build/$target.log"
  crashes=0
  # The overlay loader's seeds are whole overlay files of some 60 KB.
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$top/tests/lsan.supp" \
    "$build/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -max_len=70000 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "${seeds[@]}" >"$log" 2>&1 || crashes=1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  printf '%-16s %12s %8s %8s\n' "$target" "${runs:-?}" "${coverage:-?}" "$crashes"
  if ((crashes)); then
    status=1
    echo "  $target failed; its log is $log" >&2
  fi
done
exit $status
