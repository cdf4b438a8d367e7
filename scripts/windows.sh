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
#   machine's build/velmora-eeprom, built first when missing) and compares
#   standard output, standard error, exit status and the written files byte
#   for byte. ./test.sh runs this step.
#
# Usage: scripts/windows.sh window
#   Builds Qt (qtbase from Debian's qt6-base source, once per machine, in
#   $VELMORA_QT_MINGW_CACHE, by default ~/.cache/velmora/qt-mingw), then the
#   window and its tests in build-windows-gui/, runs the window's tests under
#   Wine on an X server, and packs
#   build-windows-gui/velmora-configurator-VERSION-windows-x64.zip: both
#   programs, Qt's DLLs and plugins, Qt's Russian translations, the fonts
#   of the settings sheet, the guide and a short Russian README. The
#   release step; too long for every test run.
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

# zlib from libz-mingw-w64-dev, linked in (libz.a, not the import library
# of a zlib1.dll that nothing ships).
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
  -DZLIB_USE_STATIC_LIBS=ON)

# libharu 2.3.0 (the version Debian 12 ships, which the Linux build uses)
# from Debian's source package, for mingw: the static library only, with
# zlib and without PNG (no libpng for mingw here). Small C: under a minute.
# Built once per machine.
hpdf_version=2.3.0+dfsg-1
hpdf_cache=${VELMORA_HPDF_MINGW_CACHE:-$HOME/.cache/velmora/hpdf-mingw}
hpdf_prefix=$hpdf_cache/libharu-${hpdf_version%%+*}-mingw

build_hpdf() {
  if [ -f "$hpdf_prefix/lib/libhpdfs.a" ] && [ -f "$hpdf_prefix/include/hpdf.h" ]; then
    echo "== libharu for Windows: $hpdf_prefix (built before)"
    return
  fi
  echo "== Building libharu for Windows in $hpdf_cache"
  mkdir -p "$hpdf_cache/apt/lists/partial"
  # Debian's source index in a list of its own; the machine's apt settings stay as they are.
  printf 'deb-src http://deb.debian.org/debian bookworm main\n' > "$hpdf_cache/apt/sources.list"
  local apt=(apt-get -o Dir::Etc::SourceList="$hpdf_cache/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$hpdf_cache/apt/lists")
  if [ ! -d "$hpdf_cache/src" ]; then
    (
      cd "$hpdf_cache"
      "${apt[@]}" update -qq
      if "${apt[@]}" source --download-only "libharu=$hpdf_version" >apt-source.log 2>&1; then
        dpkg-source -x "libharu_$hpdf_version.dsc" src >/dev/null
      else
        # Some mirrors lack the small Debian part (its packaging and, by its
        # changelog, a version fix for the autotools build); the upstream
        # tarball, checked by apt against Debian's signed index, builds the
        # same library with CMake.
        local orig=libharu_${hpdf_version%-*}.orig.tar.xz
        [ -f "$orig" ] || { cat apt-source.log >&2; exit 1; }
        echo "Debian's packaging of libharu did not download; building its upstream tarball"
        mkdir src.tmp && tar -xf "$orig" -C src.tmp --strip-components=1 && mv src.tmp src
      fi
    )
  fi
  # CMake keeps the release candidate's version text that configure would
  # rewrite; HPDF_GetVersion() says 2.3.0 as on Linux.
  sed -i 's/"RC2"/""/; s/"2\.3\.0RC2"/"2.3.0"/' "$hpdf_cache/src/include/hpdf_version.h"
  rm -rf "$hpdf_cache/build"
  cmake -S "$hpdf_cache/src" -B "$hpdf_cache/build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_CROSSCOMPILING_EMULATOR= \
    -DCMAKE_POLICY_VERSION_MINIMUM=3.5 -DCMAKE_INSTALL_PREFIX="$hpdf_prefix" -DCMAKE_BUILD_TYPE=Release \
    -DLIBHPDF_SHARED=OFF -DLIBHPDF_STATIC=ON -DLIBHPDF_EXAMPLES=OFF \
    -DZLIB_USE_STATIC_LIBS=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
    > "$hpdf_cache/configure.log" 2>&1 || { tail -30 "$hpdf_cache/configure.log" >&2; exit 1; }
  grep -q '^#define LIBHPDF_HAVE_LIBZ' "$hpdf_cache/build/include/hpdf_config.h" \
    || { echo "libharu for Windows: zlib not found (libz-mingw-w64-dev)" >&2; exit 1; }
  nice -n 10 cmake --build "$hpdf_cache/build" --parallel "$(nproc)" > "$hpdf_cache/build.log" 2>&1 \
    || { tail -30 "$hpdf_cache/build.log" >&2; exit 1; }
  cmake --install "$hpdf_cache/build" > "$hpdf_cache/install.log"
}

# The compiler's own DLLs, which Qt's DLLs and the window need beside them.
mingw_runtime_dirs=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
mingw_runtime_dlls=(libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)

# The DLLs a Windows program imports that come from mingw's folders rather
# than from Windows (zlib1.dll, libstdc++-6.dll, ...). Wine has its own
# zlib1.dll, so a test under Wine does not notice one missing.
mingw_dlls_imported() {
  local dll dir
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p' | while read -r dll; do
    for dir in "${mingw_runtime_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then echo "$dll"; break; fi
    done
  done
}

