#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz, writes their seed
# inputs from the test kit into ./build-fuzz/corpus/<target>, and runs each
# target for SECONDS (default 60). Crashes are written to ./build-fuzz/crashes;
# every target runs, and the script fails when any of them crashed.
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
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNEL_FUZZ=ON -DTARNEL_BENCH=OFF -DTARNEL_GUI=OFF >/dev/null
cmake --build build-fuzz --target fuzz_seeds "${targets[@]%%:*}"
mkdir -p build-fuzz/crashes
./build-fuzz/bin/fuzz_seeds build-fuzz/corpus
failed=()
for entry in "${targets[@]}"; do
  target="${entry%%:*}"
  mkdir -p "build-fuzz/corpus/$target"
  # -timeout only catches an input that hangs, so a short run cannot stall.
  if ! ./build-fuzz/bin/$target -max_total_time="$seconds" -max_len="${entry##*:}" -timeout=60 \
      -artifact_prefix=build-fuzz/crashes/ "build-fuzz/corpus/$target"; then
    failed+=("$target")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]} (inputs in build-fuzz/crashes)" >&2
  exit 1
fi
echo "all ${#targets[@]} fuzz targets ran ${seconds} s without a crash"
