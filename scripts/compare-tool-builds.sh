#!/usr/bin/env bash
# Runs each command of the table below with two builds of velmora-eeprom,
# each in a fresh folder holding the same input files, and compares what
# they print on standard output and standard error, their exit status and
# every file they leave, byte for byte. A program ending in .exe runs under
# Wine. Used by scripts/windows.sh to hold the Windows build to the Linux one.
#
# Usage: scripts/compare-tool-builds.sh REFERENCE OTHER
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 REFERENCE OTHER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
reference=$(realpath "$1")
other=$(realpath "$2")
corpus=$root/tests/fuzz/corpus

# One command per line, in shell words, run in a folder holding fw.hex
# (firmware, CR LF), fw-lf.hex (LF), fw32.hex (32-byte records),
# saved.hex (a saved configuration), bad.hex (a wrong checksum), sub/ (a
# folder) and Настройки.hex (a saved configuration under a Russian name).
commands=$(cat <<'TABLE'
--version
--help
export --help
export
export -o -
export -o out.txt --phone 2=79101234567 --alarm-recipients 2
export -o 'Конфиг объекта.txt' --phone 1=79101234567
export -o 'Конфиг объекта.txt' --delay 3=120 --contact 3=no --purpose 3=guard
image
image --phone 10=79000000001
show saved.hex
show saved.hex --json
show Настройки.hex
show fw.hex
show fw32.hex
patch fw.hex -o patched.hex --phone 1=79101234567
patch fw-lf.hex -o 'Прошивка объекта.hex' --arming-delay 30
patch fw32.hex -o fw32.hex
export --from saved.hex -o from.txt
show missing.hex
show bad.hex
show sub
export -o sub
export -o missing-folder/out.txt
export --phone 1=123
patch saved.hex -o x.hex
show saved.hex --json --
sheet -o 'Лист настроек.pdf' --site 'Дача, ул. Садовая, 7' --from saved.hex --contact 5=no
sheet -o - --phone 1=79101234567 --alarm-recipients 3
sheet --site 'без файла'
diff saved.hex Настройки.hex
diff saved.hex fw.hex --json
diff saved.hex bad.hex
TABLE
)

export WINEDEBUG=${WINEDEBUG:--all}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_in() { # run_in FOLDER PROGRAM ARGS...
  local folder=$1 program=$2
  shift 2
  mkdir -p "$folder/files/sub"
  cp "$corpus/firmware-inhx32.hex" "$folder/files/fw32.hex"
  cp "$corpus/firmware-lf.hex" "$folder/files/fw-lf.hex"
  cp "$corpus/saved-defaults.hex" "$folder/files/saved.hex"
  cp "$corpus/saved-defaults.hex" "$folder/files/Настройки.hex"
  cp "$corpus/bad-checksum.hex" "$folder/files/bad.hex"
  sed 's/$/\r/' "$corpus/firmware-lf.hex" > "$folder/files/fw.hex"
  local launcher=()
  [[ $program == *.exe ]] && launcher=(wine)
  local status=0
  (cd "$folder/files" && "${launcher[@]}" "$program" "$@" > ../stdout 2> ../stderr < /dev/null) || status=$?
  echo "$status" > "$folder/status"
}

failures=0
count=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  eval "args=($line)"
  count=$((count + 1))
  row=$work/$count
  run_in "$row/reference" "$reference" "${args[@]}"
  run_in "$row/other" "$other" "${args[@]}"
  if diff -r "$row/reference" "$row/other" > "$row/diff" 2>&1; then
    echo "same: velmora-eeprom $line (exit $(cat "$row/reference/status"))"
  else
    echo "DIFFERENT: velmora-eeprom $line"
    head -40 "$row/diff" | sed 's/^/    /'
    for f in stdout stderr status; do
      cmp -s "$row/reference/$f" "$row/other/$f" || {
        echo "    --- $f, reference:"; head -c 600 "$row/reference/$f" | cat -A | sed 's/^/    /'
        echo "    --- $f, other:"; head -c 600 "$row/other/$f" | cat -A | sed 's/^/    /'
      }
    done
    failures=$((failures + 1))
  fi
done <<< "$commands"

echo "$((count - failures)) of $count commands gave the same output, status and files"
[ "$failures" -eq 0 ]
