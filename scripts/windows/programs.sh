#!/usr/bin/env bash
# Sourced by scripts/windows.sh: what the steps check the built programs
# with.

# The compiler's own DLLs (libstdc++-6.dll, ...) are in these folders: Wine
# finds them there for the window's tests, and the release folder carries
# them (cmake/windows_release.cmake).
mingw_runtime_dirs=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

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

# velmora-eeprom built for this machine from the same sources, which the
# Windows one is held to: in a folder of its own (build-tool/, the preset
# "tool"), so that a developer's test build in build/ keeps its
# configuration. Prints the program's path.
linux_tool() {
  local build=$root/build-tool
  cmake --preset tool >/dev/null
  cmake --build "$build" --target velmora-eeprom --parallel "$(nproc)" > "$build/tool-build.log" 2>&1 \
    || { tail -30 "$build/tool-build.log" >&2; exit 1; }
  echo "$build/velmora-eeprom"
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

project_version() {
  sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}
