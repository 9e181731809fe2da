#!/usr/bin/env bash
# Configures ./build and builds the targets named (programs in ./build/bin),
# or everything, the tests and benchmarks too, when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build "${targets[@]}"
