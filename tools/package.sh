#!/usr/bin/env bash
# Builds the programs for an installation below /usr and packages them:
# build-package/tarnel_<version>_<arch>.deb. The tests are not built here.
# Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh package
# Debian's optimisation and hardening: -O2, stack protector, fortified
# functions, read-only relocations bound at start.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTARNEL_TESTS=OFF -DTARNEL_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS=-fstack-protector-strong -Wformat -Werror=format-security -D_FORTIFY_SOURCE=2" \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now" "$@" >/dev/null
cmake --build build-package
rm -f build-package/tarnel_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/tarnel_*.deb
