#!/usr/bin/env bash
# Sourced by scripts/windows.sh: the libraries the Windows builds need,
# built once per machine from Debian's sources.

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
