#!/bin/sh
# Runs each Qt test program given with a new, empty home folder and the XDG
# folders unset, as a user's session has them; fails when a program fails or
# leaves anything in that home folder (QtProject.conf with the file dialogs'
# history, a cache).
set -u
status=0
for program in "$@"; do
  home=$(mktemp -d) || exit 1
  log=$(mktemp) || exit 1
  if ! env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
      HOME="$home" QT_QPA_PLATFORM=offscreen "$program" >"$log" 2>&1; then
    echo "FAILED: $program"
    cat "$log"
    status=1
  fi
  left=$(cd "$home" && find . -mindepth 1 | sort)
  if [ -n "$left" ]; then
    echo "$program left files in its home folder:"
    echo "$left"
    status=1
  fi
  rm -rf "$home" "$log"
done
exit $status
