#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++ with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz) and runs each for a bounded time
# on a copy of its seed inputs, so the seeds stay as they are:
# - HEX texts and the settings in their EEPROM area (tests/fuzz/hex_fuzz.cpp,
#   seeds in tests/fuzz/corpus);
# - a site's record and a template (tests/fuzz/record_fuzz.cpp, seeds in
#   tests/fuzz/record-corpus);
# - the sheet's font with fields damaged (tests/fuzz/font_fuzz.cpp, seeds in
#   tests/fuzz/font-corpus: one-field edits of DejaVu Sans); it prints how
#   many damaged fonts were used and how many refused.
# Fails when an input crashes a target or breaks one of its checks; that
# input is kept in build-fuzz/findings/ and shown as a hex dump.
# Usage: scripts/fuzz.sh [seconds]   (default 60, for each target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case "$seconds" in
  '' | *[!0-9]* | 0) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
# An upper bound on executions as well, far above what the time allows here.
runs=$((seconds * 200000))

cmake --preset fuzz
cmake --build build-fuzz --parallel "$(nproc)" --target velmora-hex-fuzz velmora-font-fuzz velmora-record-fuzz

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
findings=build-fuzz/findings
mkdir -p "$findings"

# fuzz NAME SEEDS LOG [libFuzzer options]: runs build-fuzz/velmora-NAME-fuzz
# on a copy of SEEDS; on a fault shows the log's end and the inputs kept, and fails.
fuzz() {
  local name=$1 seeds=$2 log=$3
  shift 3
  mkdir "$work/$name"
  cp "$seeds"/* "$work/$name/"
  echo "Fuzzing $name for up to $seconds s (log: $log)"
  local status=0
  "build-fuzz/velmora-$name-fuzz" -rss_limit_mb=2048 -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$work/$name" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "The $name fuzzer failed (exit status $status). Inputs it kept:" >&2
    for input in $(grep -o "Test unit written to [^ ]*" "$log" | sed 's/^Test unit written to //'); do
      echo "== $input" >&2
      od -A x -t x1z -v "$input" | head -n 64 >&2
    done
    exit 1
  fi
  grep -E '^(INFO: Seed|#[0-9]+[[:space:]]+(INITED|DONE))|^Done |^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^font runs:' "$log" || true
  echo "No faults found; $(ls "$work/$name" | wc -l) inputs in the $name corpus at the end."
}

fuzz hex tests/fuzz/corpus build-fuzz/fuzz.log -dict=tests/fuzz/hex.dict -max_len=4096 -timeout=10 -runs="$runs"
# Each font is a whole PDF made: far fewer runs a second. At most 8 edits an
# input. libharu keeps a few bytes of a font it refuses (its error path frees
# less than it took): not looked for, the faults and crashes are.
fuzz font tests/fuzz/font-corpus build-fuzz/font-fuzz.log -max_len=64 -len_control=0 -timeout=30 -detect_leaks=0 \
  -runs="$((seconds * 100))"
fuzz record tests/fuzz/record-corpus build-fuzz/record-fuzz.log -max_len=8192 -timeout=10 -runs="$runs"
