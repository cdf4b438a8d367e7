#!/usr/bin/env bash
# Renders the main window and the help window into docs/ for the README.
set -euo pipefail
cd "$(dirname "$0")/.."
# The picture maker is a test program: it is built in the test build.
scripts/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_GUI=ON -DVELMORA_BUILD_TESTS=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target velmora-screenshot
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/velmora-screenshot docs/main-window.png docs/help-window.png
echo "Wrote docs/main-window.png and docs/help-window.png"
