#!/usr/bin/env bash
# Writes a picture of every page of the main window at 800x600 and 1280x900
# into FOLDER (default build/screenshots), from the demo installation on Qt's
# offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build/screenshots}")
mkdir -p "$folder"
cmake --build build --target ui_screens_test >/dev/null
TARNEL_SCREENSHOTS="$folder" QT_QPA_PLATFORM=offscreen build/bin/ui_screens_test >/dev/null
ls "$folder"
