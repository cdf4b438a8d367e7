#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Usage: scripts/install-deps.sh [run|test|pictures|package|windows|windows-window]
#   run      what building and starting the configurator and the tool need
#   test     that, and what building and running every test needs (the default)
#   pictures test's, and what scripts/screenshot.sh needs besides: an X
#            server with a window manager, for a picture with a title bar
#   package  run's, and what building the Debian package and checking it need
#   windows  run's, and what cross-building the tool and its tests for
#            Windows and running them under Wine need (scripts/windows.sh tool)
#   windows-window  that, and what building Qt and the window for Windows,
#            testing it under Wine and packing the zip need
# Installs only what is missing: as root directly, otherwise through sudo
# when it works without a password; else prints the command and fails.
set -euo pipefail

purpose=${1:-test}
# qt6-translations-l10n: Qt's own Russian texts (qtbase_ru) for the standard
# dialogs and buttons of the window. libharu (libhpdf-dev), zlib and the
# DejaVu fonts make the settings sheet's PDF. nlohmann-json reads and writes
# the sites' records (its headers serve the Windows build too); nettle gives
# the SHA-256 that recognises a delivered firmware.
packages=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n fonts-liberation2
  libhpdf-dev zlib1g-dev fonts-dejavu-core nlohmann-json3-dev nettle-dev)
case "$purpose" in
  run) ;;
  test | pictures)
    # clang and its runtimes (libFuzzer, the sanitizers) for scripts/fuzz.sh;
    # g++ brings its own sanitizer runtimes (libasan8, libubsan1).
    # clang-format for scripts/check-format.sh; srecord (srec_cat) to compare
    # the patch benchmark with; poppler-utils (pdftotext, pdftoppm, pdffonts)
    # to read the settings sheet back, and qpdf to check its structure.
    # scripts/user-locale-tests.sh runs the tests again in Russian: the
    # ru_RU.UTF-8 locale (locales, made below) and the C library's own Russian
    # messages (libc-l10n); setfacl (acl) lets its ordinary user into a build
    # folder root alone may enter.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev gputils gpsim clang libclang-rt-dev clang-format srecord poppler-utils
      qpdf locales libc-l10n acl)
    if [ "$purpose" = pictures ]; then
      packages+=(xvfb openbox)
    fi ;;
  package)
    # The manual pages from --help; the icon's sizes (rsvg-convert, from
    # librsvg2-bin); CPack's dependencies (dpkg-shlibdeps, file); the checks
    # of scripts/check-package.sh; and what the package depends on, for
    # starting the packaged window; pdftotext (poppler-utils) to read the
    # packaged tool's settings sheet back. A scratch desktop asks what it
    # does with a .hex: the MIME database (shared-mime-info), the
    # applications' index (desktop-file-utils), xdg-mime (xdg-utils) with the
    # database reader it uses outside a known desktop (libfile-mimeinfo-perl)
    # and GLib's gio (libglib2.0-bin). The packaged window is started on a
    # virtual X server (xvfb) and its window looked for by title (xdotool).
    packages+=(help2man librsvg2-bin dpkg-dev file lintian desktop-file-utils appstream man-db
      qt6-translations-l10n qt6-qpa-plugins poppler-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
      libglib2.0-bin xvfb xdotool) ;;
  windows | windows-window)
    # mingw-w64 with posix threads (std::thread); Wine 64-bit only; the
    # GoogleTest sources (googletest) to build it for Windows; libharu's
    # source through apt-get source (dpkg-dev), built with mingw's zlib
    # (libz-mingw-w64-dev); the settings sheet's fonts (fonts-dejavu-core);
    # the programs' icon, made from PNG and read back from the .exe
    # (icoutils: icotool, wrestool).
    packages+=(g++-mingw-w64-x86-64-posix wine64 wine googletest dpkg-dev libz-mingw-w64-dev fonts-dejavu-core
      icoutils)
    if [ "$purpose" = windows-window ]; then
      # Qt's source comes through apt-get source too; Qt builds with
      # ninja; the window's tests and screenshots run on an X server (xvfb),
      # with Wine's own stand-ins for the Windows fonts (fonts-wine: MS Sans
      # Serif, Tahoma) and Liberation's metric twins of Arial and Times;
      # zip packs the release, nsis (makensis) makes the installer; xwininfo
      # (x11-utils) sees the installed window open.
      packages+=(ninja-build xvfb zip fonts-wine fonts-liberation nsis x11-utils)
    fi ;;
  *) echo "usage: $0 [run|test|pictures|package|windows|windows-window]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# The tests' second pass needs the Russian locale made from its data.
# The tool's tests also run it under the Windows-1251 and KOI8-R locales
# that Russian terminals of old kept.
need_locale=false
russian_locales=("ru_RU.UTF-8 UTF-8" "ru_RU.CP1251 CP1251" "ru_RU.KOI8-R KOI8-R")
if [ "$purpose" = test ]; then
  # locale -a writes the names its own way: ru_RU.utf8, ru_RU.koi8r.
  have=$(locale -a 2>/dev/null | tr -d '.-' | tr '[:upper:]' '[:lower:]')
  for entry in "${russian_locales[@]}"; do
    name=$(printf '%s' "${entry%% *}" | tr -d '.-' | tr '[:upper:]' '[:lower:]')
    printf '%s\n' "$have" | grep -qx "$name" || need_locale=true
  done
fi
[ ${#missing[@]} -eq 0 ] && ! $need_locale && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo)
else
  if [ ${#missing[@]} -gt 0 ]; then
    echo "These Debian packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  fi
  if $need_locale; then
    echo "The ru_RU.UTF-8, ru_RU.CP1251 or ru_RU.KOI8-R locale is missing. Make them, then run this again:" >&2
    echo "  printf '%s\\n' 'ru_RU.UTF-8 UTF-8' 'ru_RU.CP1251 CP1251' 'ru_RU.KOI8-R KOI8-R' | sudo tee -a /etc/locale.gen && sudo locale-gen" >&2
  fi
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if $need_locale; then
  echo "Making the Russian locales: ${russian_locales[*]}"
  for entry in "${russian_locales[@]}"; do
    if ! grep -qx "$entry" /etc/locale.gen; then
      "${sudo[@]}" sed -i "s/^# *$entry\$/$entry/" /etc/locale.gen
      grep -qx "$entry" /etc/locale.gen || echo "$entry" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${sudo[@]}" locale-gen
fi
