#!/usr/bin/env bash
# Checks the sources' format; builds the engine, the tool, the window and
# every test in build/, then runs them all, and once more as an ordinary
# user in Russian (scripts/user-locale-tests.sh); then runs the engine tests
# once more under AddressSanitizer and UndefinedBehaviorSanitizer, fuzzes the
# HEX reader and the sheet's fonts for a minute each, builds the Debian
# package and checks it, and
# last cross-builds the engine, the tool and their tests for Windows, runs
# them under Wine and compares the Windows tool with this one.
#
# Usage: ./test.sh [--quick] [ctest arguments...]
#   --quick  stop after the format check, the build and the first test run:
#            the developer's loop (the full run is what CI runs)
set -euo pipefail
cd "$(dirname "$0")"
quick=0
ctest_args=()
for argument in "$@"; do
  if [ "$argument" = --quick ]; then
    quick=1
  else
    ctest_args+=("$argument")
  fi
done
scripts/install-deps.sh test
scripts/check-format.sh
# The preset (CMakePresets.json) makes a warning of our code an error.
cmake --preset test
cmake --build build --parallel "$(nproc)"
cd build
# In parallel: the tests share no state (each has its own scratch folders).
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j"$(nproc)" "${ctest_args[@]}"
cd ..
[ "$quick" -eq 1 ] && exit 0
scripts/user-locale-tests.sh build "${ctest_args[@]}"
scripts/sanitized-tests.sh
scripts/fuzz.sh 60
scripts/package.sh
scripts/check-package.sh "" build/velmora-eeprom
scripts/windows.sh tool
