#!/usr/bin/env bash
# Runs the tests of a build once more, where a result could come from the
# machine rather than the program: as an ordinary user (permission bits do
# not stop root) and in Russian (Qt takes its locale from the environment,
# and the C library then words the system's errors in Russian).
# Run as root, the tests run as the ordinary user velmora-test, made when
# missing, who is let into the build and source folders when they are shut
# to others; run by anyone else, as that user, in Russian alone.
# ctest keeps its log (Testing/) in a folder of its own, so the build is
# not written to; the tests' temporary files go there too (TMPDIR).
# Usage: scripts/user-locale-tests.sh [build folder] [ctest arguments...]
#   The build folder is build/ by default; the ctest arguments follow it
#   (the tests run in parallel, one job a processor, unless they give -j).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd -P)
build=$(realpath "${1:-build}")
[ $# -gt 0 ] && shift
lang=ru_RU.UTF-8
user=velmora-test

if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "$build: no tests here; build them first (see test.sh)" >&2
  exit 1
fi
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
  echo "the $lang locale is missing: run scripts/install-deps.sh test" >&2
  exit 1
fi
ctest=$(command -v ctest)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-user-tests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tmp"
# ctest runs the build's tests from here, each in its own folder as usual.
printf 'subdirs("%s")\n' "$build" >"$scratch/CTestTestfile.cmake"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  if ! id -u "$user" >/dev/null 2>&1; then
    echo "Adding the ordinary user $user for the tests"
    useradd --create-home --user-group "$user"
  fi
  chown -R "$user:" "$scratch"
  # Let the user through the folders above the build and the sources, and
  # read them, only where it could not: an ACL entry for that user alone.
  can() { runuser -u "$user" -- test "$@"; }
  for tree in "$source_dir" "$build"; do
    folder=$tree
    while [ "$folder" != / ]; do
      folder=$(dirname "$folder")
      if ! can -x "$folder"; then
        echo "Letting $user through $folder"
        setfacl -m "u:$user:x" "$folder"
      fi
    done
    shut=$(find "$tree" \( -type d ! -perm -o=rx \) -o \( -type f ! -perm -o=r \) -print -quit)
    if ! can -r "$tree" -a -x "$tree" || { [ -n "$shut" ] && ! can -r "$shut"; }; then
      echo "Letting $user read $tree"
      setfacl -R -m "u:$user:rX" "$tree"
    fi
  done
  as_user=(runuser -u "$user" --)
  echo "Running the tests as $user, with LANG=$lang"
else
  echo "Running the tests with LANG=$lang"
fi

# LANG alone decides: no LC_* or LANGUAGE from the caller overrides it.
unset_locale=()
for name in $(env | sed -n 's/^\(LC_[A-Z_]*\|LANGUAGE\)=.*/\1/p'); do
  unset_locale+=(-u "$name")
done
cd "$scratch"
"${as_user[@]}" env "${unset_locale[@]}" LANG="$lang" TMPDIR="$scratch/tmp" QT_QPA_PLATFORM=offscreen \
  "$ctest" --output-on-failure --timeout 300 -j"$(nproc)" "$@"
