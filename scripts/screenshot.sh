#!/usr/bin/env bash
# Renders the main window and the help window into docs/ for the README.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build -DVELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target velmora-screenshot
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/velmora-screenshot docs/main-window.png docs/help-window.png
echo "Wrote docs/main-window.png and docs/help-window.png"
