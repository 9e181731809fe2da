#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz and runs each for
# SECONDS (default 60). Crashes are written to ./build-fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNEL_FUZZ=ON -DTARNEL_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_archive fuzz_blocks fuzz_save
mkdir -p build-fuzz/crashes
for target in fuzz_archive fuzz_blocks fuzz_save; do
  mkdir -p "build-fuzz/corpus/$target"
  ./build-fuzz/bin/$target -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix=build-fuzz/crashes/ "build-fuzz/corpus/$target"
done
