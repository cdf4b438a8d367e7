#!/usr/bin/env bash
# Builds the libFuzzer target for HEX texts and the settings in their EEPROM
# area (tests/fuzz/hex_fuzz.cpp; clang++ with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz) and runs it for a bounded time on
# a copy of the seed inputs in tests/fuzz/corpus, so the seeds stay as they are.
# Fails when an input crashes it or breaks one of its checks; that input is
# kept in build-fuzz/findings/ and shown as a hex dump.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case "$seconds" in
  '' | *[!0-9]* | 0) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
# An upper bound on executions as well, far above what the time allows here.
runs=$((seconds * 200000))

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_FUZZ=ON
cmake --build build-fuzz --parallel "$(nproc)" --target velmora-hex-fuzz

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp tests/fuzz/corpus/* "$work/corpus/"
findings=build-fuzz/findings
mkdir -p "$findings"
log=build-fuzz/fuzz.log

echo "Fuzzing for up to $seconds s (log: $log)"
status=0
build-fuzz/velmora-hex-fuzz -dict=tests/fuzz/hex.dict -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -runs="$runs" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$findings/" "$work/corpus" >"$log" 2>&1 || status=$?

if [ "$status" -ne 0 ]; then
  tail -n 60 "$log" >&2
  echo "The fuzzer failed (exit status $status). Inputs it kept:" >&2
  for input in $(grep -o "Test unit written to [^ ]*" "$log" | sed 's/^Test unit written to //'); do
    echo "== $input" >&2
    od -A x -t x1z -v "$input" | head -n 64 >&2
  done
  exit 1
fi
grep -E '^(INFO: Seed|#[0-9]+[[:space:]]+(INITED|DONE))|^Done |^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
echo "No faults found; $(ls "$work/corpus" | wc -l) inputs in the corpus at the end."
