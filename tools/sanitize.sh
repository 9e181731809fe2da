#!/usr/bin/env bash
# Builds the core test suite (set TARNEL_SANITIZE_GUI=ON for the widget tests too)
# with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNEL_SANITIZE=ON -DTARNEL_BENCH=OFF -DTARNEL_GUI="${TARNEL_SANITIZE_GUI:-OFF}" >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
