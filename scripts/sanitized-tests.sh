#!/usr/bin/env bash
# Builds every Qt-free unit test of the engine once more with AddressSanitizer
# and UndefinedBehaviorSanitizer (g++, in build-asan, without the window) and
# runs each executable. Any report of either sanitizer fails the run.
# The executables are the ones tests/ marks ENGINE (velmora_add_gtest); the
# build lists their paths in build-asan/velmora-engine-tests.txt.
# Usage: scripts/sanitized-tests.sh [GoogleTest options, e.g. --gtest_filter=HexReader*]
set -euo pipefail
cd "$(dirname "$0")/.."

# The sanitizers' flags are in the preset (CMakePresets.json).
cmake --preset sanitizers
cmake --build build-asan --parallel "$(nproc)" --target velmora-engine-tests

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mapfile -t executables < build-asan/velmora-engine-tests.txt
if [ ${#executables[@]} -eq 0 ]; then
  echo "no engine test executables listed in build-asan/velmora-engine-tests.txt" >&2
  exit 1
fi
for executable in "${executables[@]}"; do
  echo "== $(basename "$executable")"
  "$executable" "$@"
done
echo "All ${#executables[@]} engine test executables passed under the sanitizers."
