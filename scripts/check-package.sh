#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built, without
# installing it: lintian finds no error; it holds exactly the files listed
# below; unpacked into a temporary root, its velmora-eeprom writes the same
# bytes as the tool built from the sources and its window starts on the
# offscreen platform; the desktop entry, the metainfo and the file type pass
# their checks; the manual pages render without warnings and name every
# option the help names.
# Usage: scripts/check-package.sh [PACKAGE [BUILT_TOOL]]
#   PACKAGE     the .deb (default: the one in build-package/)
#   BUILT_TOOL  the velmora-eeprom to compare with (default: build-package's)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package

package=${1:-$(ls build-package/velmora-configurator_*.deb)}
built_tool=${2:-build-package/velmora-eeprom}

# What the package installs, and nothing else (directories aside).
expected_files='/usr/bin/velmora-configurator
/usr/bin/velmora-eeprom
/usr/share/applications/example.velmora.configurator.desktop
/usr/share/bash-completion/completions/velmora-eeprom
/usr/share/doc/velmora-configurator/changelog.gz
/usr/share/doc/velmora-configurator/copyright
/usr/share/icons/hicolor/64x64/apps/velmora-configurator.png
/usr/share/icons/hicolor/scalable/apps/velmora-configurator.svg
/usr/share/man/man1/velmora-configurator.1.gz
/usr/share/man/man1/velmora-eeprom.1.gz
/usr/share/metainfo/example.velmora.configurator.metainfo.xml
/usr/share/mime/packages/velmora-configurator.xml'

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

echo "== lintian $package"
# lintian says it would rather not run as root; that line is not a finding.
lintian --fail-on error --display-info "$package" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian reports errors"

echo "== file list"
files=$(dpkg-deb --fsys-tarfile "$package" | tar -t --no-recursion | sed -n 's|^\./|/|; \|/$|!p' | sort)
if [ "$files" != "$expected_files" ]; then
  diff <(echo "$expected_files") <(echo "$files") >&2 || true
  fail "the package's files are not the expected ones (- expected, + packaged)"
fi

dpkg-deb -x "$package" "$root"
tool=$root/usr/bin/velmora-eeprom
window=$root/usr/bin/velmora-configurator

echo "== the packaged velmora-eeprom against $built_tool"
for settings in "" "--delay 3=50 --contact 3=no --purpose 1=tech --phone 1=79101234567 --alarm-recipients 2"; do
  # shellcheck disable=SC2086 # the settings are words
  if ! cmp <("$tool" export $settings) <("$built_tool" export $settings); then
    fail "velmora-eeprom export $settings: the packaged tool writes other bytes"
  fi
done
# The sheet from the packaged tool: a PDF that reads back (fonts-dejavu-core
# is a dependency).
"$tool" sheet --site "check" -o "$root/sheet.pdf" 2>/dev/null || fail "velmora-eeprom sheet failed"
pdftotext "$root/sheet.pdf" - 2>/dev/null | grep -q "Объект: check" ||
  fail "velmora-eeprom sheet: the PDF does not read back"
version=$("$built_tool" --version)
[ "$("$tool" --version)" = "$version" ] || fail "velmora-eeprom --version: not '$version'"
[ "$("$window" --version)" = "velmora-configurator ${version#velmora-eeprom }" ] ||
  fail "velmora-configurator --version: not the version velmora-eeprom shows"

echo "== the packaged window on the offscreen platform"
# It starts and keeps running until the timeout stops it (status 124).
status=0
XDG_RUNTIME_DIR=$root QT_QPA_PLATFORM=offscreen timeout 5 "$window" 2>"$root/window.err" || status=$?
if [ "$status" -ne 124 ]; then
  cat "$root/window.err" >&2
  fail "velmora-configurator stopped with status $status instead of running"
fi

echo "== desktop entry, metainfo, file type"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
# The file type, compiled the way shared-mime-info compiles it on install.
cp -r "$root/usr/share/mime" "$root/mime"
XDG_DATA_DIRS=$root update-mime-database "$root/mime" || fail "update-mime-database"
grep -q '^50:text/x-ihex:\*\.hex$' "$root/mime/globs2" || fail "the MIME database has no *.hex glob for text/x-ihex"

echo "== manual pages"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
manual=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/velmora-eeprom.1.gz" 2>/dev/null | col -b)
for command in "" export image show patch sheet diff; do
  # Every option row of the help: "  --delay CH=V", "  -o,--output FILE".
  # shellcheck disable=SC2086 # no command: the program's own help
  for option in $("$tool" $command --help | sed -n 's/^  \(-[-a-z,]*\).*/\1/p' | tr ',' '\n' | sort -u); do
    grep -q -- "$option" <<<"$manual" || fail "man velmora-eeprom does not name $option"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures check(s) failed" >&2
  exit 1
fi
echo "check-package: $package passes"
