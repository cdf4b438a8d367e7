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
#   for byte; checks that velmora-eeprom.exe carries the programs' icon and
#   its version resource. ./test.sh runs this step.
#
# Usage: scripts/windows.sh window
#   Builds Qt (qtbase from Debian's qt6-base source, once per machine, in
#   $VELMORA_QT_MINGW_CACHE, by default ~/.cache/velmora/qt-mingw), then the
#   window and its tests in build-windows-gui/, runs the window's tests under
#   Wine on an X server, checks both programs' icon and version resource,
#   and makes the release folder
#   build-windows-gui/velmora-configurator-VERSION-windows-x64/: both
#   programs, Qt's DLLs and plugins, Qt's Russian translations, the fonts
#   of the settings sheet, the guide and a short Russian README (both
#   UTF-8 with a byte order mark, CR LF). Packs it as
#   velmora-configurator-VERSION-windows-x64.zip and as the installer
#   velmora-configurator-VERSION-windows-x64-setup.exe (NSIS,
#   packaging/windows/velmora-configurator.nsi), then tests the installer
#   under Wine: silent install, both programs run from the install folder,
#   silent removal leaves nothing behind, the optional .hex association.
#   The release step; too long for every test run.
#
# The programs' icon is made by the build (cmake/windows_resources.cmake)
# from resources/icon0.png; -DVELMORA_WINDOWS_ICON_IMAGES="a.png;b.png"
# (one PNG per size) makes it from other images.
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
  # Debian's packaging adds the hpdf_config.h its autotools build wrote
  # (with libpng); it would shadow the one CMake writes into the build folder.
  rm -f "$hpdf_cache/src/include/hpdf_config.h"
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

  echo "== The icon and version of velmora-eeprom.exe"
  check_program_resources "$build" velmora-eeprom.exe 0409 "Velmora EEPROM command-line tool"

  echo "== The same commands with both builds"
  scripts/compare-tool-builds.sh "$(linux_tool)" "$build/velmora-eeprom.exe"
}

# This machine's build/velmora-eeprom, which the Windows one is held to;
# built first when missing.
linux_tool() {
  local tool=$root/build/velmora-eeprom
  if [ ! -x "$tool" ]; then
    cmake -S . -B "$root/build" -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=OFF >/dev/null
    cmake --build "$root/build" --target velmora-eeprom --parallel "$(nproc)" >&2
  fi
  echo "$tool"
}

