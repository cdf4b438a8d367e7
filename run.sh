#!/usr/bin/env bash
# Builds the configurator and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display to show the window on; on a machine without one use: xvfb-run -a ./run.sh" >&2
  exit 1
fi
scripts/install-deps.sh run
# A build folder of its own, without the tests, so that it never flips the
# configuration of the test build in build/.
cmake --preset run >/dev/null
cmake --build build-run --parallel "$(nproc)" --target velmora-configurator
exec build-run/velmora-configurator "$@"
