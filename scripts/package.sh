#!/usr/bin/env bash
# Builds the Debian package: the configurator and velmora-eeprom built in
# build-package/ (Release, with Debian's hardening flags, no tests), their
# manual pages, and the .deb that CPack makes of what cmake/install.cmake
# installs. Prints the package's path last.
# Usage: scripts/package.sh
#   CMAKE_BUILD_PARALLEL_LEVEL  how many jobs build at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
# Every hardening Debian knows, bindnow included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all

# The preset, with Debian's flags, which only dpkg-buildflags knows.
cmake --preset package \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build-package --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
rm -f build-package/velmora-configurator_*.deb
(cd build-package && cpack -G DEB)
ls build-package/velmora-configurator_*.deb
