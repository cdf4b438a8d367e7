#!/usr/bin/env bash
# Sourced by scripts/windows.sh: the step "window". The window, the tool
# and the tests built for Windows with Qt, the window's tests run under Wine
# on an X server, both programs' resources read back, the window pictured,
# then the release (release.sh) and its installer tested (installer-test.sh).

window_step() {
  build_qt
  build_hpdf
  # Qt's Russian texts, as Debian ships them, where this Qt looks for them.
  mkdir -p "$qt_prefix/translations"
  cp /usr/share/qt6/translations/qtbase_ru.qm "$qt_prefix/translations/"
  local build=$root/build-windows-gui
  echo "== Cross-building the window, the tool and the tests in $build"
  # The preset "windows-window" (CMakePresets.json); Qt's and libharu's
  # prefixes are this machine's.
  cmake --preset windows-window -DCMAKE_PREFIX_PATH="$qt_prefix;$hpdf_prefix" >/dev/null
  cmake --build "$build" --parallel "$(nproc)"

  # Wine finds the DLLs through WINEPATH; the window's tests run on the
  # Windows platform plugin, drawn by Wine on an X server.
  local winepath="$qt_prefix/bin"
  for dir in "${mingw_runtime_dirs[@]}"; do winepath+=";$dir"; done
  export WINEPATH="$winepath"
  export QT_PLUGIN_PATH="$qt_prefix/plugins"
  export QT_QPA_PLATFORM=windows
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  # Expanded now: the trap runs after this function's variables are gone.
  trap "kill $! 2>/dev/null || true" EXIT
  export DISPLAY=$display
  sleep 2
  local failed=0

  echo "== The icon and version of both programs"
  check_program_resources "$build" velmora-eeprom.exe 0409 "Velmora EEPROM command-line tool" || failed=1
  check_program_resources "$build" velmora-configurator.exe 0419 \
    "Конфигуратор EEPROM для GSM сигнализации Velmora" || failed=1

  echo "== The window's tests under Wine"
  local exe name
  while read -r exe; do
    [ -n "$exe" ] || continue
    name=$(basename "$exe" .exe)
    # Qt Test's own log file: what a Windows program prints may not reach a pipe.
    if wine "$exe" -o "$build/$name.log,txt" > /dev/null 2>&1; then
      echo "passed: $name: $(grep -E '^Totals:' "$build/$name.log" | tail -1)"
    else
      echo "FAILED: $name"; cat "$build/$name.log"; failed=1
    fi
  done < "$build/velmora-window-tests.txt"

  echo "== The window under Wine, grabbed to $build/screens"
  mkdir -p "$build/screens"
  wine "$build/velmora-screenshot.exe" "$build/screens/main-window.png" "$build/screens/help-window.png" \
    "$build/screens/help-window-end.png" || failed=1

  local folder
  folder=$build/velmora-configurator-$(project_version)-windows-x64
  stage_release "$build" "$folder"
  pack_zip "$build" "$folder"
  pack_installer "$build" "$folder" "$folder-setup.exe"
  test_installer "$build" "$folder" "$folder-setup.exe" || failed=1
  [ "$failed" -eq 0 ]
}
