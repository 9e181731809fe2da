#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing).
#   deps.sh            what tools/run.sh and tools/test.sh need
#   deps.sh package    and what tools/package.sh and the package check need
set -euo pipefail
# ccache keeps compiled objects between clones and builds; desktop-file-utils and appstream validate the installed desktop entry and
# metadata; locales lets the tests make a locale that writes a decimal comma.
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libgtest-dev libbenchmark-dev
          qt6-base-dev zlib1g-dev libsimpleini-dev nlohmann-json3-dev xvfb xauth fonts-dejavu-core
          desktop-file-utils appstream locales ccache)
# dpkg-shlibdeps (dpkg-dev, file) finds the package's dependencies; lintian
# checks the package; xdotool sees the installed editor's window.
[ "${1:-}" = package ] && packages+=(dpkg-dev file lintian xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
