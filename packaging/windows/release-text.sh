#!/usr/bin/env bash
# Writes a text file of the Windows release, each line ended by CR LF
# (cmake/windows_release.cmake runs it at build time):
#   release-text.sh notepad ENCODING SOURCE TARGET
#     for Notepad: in UTF-8 with a byte order mark, which every Notepad
#     reads as UTF-8 whatever the system's code page
#   release-text.sh crlf SOURCE TARGET
#     the bytes as they are
set -euo pipefail
case "${1:-}" in
  notepad)
    [ $# -eq 4 ] || { echo "usage: $0 notepad ENCODING SOURCE TARGET" >&2; exit 2; }
    { printf '\xef\xbb\xbf'; iconv -f "$2" -t UTF-8 "$3" | sed 's/\r*$/\r/'; } > "$4" ;;
  crlf)
    [ $# -eq 3 ] || { echo "usage: $0 crlf SOURCE TARGET" >&2; exit 2; }
    sed 's/$/\r/' "$2" > "$3" ;;
  *) echo "usage: $0 notepad ENCODING SOURCE TARGET | crlf SOURCE TARGET" >&2; exit 2 ;;
esac
