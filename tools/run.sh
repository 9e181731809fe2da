#!/usr/bin/env bash
# Installs what is needed, builds, writes the demo installation and runs the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
./build/bin/tarnel-demo build/demo >/dev/null
echo "== The demo installation's master archive:"
./build/bin/tarnel-cli dat list build/demo/MASTER.DAT
echo "== Where the game finds its strength text:"
./build/bin/tarnel-cli find build/demo 'TEXT\ENGLISH\GAME\STAT.MSG'
