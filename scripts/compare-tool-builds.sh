#!/usr/bin/env bash
# Runs each command of the table below with two builds of velmora-eeprom,
# each in a fresh folder holding the same input files, and compares what
# they print on standard output and standard error, their exit status and
# every file they leave, byte for byte. A program ending in .exe runs under
# Wine. Used by scripts/windows.sh to hold the Windows build to the Linux one,
# and to hold a changed tool to the one before: after the commands that do
# their work come the command line's corners (help anywhere, --version,
# misread forms, options lacking their value or taking another option, "--",
# missing and empty files, every kind of bad settings value) and what the
# tool refuses.
#
# Usage: scripts/compare-tool-builds.sh REFERENCE OTHER
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 REFERENCE OTHER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
reference=$(realpath "$1")
other=$(realpath "$2")
corpus=$root/tests/fuzz/corpus
# A site's record, on one line (a record is any JSON text of the format).
site_record='{"format":"velmora-site","version":1,"site":{"name":"Дача Ивановых","address":"Тверь, ул. Садовая, 7","customer":"","contact":"","notes":"Ключ у соседа"},"variant":"5+2","settings":{"channels":[{"channel":1,"triggerDelay":20,"contact":"nc","purpose":"guard"},{"channel":2,"triggerDelay":20,"contact":"nc","purpose":"tech"},{"channel":3,"triggerDelay":20,"contact":"nc","purpose":"tech"},{"channel":4,"triggerDelay":20,"contact":"nc","purpose":"tech"},{"channel":5,"triggerDelay":5,"contact":"nc","purpose":"tech"},{"channel":6,"triggerDelay":20,"contact":"nc","purpose":"tech"},{"channel":7,"triggerDelay":20,"contact":"nc","purpose":"tech"},{"channel":8,"triggerDelay":20,"contact":"nc","purpose":"tech"}],"armingDelay":60,"smsDelay":25,"relayOffDelay":120,"alarmRecipients":1,"powerRecipients":1,"phones":["79101234567","79160000000","79160000000","79160000000","79160000000","79160000000","79160000000","79160000000","79160000000","79160000000"]},"channelNames":["","","","","Протечка, ванная","","",""],"phoneOwners":["Иванов — муж","","","","","","","","",""],"firmware":null,"created":"2027-01-02T22:10:05+03:00","changed":"2027-01-02T22:10:05+03:00"}'

