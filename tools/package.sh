#!/usr/bin/env bash
# Builds the programs for an installation below /usr and packages them:
# build-package/tarnel_<version>_<arch>.deb. The tests are not built here.
# The build type and flags are those of tools/build.sh (Debian's optimisation
# and hardening are in src/CMakeLists.txt), so after a test build every object
# comes from ccache; the package's programs are stripped. Extra arguments go
# to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DTARNEL_TESTS=OFF -DTARNEL_BENCH=OFF "$@" >/dev/null
cmake --build build-package
rm -f build-package/tarnel_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/tarnel_*.deb
