#!/usr/bin/env bash
# Sourced by scripts/windows.sh: the installer tested under Wine.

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
