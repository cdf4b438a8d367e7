#!/usr/bin/env bash
# Sourced by scripts/windows.sh: the Windows release, its folder, its zip
# and its installer.

# The release folder: the two programs with everything they need beside
# them, as the zip holds it and the installer installs it. What goes in is
# the build's install rules (cmake/windows_release.cmake), the same rules
# CPack packs into the zip.
stage_release() {
  local build=$1 folder=$2
  rm -rf "$folder"
  cmake --install "$build" --prefix "$folder" >/dev/null
  local exe dll
  for exe in "$folder"/*.exe; do
    for dll in $(mingw_dlls_imported "$exe"); do
      [ -f "$folder/$dll" ] || { echo "$(basename "$exe") needs $dll, which the release lacks" >&2; exit 1; }
    done
  done
}

# The zip, made by CPack from the same install rules: the release folder
# under its own name, beside it.
pack_zip() {
  local build=$1 folder=$2
  rm -f "$folder.zip"
  (cd "$build" && cpack -G ZIP >"$build/cpack.log") || { cat "$build/cpack.log" >&2; exit 1; }
  [ -f "$folder.zip" ] || { echo "CPack made no $folder.zip" >&2; exit 1; }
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
