#!/usr/bin/env bash
# The bash completion of velmora-eeprom against the program's own --help:
# each command's options, the commands, the words and key ranges of the
# settings options, and file names where the help names a FILE.
# Usage: completion_test.sh VELMORA_EEPROM COMPLETION_SCRIPT
set -uo pipefail
tool=$1
# The help's rows read one a line: wide enough that nothing is wrapped.
export COLUMNS=10000
# shellcheck source=/dev/null
source "$2"

failures=0
expect() { # WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %s\n  offered:  %s\n' "$1" "$2" "$3" >&2
    failures=$((failures + 1))
  fi
}

# What the completion offers for a command line typed up to its end, one
# line, sorted; with bash's own word breaks ('=' among them).
offered() {
  COMP_LINE="velmora-eeprom $1"
  COMP_POINT=${#COMP_LINE}
  COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
  COMPREPLY=()
  _velmora_eeprom 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd ' '
}
sorted() { tr ' ' '\n' | sed '/^$/d' | sort | paste -sd ' '; }

# The rows of one section of a help text ("Options:", "Commands:").
section() { # HELP TITLE
  awk -v title="$2" '$0 == title { inside = 1; next } /^$/ { inside = 0 } inside' <<<"$1"
}

help=$("$tool" --help)
# A two-word command ("site create") is offered by its first word, once.
expect "commands" "$(section "$help" "Commands:" | awk '{ print $1 }' | sort -u | sorted)" "$(offered "")"
expect "the second word of site" "$(section "$("$tool" site --help)" "Commands:" | awk '{ print $2 }' | sorted)" \
  "$(offered "site ")"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/firmware.hex" "$folder/my firmware.hex"

for command in "" export image show patch sheet diff "site create" "site edit" "site check" sites; do
  # shellcheck disable=SC2086 # no command: the program's own help
  help=$("$tool" $command --help)
  rows=$(section "$help" "Options:")
  # "  -h, --help ...", "  --json ...": the names before the help.
  names=$(sed -n 's/^  \(-[a-z], \)\{0,1\}\(--[-a-z]*\).*/\1\2/p' <<<"$rows" | tr -d ',' | sorted)
  expect "options of '${command:-velmora-eeprom}'" "$names" "$(offered "$command -")"
  [ -z "$command" ] && continue

  if [ -n "$(section "$help" "Files:")" ]; then
    expect "$command: the file it reads" "$folder/firmware.hex" "$(offered "$command $folder/f")"
    expect "$command: a file name with a space" "$folder/my firmware.hex" "$(offered "$command $folder/my\\ f")"
  fi

  while read -r name form text; do
    case $form in
      FILE)
        expect "$command $name: a file" "$folder/firmware.hex" "$(offered "$command $name $folder/f")" ;;
      *=*)
        last=$(sed -n 's/^[^(]*(1 to \([0-9]*\)).*/\1/p' <<<"$text")
        expect "$command $name: the keys" "$(seq -s ' ' -f '%g=' 1 "$last" | sorted)" "$(offered "$command $name ")"
        words=$(tr '|' ' ' <<<"${form#*=}")
        [[ $words =~ ^[a-z\ ]+$ ]] || words=""
        expect "$command $name $last=: the words" "$(sorted <<<"$words")" "$(offered "$command $name $last=")"
        expect "$command $name $((last + 1))=: no channel" "" "$(offered "$command $name $((last + 1))=")" ;;
      V)
        # Small ranges are offered whole; 0 to 255 is left to the typist.
        max=$(sed -n 's/.* 0 to \([0-9]*\) (default.*/\1/p' <<<"$text")
        values=""
        [ "$max" -le 10 ] && values=$(seq -s ' ' 0 "$max")
        expect "$command $name: the values" "$(sorted <<<"$values")" "$(offered "$command $name ")" ;;
    esac
  done < <(grep -E '^  (-[a-z], )?--[-a-z]+ [^ ]' <<<"$rows" | sed 's/^ *//; s/^-[a-z], //')
done

if [ "$failures" -ne 0 ]; then
  echo "$failures completion check(s) failed" >&2
  exit 1
fi
echo "the completion offers what velmora-eeprom --help names"