# One command per line, in shell words, run in a folder holding fw.hex
# (firmware, CR LF), fw-lf.hex (LF), fw32.hex (32-byte records),
# saved.hex (a saved configuration), bad.hex (a wrong checksum), sub/ (a
# folder), Настройки.hex (a saved configuration under a Russian name), the
# site Дача/ (a record of fixed times) and Сломанный/ (a record with a value
# out of range). A site written by a row would carry the clock's time, so
# the rows only read sites, or are refused; nor does a row list a sites
# folder with its sites in it (a folder's path is written with each
# system's separator).
# Every argument is valid UTF-8: Windows hands a program its arguments as
# UTF-16, so a byte that is no character cannot reach the Windows build
# (the tool's tests refuse such a --site on Linux).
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
export -o fw.hex --phone 1=79105555555
sheet -o fw32.hex
export -o saved.hex --delay 1=21
show saved.hex --json --
sheet -o 'Лист настроек.pdf' --site 'Дача, ул. Садовая, 7' --from saved.hex --contact 5=no
sheet -o - --phone 1=79101234567 --alarm-recipients 3
sheet --site 'без файла'
diff saved.hex Настройки.hex
diff saved.hex fw.hex --json
diff saved.hex bad.hex
show Дача
show Дача --json
show Дача/velmora-site.json
export --from Дача
image --from Дача --delay 1=7
patch fw.hex --from Дача -o patched.hex
sheet --from Дача -o 'Лист объекта.pdf'
diff Дача saved.hex
diff saved.hex Дача/velmora-site.json --json
show Сломанный
export --from Сломанный/velmora-site.json
site edit Сломанный --name x
site create Дача --name x
site create saved.hex --name x
site create new --name ''
site create new --name x --channel-name 9=y
site create new --name x --note $'a\tb'
site create new --name x --from bad.hex
site create new --name x --from missing.hex
site edit Дача
site edit sub --name x
site crate
site
site --help
site create --help
site edit --help
sites --help
sites Нет
sites sub --find 'нет такого'
export --phone '1=+7 (910) 123-45-67' --phone '2=8 910 123–45–67'
export --phone '1=+7 910 123'
pach fw.hex -o x.hex
export --dely 1=5
-h
export -h
image --help
show --help
patch -h
sheet --help
diff --help
show saved.hex --json --help
--help export --colour
export --colour --help
--version export --delay 9=1
export --version
--version=0
--version=x
--version=yes
--version=false export
-help
export -help
-hx
export -ho
export -ho -- x
-h- export --arming-delay
-h- export --arming-delay 5
--
-- export
frobnicate
Export
-x export
--colour
export --colour red
export --out x.txt
show saved.hex --js
-output=x
patch fw.hex -output=x.hex
export -from saved.hex
export -o=x.txt
export -o=
export '-o=a b'
show --json=false saved.hex
diff saved.hex saved.hex --json=false
export --delay
export --delay=
export -o
patch fw.hex -o
patch fw.hex --output=
sheet -o a.pdf --site
export --delay --sms-delay 5
image --phone --alarm-recipients 3
export -o --delay 1=5
patch fw.hex -o --delay 1=5
export --from --delay 1=5
export --from -o out.txt
export --from -- x
export --from saved.hex --from saved.hex
export --from ''
show ''
show -- ''
export -o ''
patch fw.hex -o ''
sheet -o ''
show saved.hex -- --json
show -- --json
show saved.hex -- other.hex
diff saved.hex -- -b.hex
diff -- --json -b.hex
diff saved.hex -- saved.hex extra.hex
export -- --delay 1=5
patch -- --x.hex -o y
patch fw.hex -- -o out.hex
image -- x
image --delay 1=5 --
export -- -
show
show --json
diff
diff saved.hex
diff saved.hex ''
diff saved.hex saved.hex saved.hex
diff saved.hex saved.hex -o x
patch -o out.hex
patch fw.hex
patch fw.hex --delay 1=5
patch fw.hex -o -
patch fw.hex -o a.hex -o b.hex
export -o x1.txt --output=x2.txt
patch fw.hex other.hex -o out.hex
patch -o fw.hex fw.hex --delay 1=5
show saved.hex --delay 1=5
show saved.hex --from saved.hex
image -o out.txt
export out.txt
export image
export --delay 1=5 2=6
sheet
sheet --site x
sheet -o a.pdf --site a --site b
sheet -o a.pdf --site $'line\nbreak'
sheet -o a.pdf --site xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
sheet -o a.pdf saved.txt
sheet -o a.pdf --phone 1=7916
export --delay 9=10
export --delay -5
export --arming-delay -5
image --sms-delay 256
image --contact 1=x
image --purpose 0=tech
image --phone 1=7916
image --phone 11=79160000000
image --power-recipients 11
export --alarm-recipients ''
export --delay 1=x --delay 1=5
export --sms-delay 999 --delay 9=1
export --delay 9=1 --sms-delay 999
export --from missing.hex --delay 9=1
image --delay 1=5 --delay 1=6 --contact 2=no --contact 2=nc --arming-delay 007
image --delay=3=30 --from=saved.hex
export -x
export ++ --version
export ++ image
export -1
export --=x
image --sms-delay $'5\r'
show saved.hex $'--x\t\x1b[2J'
export $'x\ny'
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
  mkdir -p "$folder/files/Дача" "$folder/files/Сломанный"
  printf '%s\n' "$site_record" > "$folder/files/Дача/velmora-site.json"
  printf '%s\n' "${site_record/\"triggerDelay\":5,/\"triggerDelay\":300,}" > "$folder/files/Сломанный/velmora-site.json"
  local launcher=()
  [[ $program == *.exe ]] && launcher=(wine)
  local status=0
  (cd "$folder/files" && "${launcher[@]}" "$program" "$@" > ../stdout 2> ../stderr < /dev/null) || status=$?
  echo "$status" > "$folder/status"
}

failures=0
retries=0
count=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  eval "args=($line)"
  count=$((count + 1))
  row=$work/$count
  run_in "$row/reference" "$reference" "${args[@]}"
  run_in "$row/other" "$other" "${args[@]}"
  # Wine once started the program to write nothing at all and exit 1 (seen
  # once in 157 rows, not again in hundreds of runs of that row). Only such
  # a run, silent and failed where the reference was not, is run once more
  # and reported; any other difference counts at once.
  if [[ $other == *.exe ]] && [ "$(cat "$row/other/status")" = 1 ] && [ ! -s "$row/other/stdout" ] &&
    [ ! -s "$row/other/stderr" ] && ! diff -r "$row/reference" "$row/other" > /dev/null 2>&1; then
    echo "run again under Wine: velmora-eeprom $line (the first run exited $(cat "$row/other/status")," \
      "$(wc -c < "$row/other/stdout") bytes out, $(wc -c < "$row/other/stderr") bytes on standard error)"
    rm -rf "$row/other"
    run_in "$row/other" "$other" "${args[@]}"
    retries=$((retries + 1))
  fi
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

echo "$((count - failures)) of $count commands gave the same output, status and files ($retries run again under Wine)"
[ "$failures" -eq 0 ]
