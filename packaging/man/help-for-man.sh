#!/usr/bin/env bash
# Runs PROGRAM with the arguments help2man gives it (--help, --version) and
# lays its help out for a manual page: each example line a paragraph of its
# own (help2man would fill them into one), the exit statuses a paragraph
# apart from the settings rules. The words stay the program's own.
# Usage: help-for-man.sh PROGRAM ARGUMENT...
set -o pipefail
program=$1
shift
"$program" "$@" | sed -e '/^  velmora-eeprom /G' -e 's/^Exit status: /\nExit status: /'
