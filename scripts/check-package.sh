#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built, without
# installing it: lintian finds no error; it holds exactly the files listed
# below, recommends bash-completion, has every icon size and the Russian
# user guide in UTF-8; unpacked into a temporary root, its velmora-eeprom
# writes the same bytes as the tool built from the sources and its window
# shows its window on a virtual X server; the desktop entry and the metainfo pass
# their checks; on a scratch desktop a .hex is an Intel HEX file, ordinary
# text is not, a .hex opens with the text editor and a user's own choice
# stays; the manual pages render without warnings in the C and the UTF-8
# locale, keep their non-ASCII characters, have their sections (EXIT STATUS,
# KEYBOARD, FILES) and name every option the help names.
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
/usr/share/doc/velmora-configurator/user-guide.ru.txt
/usr/share/icons/hicolor/128x128/apps/velmora-configurator.png
/usr/share/icons/hicolor/16x16/apps/velmora-configurator.png
/usr/share/icons/hicolor/22x22/apps/velmora-configurator.png
/usr/share/icons/hicolor/24x24/apps/velmora-configurator.png
/usr/share/icons/hicolor/256x256/apps/velmora-configurator.png
/usr/share/icons/hicolor/32x32/apps/velmora-configurator.png
/usr/share/icons/hicolor/48x48/apps/velmora-configurator.png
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
files=$(dpkg-deb --fsys-tarfile "$package" | tar -t --no-recursion | sed -n 's|^\./|/|; \|/$|!p' | LC_ALL=C sort)
if [ "$files" != "$expected_files" ]; then
  diff <(echo "$expected_files") <(echo "$files") >&2 || true
  fail "the package's files are not the expected ones (- expected, + packaged)"
fi

dpkg-deb -x "$package" "$root"
tool=$root/usr/bin/velmora-eeprom
window=$root/usr/bin/velmora-configurator

echo "== package relations, icons, user guide"
# bash reads the completion only through bash-completion, and the desktop's
# file dialog comes through Qt's GTK theme: both recommended.
recommends=$(dpkg-deb --field "$package" Recommends)
[ "$recommends" = "qt6-gtk-platformtheme, bash-completion" ] ||
  fail "Recommends: '$recommends', not 'qt6-gtk-platformtheme, bash-completion'"
grep -q bash-completion <<<"$(dpkg-deb --field "$package" Depends)" && fail "bash-completion is a dependency, not a recommendation"
for icon in "$root"/usr/share/icons/hicolor/*x*/apps/velmora-configurator.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  [ "$(file -b "$icon" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')" = "$size" ] ||
    fail "$icon: $(file -b "$icon"), not $size"
done
guide=$root/usr/share/doc/velmora-configurator/user-guide.ru.txt
iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null 2>&1 || fail "$guide: not UTF-8"
grep -q $'\r' "$guide" && fail "$guide: has CR line ends"
[ "$(head -n 1 "$guide")" = "Конфигуратор EEPROM для GSM сигнализации Velmora с сайта www.velmora.example" ] ||
  fail "$guide: the first line is not the guide's title with the site: $(head -n 1 "$guide")"
grep -q '^Кнопка "Загрузить настройки из HEX…" заполняет' "$guide" || fail "$guide: the guide's text is not all there"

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

echo "== the packaged window on a virtual X server"
# It starts, its window is mapped (found by its title, visible, within 30
# seconds) and it is still running then: a process that lives but never
# shows its window, or shows it and falls over, fails here.
status=0
# shellcheck disable=SC2016 # expanded by the inner shell
XDG_RUNTIME_DIR=$root WINDOW=$window timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  QT_QPA_PLATFORM=xcb "$WINDOW" &
  pid=$!
  mapped=0
  timeout 30 xdotool search --sync --onlyvisible --name "velmora\.example" >/dev/null || mapped=$?
  running=0
  kill -0 "$pid" 2>/dev/null || running=1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$mapped" -eq 0 ] || exit 3
  [ "$running" -eq 0 ] || exit 4
' 2>"$root/window.err" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$root/window.err" >&2
  case $status in
    3) fail "velmora-configurator showed no window within 30 seconds" ;;
    4) fail "velmora-configurator stopped after showing its window" ;;
    *) fail "velmora-configurator could not be started on a virtual X server (status $status)" ;;
  esac
