#!/usr/bin/env bash
# Runs PROGRAM with the arguments help2man gives it (--help, --version) and
# lays its help out for a manual page: each example line a paragraph of its
# own (help2man would fill them into one), the exit statuses a section of
# their own (EXIT STATUS), each command's a paragraph. The words stay the
# program's own.
# The help is not wrapped (COLUMNS very wide): a page's lines are filled
# by man, whatever width the help would have on a terminal.
# Usage: help-for-man.sh PROGRAM ARGUMENT...
set -o pipefail
program=$1
shift
COLUMNS=10000 "$program" "$@" | sed -E \
  -e '/^  velmora-eeprom /G' \
  -e 's/^Exit status: /\n*Exit Status*\n/' \
  -e 's/^([a-z]+( [a-z]+)?): Exit status: /\n\1: /'