# Reads a program's Windows resources back from the .exe (icoutils'
# wrestool, mingw's windres): the icon is the one the build made
# (packaging/windows/velmora.ico, image for image), the version resource
# names the project's version, the product, the company and the program.
check_program_resources() {
  local build=$1 exe=$2 language=$3 description=$4
  local version work
  version=$(project_version)
  work=$(mktemp -d)
  local problems=()
  wrestool -x --type=group_icon "$build/$exe" > "$work/program.ico" 2>/dev/null || true
  mkdir "$work/program" "$work/built"
  if ! icotool -x -o "$work/program" "$work/program.ico" 2>/dev/null; then
    problems+=("no icon")
  else
    icotool -x -o "$work/built" "$build/packaging/windows/velmora.ico"
    (cd "$work/program" && for f in *; do mv "$f" "${f#program_}"; done)
    (cd "$work/built" && for f in *; do mv "$f" "${f#velmora_}"; done)
    diff -r "$work/program" "$work/built" >/dev/null || problems+=("an icon other than velmora.ico")
  fi
  # windres writes a text beyond ASCII as L"\x041a...": read back as UTF-8.
  local resources
  resources=$(x86_64-w64-mingw32-windres -i "$build/$exe" -O rc 2>/dev/null | sed -n '/VERSIONINFO/,$p' | tr -d '\r' \
    | sed 's/\\x\([0-9a-fA-F]\{4\}\)/\\u\1/g; s/L"/"/g')
  printf '%b\n' "$resources" > "$work/version.rc"
  local commas=${version//./, }
  local line
  while read -r line; do
    grep -qF -- "$line" "$work/version.rc" || problems+=("no $line")
  done <<EXPECTED
 FILEVERSION $commas, 0
 PRODUCTVERSION $commas, 0
    BLOCK "${language}04B0"
      VALUE "CompanyName", "Velmora"
      VALUE "FileDescription", "$description"
      VALUE "FileVersion", "$version"
      VALUE "OriginalFilename", "$exe"
      VALUE "ProductName", "Velmora EEPROM Configurator"
      VALUE "ProductVersion", "$version"
EXPECTED
  rm -rf "$work"
  if [ ${#problems[@]} -gt 0 ]; then
    echo "FAILED: $exe's resources:" >&2
    printf '  %s\n' "${problems[@]}" >&2
    return 1
  fi
  echo "passed: $exe carries the icon and version $version"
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
  local apt_options=(-o Dir::Etc::SourceList="$qt_cache/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$qt_cache/apt/lists")
  if [ ! -d "$qt_cache/src" ]; then
    (
      cd "$qt_cache"
      apt-get "${apt_options[@]}" update -qq
      # apt-get source takes an exact version only: Debian's newest
      # revision of this Qt.
      local revision
      revision=$(apt-cache "${apt_options[@]}" showsrc qt6-base | sed -n "s/^Version: \($qt_version[+-].*\)/\1/p" \
        | sort -V | tail -1)
      [ -n "$revision" ] || { echo "Debian's source index has no qt6-base $qt_version" >&2; exit 1; }
      apt-get "${apt_options[@]}" source --download-only "qt6-base=$revision"
      dpkg-source -x "qt6-base_${revision#*:}.dsc" src >/dev/null
    )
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
  pack_zip "$folder"
  pack_installer "$build" "$folder" "$folder-setup.exe"
  test_installer "$build" "$folder" "$folder-setup.exe" || failed=1
  [ "$failed" -eq 0 ]
}

project_version() {
  sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}

# A text file for Notepad: UTF-8 with a byte order mark, which every
# Notepad reads as UTF-8 whatever the system's code page, and CR LF.
notepad_text() { # ENCODING SOURCE TARGET
  { printf '\xef\xbb\xbf'; iconv -f "$1" -t UTF-8 "$2" | sed 's/\r*$/\r/'; } > "$3"
}

# The release folder: the two programs with everything they need beside
# them, as the zip holds it and the installer installs it.
stage_release() {
  local build=$1 folder=$2
  rm -rf "$folder"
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
      [ -f "$folder/$dll" ] || { echo "$(basename "$exe") needs $dll, which the release lacks" >&2; exit 1; }
    done
  done
  # Tells Qt where its plugins and translations are: beside the program.
  printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' > "$folder/qt.conf"
  # The guide, as the window shows it (kept in Windows-1251 for the
  # program), and the Russian README; ASCII names, which every unzip
  # program keeps.
  notepad_text WINDOWS-1251 resources/help.txt "$folder/guide.txt"
  notepad_text UTF-8 packaging/windows/README.ru.txt "$folder/README.txt"
}

pack_zip() {
  local folder=$1
  local name
  name=$(basename "$folder")
  rm -f "$folder.zip"
  (cd "$(dirname "$folder")" && zip -qr "$name.zip" "$name")
  echo "Wrote $folder.zip ($(du -h "$folder.zip" | cut -f1))"
}

# The installer's two lists of the release folder's files, as NSIS macros:
# InstallReleaseFiles puts each in its place, RemoveReleaseFiles takes each
# away again (and then the folders, if empty).
release_files_nsh() {
  local folder=$1 path dir
  local files
  files=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  while read -r path; do
    # The names go into the script as they are: only these characters.
    [[ $path =~ ^[A-Za-z0-9._/+-]+$ ]] || { echo "release file with an unexpected name: $path" >&2; exit 1; }
  done <<< "$files"
  echo '!macro InstallReleaseFiles'
  local current=
  while read -r path; do
    dir=$(dirname "$path")
    if [ "$dir" != "$current" ]; then
      if [ "$dir" = . ]; then echo '  SetOutPath "$INSTDIR"'; else echo "  SetOutPath \"\$INSTDIR\\${dir//\//\\}\""; fi
      current=$dir
    fi
    echo "  File \"$folder/$path\""
  done <<< "$files"
  echo '!macroend'
  echo '!macro RemoveReleaseFiles'
  while read -r path; do echo "  Delete \"\$INSTDIR\\${path//\//\\}\""; done <<< "$files"
  (cd "$folder" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r) | while read -r dir; do
    echo "  RMDir \"\$INSTDIR\\${dir//\//\\}\""
  done
  echo '!macroend'
}

# The installer (NSIS, 64-bit): the release folder into Program Files, a
# Start-menu entry, removal in Add/Remove Programs.
pack_installer() {
  local build=$1 folder=$2 setup=$3
  release_files_nsh "$folder" > "$build/release-files.nsh"
  rm -f "$setup"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$(project_version)" -DRELEASE="$folder" \
    -DICON="$build/packaging/windows/velmora.ico" -DFILES="$build/release-files.nsh" -DOUTFILE="$setup" \
    packaging/windows/velmora-configurator.nsi
  echo "Wrote $setup ($(du -h "$setup" | cut -f1))"
}

# A registry key as "wine reg export" writes it, in UTF-8 (reg query prints
# the Russian names as question marks); fails when the key is missing.
registry_key() {
  local work
  work=$(mktemp -d)
  (cd "$work" && wine reg export "$1" key.reg /y >/dev/null 2>&1) \
    && iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
  local status=$?
  rm -rf "$work"
  return $status
}

# The installer under Wine, in a Wine of its own in which nothing was
# installed, with no path to the build's DLLs: a silent install, both
# programs run from the install folder (the tool's default lines byte for
# byte as this machine's build writes them, the window opens and closes),
# and a silent removal that leaves nothing behind. First with the defaults,
# while .hex files open with another program: they keep it. Then with
# /HEXFILES: they open with the configurator, and after removal with the
# other program again, or with none when there was none.
test_installer() {
  local build=$1 folder=$2 setup=$3
  local reference
  reference=$(linux_tool)
  local prefix=$build/installer-wine
  echo "== The installer under Wine, in $prefix"
  rm -rf "$prefix"
  (
    export WINEPREFIX=$prefix
    # Only what the installer put in place: no DLLs or plugins from the build.
    unset WINEPATH QT_PLUGIN_PATH
    # Wine would copy the Start-menu entry into this machine's own menu.
    export WINEDLLOVERRIDES=winemenubuilder.exe=d
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w

    local installed="$prefix/drive_c/Program Files/Velmora EEPROM Configurator"
    local windows_installed='C:\Program Files\Velmora EEPROM Configurator'
    local entry="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Конфигуратор EEPROM Velmora.lnk"
    local uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraEepromConfigurator'
    local classes='HKLM\Software\Classes'
    local hex_type=Velmora.Configurator.HexFile
    local work=$build/installer-run
    local failed=0
    expect() { # WHAT COMMAND...
      local what=$1
      shift
      if "$@"; then echo "passed: $what"; else echo "FAILED: $what"; failed=1; fi
    }
    hex_opens_with() { registry_key "$classes\\.hex" | grep -qFx "@=\"$1\""; }
    install() {
      expect "silent install: $(basename "$setup") /S $*" wine "$setup" /S "$@"
      wineserver -w
    }
    uninstall() {
      expect "silent removal: uninstall.exe /S" wine "$windows_installed\\uninstall.exe" /S
      # The uninstaller runs on from a copy of itself: wait for it.
      wineserver -w
      expect "the install folder is gone" test ! -e "$installed"
      expect "the Start-menu entry is gone" test ! -e "$entry"
      expect "the entry in Add/Remove Programs is gone" eval '! registry_key "$uninstall_key" >/dev/null'
      expect "the program is gone from \"Open with\"" \
        eval '! registry_key "$classes\\Applications\\velmora-configurator.exe" >/dev/null'
      expect "the .hex file type of the program is gone" eval '! registry_key "$classes\\$hex_type" >/dev/null'
      expect "the installer's settings are gone" eval '! registry_key "HKLM\\Software\\Velmora" >/dev/null'
    }

    rm -rf "$work" && mkdir -p "$work"
    # Another program's choice for .hex files, which the defaults leave alone.
    wine reg add "$classes\\.hex" /ve /d Other.HexFile /f >/dev/null
    install
    expect "the install folder holds the release, byte for byte, and uninstall.exe" \
      eval 'diff -r --exclude=uninstall.exe "$folder" "$installed" && test -f "$installed/uninstall.exe"'
    expect "the Start-menu entry \"Конфигуратор EEPROM Velmora\" starts velmora-configurator.exe" \
      eval 'strings -el "$entry" | grep -qF "$windows_installed\\velmora-configurator.exe"'
    expect "Add/Remove Programs lists \"Конфигуратор EEPROM Velmora\" $(project_version) by Velmora" \
      eval 'registry_key "$uninstall_key" | grep -qFx "\"DisplayName\"=\"Конфигуратор EEPROM Velmora\"" &&
        registry_key "$uninstall_key" | grep -qFx "\"DisplayVersion\"=\"$(project_version)\"" &&
        registry_key "$uninstall_key" | grep -qFx "\"Publisher\"=\"Velmora\""'
    expect "\"Open with\" lists the program for .hex files" \
      eval 'registry_key "$classes\\Applications\\velmora-configurator.exe" | grep -qFx "\".hex\"=\"\""'
    expect ".hex files still open with the other program" hex_opens_with Other.HexFile

    # The tool from the install folder, as a user types it.
    (cd "$work" && "$reference" export > linux.txt 2> linux-error.txt \
      && "$reference" export -o linux-file.txt 2> /dev/null)
    (cd "$work" && wine "$windows_installed\\velmora-eeprom.exe" export > windows.txt 2> windows-error.txt \
      && wine "$windows_installed\\velmora-eeprom.exe" export -o windows-file.txt 2> /dev/null)
    expect "the installed velmora-eeprom.exe prints the default lines and warnings as the Linux build does" \
      eval 'cmp "$work/linux.txt" "$work/windows.txt" && cmp "$work/linux-error.txt" "$work/windows-error.txt"'
    expect "the installed velmora-eeprom.exe writes the default lines as the Linux build does" \
      cmp "$work/linux-file.txt" "$work/windows-file.txt"
    (cd "$work" && wine "$windows_installed\\velmora-configurator.exe" --version > version.txt 2>&1)
    expect "the installed velmora-configurator.exe --version says $(project_version)" \
      eval 'printf "velmora-configurator %s\r\n" "$(project_version)" | cmp - "$work/version.txt"'
    # The window from the install folder, on the X server: it opens, with
    # its title, and closes when asked to (WM_CLOSE).
    (cd "$work" && exec wine "$windows_installed\\velmora-configurator.exe" > window.log 2>&1) &
    local window=$!
    local title='"Конфигуратор EEPROM для GSM сигнализации www.velmora.example": ("velmora-configurator.exe"'
    local shown=false i
    for i in $(seq 60); do
      if xwininfo -root -tree 2>/dev/null | grep -qF "$title"; then shown=true; break; fi
      sleep 1
    done
    expect "the installed velmora-configurator.exe opens its window" $shown
    xwininfo -root -tree > "$work/windows-shown.txt" 2>&1 || true
    wine taskkill /im velmora-configurator.exe >/dev/null 2>&1 || true
    local closed=false
    for i in $(seq 30); do
      if ! kill -0 "$window" 2>/dev/null; then closed=true; break; fi
      sleep 1
    done
    $closed || kill "$window" 2>/dev/null || true
    expect "the window closes when asked to" $closed
    wineserver -w
    uninstall
    expect ".hex files still open with the other program" hex_opens_with Other.HexFile

    install /HEXFILES
    expect ".hex files open with the configurator" hex_opens_with "$hex_type"
    expect "the configurator's .hex file type opens a file with it" \
      eval 'wine reg query "$classes\\$hex_type\\shell\\open\\command" /ve |
        grep -qF "REG_SZ    \"$windows_installed\\velmora-configurator.exe\" \"%1\""'
    uninstall
    expect ".hex files open with the other program again" hex_opens_with Other.HexFile

    wine reg delete "$classes\\.hex" /f >/dev/null
    install /HEXFILES
    expect ".hex files open with the configurator" hex_opens_with "$hex_type"
    uninstall
    expect "no .hex file type is left where there was none" eval '! registry_key "$classes\\.hex" >/dev/null'
    [ "$failed" -eq 0 ]
  )
}

case "$step" in
  tool) tool_step ;;
  window) window_step ;;
esac