fi

echo "== desktop entry, metainfo, file type"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
grep -q '^Exec=velmora-configurator %f$' "$root"/usr/share/applications/*.desktop ||
  fail "the desktop entry does not hand the window the file it is opened with (Exec=velmora-configurator %f)"

echo "== what a desktop does with a .hex"
# A scratch desktop, the way a Debian desktop is after the package is
# installed: the system's file types and the package's, compiled as
# shared-mime-info's trigger compiles them; the package's desktop entry
# beside a text editor's (claiming text/plain) and a hex editor's (claiming
# nothing), indexed as desktop-file-utils' trigger indexes them; a home of
# its own. Asked through xdg-mime, in a session it knows no desktop of (the
# shared MIME database through File::MimeInfo) and in a GNOME one (GLib's
# gio: the rules of every GLib file manager).
desk=$root/desktop
desktop() {
  env -u XDG_CURRENT_DESKTOP -u XDG_RUNTIME_DIR LC_ALL=C.UTF-8 HOME="$desk/home" XDG_DATA_HOME="$desk/home/.local/share" \
    XDG_CONFIG_HOME="$desk/home/.config" XDG_DATA_DIRS="$desk/share" XDG_CONFIG_DIRS="$desk/etc" \
    PATH="$desk/bin:$root/usr/bin:/usr/bin:/bin" "$@"
}
mkdir -p "$desk/share/mime/packages" "$desk/share/applications" "$desk/home/.config" "$desk/home/.local/share" \
  "$desk/bin" "$desk/files"
cp /usr/share/mime/packages/*.xml "$root"/usr/share/mime/packages/*.xml "$desk/share/mime/packages/"
desktop update-mime-database "$desk/share/mime" || fail "update-mime-database"
cp "$root"/usr/share/applications/*.desktop "$desk/share/applications/"
# The text editor claims text/plain; the other two claim nothing, and are
# there for a user to choose.
for name in text-editor other-editor hex-editor; do
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s %%F\n' "$name" "$name" >"$desk/share/applications/$name.desktop"
  printf '#!/bin/sh\n' >"$desk/bin/$name"
  chmod +x "$desk/bin/$name"
done
echo 'MimeType=text/plain;' >>"$desk/share/applications/text-editor.desktop"
desktop update-desktop-database "$desk/share/applications" || fail "update-desktop-database"
# gio's default application for a type, or "none".
gio_default() {
  desktop gio mime "$1" | sed -n 's/^Default application for .*: //p' | grep . || echo none
}
printf ':100000000C9434000C9446000C9446000C9446006A\n:00000001FF\n' >"$desk/files/avr.hex"
cp "$desk/files/avr.hex" "$desk/files/STM32.HEX"
cp "$desk/files/avr.hex" "$desk/files/board.ihex"
cp "$desk/files/avr.hex" "$desk/files/firmware"
printf ':)\n' >"$desk/files/smile"
printf ':set number\n' >"$desk/files/vim-commands"
for session in "" GNOME; do
  for file in avr.hex STM32.HEX board.ihex firmware smile vim-commands; do
    case $file in *.hex | *.HEX | *.ihex) want=text/x-ihex ;; *) want=text/plain ;; esac
    type=$(desktop env XDG_CURRENT_DESKTOP=$session xdg-mime query filetype "$desk/files/$file")
    [ "$type" = "$want" ] || fail "xdg-mime query filetype $file${session:+ in $session}: '$type', not $want"
  done
done
grep -q velmora "$desk/share/applications/mimeinfo.cache" &&
  fail "the desktop entry claims a file type: $(grep velmora "$desk/share/applications/mimeinfo.cache")"
# No one's choice yet: GLib goes on from text/x-ihex, which no application
# claims, to text/plain; xdg-mime does not, and names none.
[ -z "$(desktop xdg-mime query default text/x-ihex)" ] ||
  fail "xdg-mime query default text/x-ihex: '$(desktop xdg-mime query default text/x-ihex)', not none"
[ "$(gio_default text/x-ihex)" = text-editor.desktop ] ||
  fail "a .hex opens with $(gio_default text/x-ihex), not with the text editor"
# The user's own choices stay: theirs for text, and theirs for .hex.
printf '[Default Applications]\ntext/plain=other-editor.desktop\n' >"$desk/home/.config/mimeapps.list"
[ "$(gio_default text/x-ihex)" = other-editor.desktop ] ||
  fail "a .hex opens with $(gio_default text/x-ihex), not with the user's text editor"
printf '[Default Applications]\ntext/x-ihex=hex-editor.desktop\n' >"$desk/home/.config/mimeapps.list"
[ "$(desktop xdg-mime query default text/x-ihex)" = hex-editor.desktop ] ||
  fail "xdg-mime query default text/x-ihex: '$(desktop xdg-mime query default text/x-ihex)', not the user's choice"
[ "$(gio_default text/x-ihex)" = hex-editor.desktop ] ||
  fail "a .hex opens with $(gio_default text/x-ihex), not with the user's choice for .hex"

echo "== manual pages"
pages=$root/usr/share/man/man1
for page in "$pages"/*.1.gz; do
  for locale in C C.UTF-8; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page") in the locale $locale: $warnings"
  done
  grep -q '???' <<<"$(zcat "$page")" && fail "$(basename "$page"): a character lost to '???'"
done
# A page as man shows it in UTF-8, wide; "1" joins each paragraph into one
# line. (Read whole: grep -q would end the pipe early, a failure to pipefail.)
shown() {
  LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$pages/$1.1.gz" 2>/dev/null | col -b |
    if [ "${2:-}" = 1 ]; then awk 'NF { printf "%s%s", (p ? " " : ""), $0; p = 1; next } p { print ""; p = 0 }'; else cat; fi
}
# The section HEADING holds a paragraph that starts with TEXT.
has_paragraph() {
  awk -v heading="$2" -v text="$3" '/^[A-Z]/ { in_section = ($0 == heading); starts = 1; next }
    in_section && !NF { starts = 1; next }
    in_section && starts && index($0, text) { sub(/^ +/, ""); if (index($0, text) == 1) found = 1 }
    NF { starts = 0 } END { exit !found }' <(shown "$1")
}
grep -q 'value in A → value in B' <<<"$(zcat "$pages/velmora-eeprom.1.gz")" ||
  fail "velmora-eeprom.1.gz: no 'value in A → value in B' in UTF-8"
grep -q 'value in A → value in B' <<<"$(shown velmora-eeprom 1)" || fail "man velmora-eeprom does not show 'value in A → value in B'"
for paragraph in "0 done;" "sheet: 0 done;" "diff: 0 the settings are the same;"; do
  has_paragraph velmora-eeprom "EXIT STATUS" "$paragraph" ||
    fail "man velmora-eeprom: no paragraph '$paragraph' of its own under EXIT STATUS"
done
for section in DESCRIPTION KEYBOARD FILES "SEE ALSO"; do
  grep -qx "$section" <<<"$(shown velmora-configurator)" || fail "man velmora-configurator has no $section section"
done
for key in "Ctrl+S" "Ctrl+O" "Ctrl+1" "F1" "Esc" "Alt+С" "Tab, Shift+Tab"; do
  has_paragraph velmora-configurator KEYBOARD "$key" || fail "man velmora-configurator: KEYBOARD does not list $key"
done
has_paragraph velmora-configurator FILES /usr/share/doc/velmora-configurator/user-guide.ru.txt ||
  fail "man velmora-configurator: FILES does not name the user guide"
manual=$(MANWIDTH=200 man -l "$pages/velmora-eeprom.1.gz" 2>/dev/null | col -b)
for command in "" export image show patch sheet diff; do
  # Every option row of the help: "  --delay CH=V", "  -o, --output FILE".
  # shellcheck disable=SC2086 # no command: the program's own help
  for option in $("$tool" $command --help | sed -n 's/^  \(-[a-z], \)\{0,1\}\(--[-a-z]*\).*/\1\2/p' | tr -d ',' |
    tr ' ' '\n' | sort -u); do
    grep -q -- "$option" <<<"$manual" || fail "man velmora-eeprom does not name $option"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures check(s) failed" >&2
  exit 1
fi
echo "check-package: $package passes"
