#!/usr/bin/env bash
# Sourced by scripts/windows.sh: the step "tool". The engine, velmora-eeprom
# and their tests built for Windows, the tests run under Wine, the tool's
# resources read back, and the tool held to this machine's build command by
# command.

tool_step() {
  build_hpdf
  local build=$root/build-windows
  echo "== Cross-building the engine, velmora-eeprom and their tests in $build"
  # The preset "windows-tool" (CMakePresets.json); libharu's prefix is this machine's.
  cmake --preset windows-tool -DCMAKE_PREFIX_PATH="$hpdf_prefix" >/dev/null
  cmake --build "$build" --parallel "$(nproc)"
  # Linked statically: the tool runs from any folder on its own.
  local dlls
  dlls=$(mingw_dlls_imported "$build/velmora-eeprom.exe")
  [ -z "$dlls" ] || { echo "velmora-eeprom.exe needs DLLs that Windows lacks: ${dlls//$'\n'/ }" >&2; exit 1; }

  echo "== The engine and tool tests under Wine"
  local failed=0 exe
  while read -r exe; do
    [ -n "$exe" ] || continue
    local log=$build/$(basename "$exe" .exe).log
    if wine "$exe" --gtest_brief=1 > "$log" 2>&1; then
      echo "passed: $(basename "$exe"): $(grep -E '^\[  PASSED  \]' "$log" | sed 's/^\[  PASSED  \] //')"
    else
      echo "FAILED: $(basename "$exe")"
      cat "$log"
      failed=1
    fi
  done < "$build/velmora-engine-tests.txt"
  [ "$failed" -eq 0 ] || exit 1

  echo "== The icon and version of velmora-eeprom.exe"
  check_program_resources "$build" velmora-eeprom.exe 0409 "Velmora EEPROM command-line tool"

  echo "== The same commands with both builds"
  local reference
  reference=$(linux_tool)
  scripts/compare-tool-builds.sh "$reference" "$build/velmora-eeprom.exe"
}
