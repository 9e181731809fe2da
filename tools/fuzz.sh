#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz, writes their seed
# inputs from the test kit into ./build-fuzz/corpus/<target>, and runs each
# target for SECONDS (default 60), as many at a time as there are processors.
# Crashes are written to ./build-fuzz/crashes; every target runs, and the
# script fails when any of them crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
# Target and the longest input it is given: saves and archives need up to
# 64 KiB, text files and pictures far less.
targets=(
  fuzz_archive:65536 fuzz_blocks:65536 fuzz_save:65536 fuzz_saveload:65536
  fuzz_msgfile:8192 fuzz_texttables:8192 fuzz_language:4096 fuzz_proto:1024
  fuzz_frm:8192 fuzz_profile:4096 fuzz_paths:256 fuzz_mapsave:65536 fuzz_installs:8192
  fuzz_backupstore:4096 fuzz_sessionedits:65536 fuzz_hextext:4096 fuzz_import:65536
)
# As tools/sanitize.sh configures its build, with the fuzz targets.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNEL_SANITIZE=ON -DTARNEL_FUZZ=ON -DTARNEL_BENCH=OFF -DTARNEL_GUI=OFF >/dev/null
cmake --build build-fuzz --target fuzz_seeds "${targets[@]%%:*}"
mkdir -p build-fuzz/crashes build-fuzz/logs
./build-fuzz/bin/fuzz_seeds build-fuzz/corpus
# As many targets run at a time as there are processors, each for SECONDS,
# its output in build-fuzz/logs/<target>.log.
run_target() {
  local target=${1%%:*} max_len=${1##*:}
  mkdir -p "build-fuzz/corpus/$target"
  # -timeout only catches an input that hangs, so a short run cannot stall.
  if ./build-fuzz/bin/$target -max_total_time="$seconds" -max_len="$max_len" -timeout=60 \
      -artifact_prefix=build-fuzz/crashes/ "build-fuzz/corpus/$target" >"build-fuzz/logs/$target.log" 2>&1; then
    echo "$target: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "build-fuzz/logs/$target.log" || echo done)"
  else
    tail -n 40 "build-fuzz/logs/$target.log" >&2
    echo "$target: FAILED" >&2
    touch "build-fuzz/logs/$target.failed"
  fi
}
export -f run_target
export seconds
rm -f build-fuzz/logs/*.failed
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target {}'
failed=()
for mark in build-fuzz/logs/*.failed; do
  [ -e "$mark" ] && failed+=("$(basename "$mark" .failed)")
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]} (inputs in build-fuzz/crashes, output in build-fuzz/logs)" >&2
  exit 1
fi
echo "all ${#targets[@]} fuzz targets ran ${seconds} s without a crash"