tool_step() {
  build_hpdf
  local build=$root/build-windows
  echo "== Cross-building the engine, velmora-eeprom and their tests in $build"
  cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=ON \
    -DVELMORA_GOOGLETEST_SOURCE=/usr/src/googletest -DCMAKE_PREFIX_PATH="$hpdf_prefix" >/dev/null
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

  local linux_tool=$root/build/velmora-eeprom
  if [ ! -x "$linux_tool" ]; then
    cmake -S . -B "$root/build" -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=OFF >/dev/null
    cmake --build "$root/build" --target velmora-eeprom --parallel "$(nproc)"
  fi
  echo "== The same commands with both builds"
  scripts/compare-tool-builds.sh "$linux_tool" "$build/velmora-eeprom.exe"
}

# qtbase 6.4.2 (the version Debian 12 ships, whose moc, rcc and uic this
# build uses) from Debian's own source package, for mingw: Core, Gui,
# Widgets, PrintSupport, Test, the Windows platform plugin; no OpenGL,
# network, SQL, D-Bus, XML or ICU, and no tablet events (Debian's source
# leaves out the Wintab header they need). Built once per machine.
qt_version=6.4.2
qt_cache=${VELMORA_QT_MINGW_CACHE:-$HOME/.cache/velmora/qt-mingw}
qt_prefix=$qt_cache/qt-$qt_version-mingw

build_qt() {
  if [ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "== Qt $qt_version for Windows: $qt_prefix (built before)"
    return
  fi
  echo "== Building Qt $qt_version for Windows in $qt_cache (about 35 minutes on 2 cores)"
  mkdir -p "$qt_cache/apt/lists/partial"
  # Debian's source index in a list of its own; the machine's apt settings stay as they are.
  printf 'deb-src http://deb.debian.org/debian bookworm main\ndeb-src http://deb.debian.org/debian-security bookworm-security main\n' \
    > "$qt_cache/apt/sources.list"
  local apt=(apt-get -o Dir::Etc::SourceList="$qt_cache/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$qt_cache/apt/lists")
  if [ ! -d "$qt_cache/src" ]; then
    (cd "$qt_cache" && "${apt[@]}" update -qq && "${apt[@]}" source --download-only "qt6-base=$qt_version*" \
      && dpkg-source -x qt6-base_"$qt_version"*.dsc src >/dev/null)
  fi
  cmake -S "$qt_cache/src" -B "$qt_cache/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_CROSSCOMPILING_EMULATOR= \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_pkg_config=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_zstd=OFF -DFEATURE_freetype=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_icu=OFF \
    -DFEATURE_printsupport=ON -DFEATURE_testlib=ON -DFEATURE_gui=ON -DFEATURE_widgets=ON \
    > "$qt_cache/configure.log"
  nice -n 10 cmake --build "$qt_cache/build" --parallel "$(nproc)" > "$qt_cache/build.log"
  cmake --install "$qt_cache/build" > "$qt_cache/install.log"
}

window_step() {
  build_qt
  build_hpdf
  # Qt's Russian texts, as Debian ships them, where this Qt looks for them.
  mkdir -p "$qt_prefix/translations"
  cp /usr/share/qt6/translations/qtbase_ru.qm "$qt_prefix/translations/"
  local build=$root/build-windows-gui
  echo "== Cross-building the window, the tool and the tests in $build"
  cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_BUILD_GUI=ON -DVELMORA_BUILD_TESTS=ON \
    -DVELMORA_GOOGLETEST_SOURCE=/usr/src/googletest \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$hpdf_prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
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

  echo "== The window's tests under Wine"
  local failed=0 exe name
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

  pack_zip "$build"
  [ "$failed" -eq 0 ]
}

# The release: the two programs with everything they need beside them.
pack_zip() {
  local build=$1
  local version
  version=$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  local name=velmora-configurator-$version-windows-x64
  local folder=$build/$name
  rm -rf "$folder" "$build/$name.zip"
  mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations" "$folder/fonts"
  cp "$build/velmora-configurator.exe" "$build/velmora-eeprom.exe" "$folder/"
  local dll dir
  for dll in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll; do cp "$qt_prefix/bin/$dll" "$folder/"; done
  for dll in "${mingw_runtime_dlls[@]}"; do
    for dir in "${mingw_runtime_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then cp "$dir/$dll" "$folder/"; break; fi
    done
    [ -f "$folder/$dll" ] || { echo "missing $dll" >&2; exit 1; }
  done
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
  # Qt's own Russian texts (the standard dialogs' buttons), as Debian ships them.
  cp /usr/share/qt6/translations/qtbase_ru.qm "$folder/translations/"
  # The settings sheet's fonts, as the build copied them, where the
  # programs look for them, with their licence.
  cp "$build/fonts/DejaVuSans.ttf" "$build/fonts/DejaVuSans-Bold.ttf" "$folder/fonts/"
  sed 's/$/\r/' /usr/share/doc/fonts-dejavu-core/copyright > "$folder/fonts/LICENSE.txt"
  local exe
  for exe in "$folder"/*.exe; do
    for dll in $(mingw_dlls_imported "$exe"); do
      [ -f "$folder/$dll" ] || { echo "$(basename "$exe") needs $dll, which the zip lacks" >&2; exit 1; }
    done
  done
  # Tells Qt where its plugins and translations are: beside the program.
  printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' > "$folder/qt.conf"
  # The guide, as the window shows it, and the Russian README, both in
  # Windows-1251 with CR LF so that Notepad on any Windows opens them; ASCII
  # names, which every unzip program keeps.
  cp resources/help.txt "$folder/guide.txt"
  iconv -f UTF-8 -t WINDOWS-1251 packaging/windows/README.ru.txt | sed 's/$/\r/' > "$folder/README.txt"
  (cd "$build" && zip -qr "$name.zip" "$name")
  echo "Wrote $build/$name.zip ($(du -h "$build/$name.zip" | cut -f1))"
}

case "$step" in
  tool) tool_step ;;
  window) window_step ;;
esac
