#!/usr/bin/env bash
# Builds the core test suite (set TARNEL_SANITIZE_GUI=ON for the widget tests too)
# with clang's AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan and runs it. tools/fuzz.sh configures its build the same way,
# so that the two compile the same objects once.
set -euo pipefail
cd "$(dirname "$0")/.."
# A build-asan made with another compiler is configured afresh: on a change of
# compiler cmake would start over without the options given here.
fresh=()
if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' build-asan/CMakeCache.txt; then
  fresh=(--fresh)
fi
cmake "${fresh[@]}" -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNEL_SANITIZE=ON -DTARNEL_BENCH=OFF -DTARNEL_GUI="${TARNEL_SANITIZE_GUI:-OFF}" >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
