#!/usr/bin/env bash
# Builds the programs for 64-bit Windows with Debian's mingw-w64 and tests
# them under Wine.
#
# Usage: scripts/windows.sh tool
#   Cross-builds the engine, velmora-eeprom and their tests in
#   build-windows/ (GoogleTest from Debian's sources; libharu from Debian's
#   source once per machine, in $VELMORA_HPDF_MINGW_CACHE, by default
#   ~/.cache/velmora/hpdf-mingw), runs the tests under
#   Wine, then runs a table of velmora-eeprom commands with both builds (this
#   machine's velmora-eeprom, built in build-tool/) and compares
#   standard output, standard error, exit status and the written files byte
#   for byte; checks that velmora-eeprom.exe carries the programs' icon and
#   its version resource. ./test.sh runs this step.
#
# Usage: scripts/windows.sh window
#   Builds Qt (qtbase from Debian's qt6-base source, once per machine, in
#   $VELMORA_QT_MINGW_CACHE, by default ~/.cache/velmora/qt-mingw), then the
#   window and its tests in build-windows-gui/, runs the window's tests under
#   Wine on an X server, checks both programs' icon and version resource,
#   and installs the release folder
#   build-windows-gui/velmora-configurator-VERSION-windows-x64/ with the
#   build's install rules (cmake/windows_release.cmake): both programs,
#   Qt's DLLs and plugins, Qt's Russian translations, the fonts of the
#   settings sheet, the guide and a short Russian README (both UTF-8 with a
#   byte order mark, CR LF). Packs it as
#   velmora-configurator-VERSION-windows-x64.zip (CPack) and as the installer
#   velmora-configurator-VERSION-windows-x64-setup.exe (NSIS,
#   packaging/windows/velmora-configurator.nsi), then tests the installer
#   under Wine: silent install, both programs run from the install folder,
#   silent removal leaves nothing behind, the optional .hex association.
#   The release step; too long for every test run.
#
# The programs' icon is made by the build (cmake/windows_resources.cmake)
# from resources/icon0.png; -DVELMORA_WINDOWS_ICON_IMAGES="a.png;b.png"
# (one PNG per size) makes it from other images.
#
# The parts are in scripts/windows/: the libraries built once per machine
# (dependencies.sh), what checks the built programs (programs.sh), the two
# steps (tool.sh, window.sh), the release (release.sh) and the installer's
# test (installer-test.sh). The build folders' configure lines are presets
# in CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

step=${1:-}
case "$step" in
  tool) scripts/install-deps.sh windows ;;
  window) scripts/install-deps.sh windows-window ;;
  *) echo "usage: $0 tool|window" >&2; exit 2 ;;
esac

# Wine in a prefix of its own, quiet, with UTF-8 command lines (the Linux
# side of a non-ASCII file name).
export WINEPREFIX=${WINEPREFIX:-$root/build-windows-wine}
export WINEDEBUG=-all
export LC_ALL=C.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== Preparing Wine in $WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi

for part in dependencies programs tool window release installer-test; do
  source "$root/scripts/windows/$part.sh"
done

case "$step" in
  tool) tool_step ;;
  window) window_step ;;
esac
