#!/usr/bin/env bash
# Installs what is needed, builds, and starts the editor: on the game folder
# given as the first argument, else on the one configured before, else on the
# demo installation (written into build/demo).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# Only what the editor needs: tools/test.sh builds the tests and benchmarks.
bash tools/build.sh tarnel tarnel-cli tarnel-demo
game="${1:-}"
if [ -z "$game" ] && ! grep -qi '^ *FalloutDir *= *[^ ]' build/bin/Orvane.ini 2>/dev/null; then
  ./build/bin/tarnel-demo build/demo >/dev/null
  game=build/demo
fi
exec ./build/bin/tarnel ${game:+"$game"}
