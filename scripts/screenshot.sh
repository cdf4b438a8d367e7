#!/usr/bin/env bash
# Renders the windows into docs/ for the README: the main window at the
# default size, at a scale factor of 1.5 and with a dark palette, the help
# window at the start and at the end of the guide, and the comparison with a
# file that differs in a few settings.
set -euo pipefail
cd "$(dirname "$0")/.."
# The picture maker is a test program: it is built in the test build.
scripts/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_GUI=ON -DVELMORA_BUILD_TESTS=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target velmora-screenshot
mkdir -p docs

# A 1920 x 1200 screen, large enough for the window at a scale factor of 1.5.
screen=$(mktemp --suffix=.json)
trap 'rm -f "$screen"' EXIT
cat >"$screen" <<'JSON'
{ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1200,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
JSON
export QT_QPA_PLATFORM="offscreen:configfile=$screen"
build/velmora-screenshot --comparison docs/comparison-dialog.png \
  docs/main-window.png docs/help-window.png docs/help-window-end.png
QT_SCALE_FACTOR=1.5 build/velmora-screenshot docs/main-window-scale-1.5.png
build/velmora-screenshot --dark docs/main-window-dark.png
echo "Wrote docs/main-window.png, main-window-scale-1.5.png, main-window-dark.png, help-window.png," \
  "help-window-end.png and comparison-dialog.png"
