#!/usr/bin/env bash
# Checks that every C++ source in the repository is formatted as .clang-format
# says; names the files that are not and says how to fix them.
# Usage: scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$clang_format" -i "${sources[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! "$clang_format" --dry-run --Werror "${sources[@]}" 2>"$report"; then
  grep -o '^[^:]*\.\(cpp\|h\):' "$report" | sort -u | sed 's/:$//; s/^/  not formatted: /' >&2
  echo "Run scripts/check-format.sh --fix to format them." >&2
  exit 1
fi
echo "Every C++ source is formatted as .clang-format says (${#sources[@]} files)."
