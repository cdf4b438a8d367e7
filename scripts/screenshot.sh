#!/usr/bin/env bash
# Renders the windows into docs/ for the README: the main window at the
# default size, at a scale factor of 1.5 and with a dark palette, the help
# window at the start and at the end of the guide, the comparison with a
# file that differs in a few settings, the register of sites and a site's
# details; the window with its frame under a window manager, its title
# naming a loaded file with a change not saved; a settings sheet made by
# velmora-eeprom, rendered by pdftoppm; the sheet of a site with its
# address, customer, notes, channel names and number owners; and a site
# prepared and checked twice for real: its details with that history, the
# result of the check that differs and its printed report.
set -euo pipefail
cd "$(dirname "$0")/.."
# The picture maker is a test program: it is built in the test build.
scripts/install-deps.sh pictures
cmake --preset test >/dev/null
cmake --build build --parallel "$(nproc)" --target velmora-screenshot velmora-eeprom velmora-sheet-picture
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
# The register «Объекты» over a few sites made for it, and a site's «Объект».
build/velmora-screenshot --sites docs/site-register.png docs/site-details.png

# The title bar is the window manager's: a real X server with openbox, at a
# laptop's 1366 x 768.
saved=$(mktemp -d)
trap 'rm -rf "$screen" "$saved"' EXIT
build/velmora-eeprom export --phone 1=79101234567 --phone 2=79107654321 --alarm-recipients 2 \
  -o "$saved/Дача_Садовая_7.txt" 2>/dev/null
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
  bash -c 'openbox >/dev/null 2>&1 & sleep 1; build/velmora-screenshot --titled "$1" docs/main-window-title.png' \
  bash "$saved/Дача_Садовая_7.txt"

# A sheet as an installer would hand it over: a site, the firmware variant,
# a few changed settings, and warnings left standing (number 2 without the
# country code, the unchanged numbers).
pdf="$saved/sheet.pdf"
build/velmora-eeprom sheet --site "Дача, ул. Садовая, 7" --variant 5+2 --delay 1=50 --contact 5=no \
  --purpose 1=tech --phone 1=79101234567 --phone 2=89107654321 --alarm-recipients 2 --power-recipients 1 \
  --arming-delay 90 -o "$pdf" 2>/dev/null
pdftoppm -png -r 80 -singlefile "$pdf" docs/settings-sheet 2>/dev/null
build/velmora-sheet-picture "$saved/site-sheet.pdf"
pdftoppm -png -r 80 -singlefile "$saved/site-sheet.pdf" docs/sheet-with-site 2>/dev/null
# A site prepared, its chip read back as prepared, then flashed with another
# variant's program: «Объект» with the history, the result, the report.
build/velmora-screenshot --check docs/site-history.png docs/check-result.png "$saved/check-report.pdf"
pdftoppm -png -r 80 -singlefile "$saved/check-report.pdf" docs/check-report 2>/dev/null
echo "Wrote docs/main-window.png, main-window-scale-1.5.png, main-window-dark.png, help-window.png," \
  "help-window-end.png, comparison-dialog.png, site-register.png, site-details.png, main-window-title.png," \
  "settings-sheet.png, sheet-with-site.png, site-history.png, check-result.png and check-report.png"
