#!/usr/bin/env bash
# Shows that the tests guard the program's safety checks: each check in the
# list below is removed in turn, by a small edit, from a scratch copy of the
# tree, the affected tests are built and run, and at least one of them has
# to fail. Prints a table: the edit, the tests that failed, caught yes/no;
# exits 1 when an edit is not caught (or does not apply, or does not build).
# Run as root, the tests that caught an edit run once more as an ordinary
# user (scripts/user-locale-tests.sh): an edit that only root's run catches
# (its tests skip without root) is marked "only as root", since a developer
# who tests as themselves would not see it caught.
# Not part of ./test.sh: it builds the tests many times over.
#
# Usage: scripts/mutation-check.sh [NAME-PATTERN]
#   NAME-PATTERN  run only the edits whose name matches (grep -E)
# Environment:
#   VELMORA_MUTATION_DIR   the scratch folder (default: a new one under
#                          $TMPDIR), kept between runs when given, so its
#                          build is reused
#   VELMORA_MUTATION_GUI   OFF leaves out the edits the window's tests catch
#   VELMORA_MUTATION_JOBS  build and test jobs (default 2)
#
# The real tree is never edited: the tracked and untracked (not ignored)
# files are copied, and every edit is undone in the copy before the next.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
only=${1:-}
gui=${VELMORA_MUTATION_GUI:-ON}
jobs=${VELMORA_MUTATION_JOBS:-2}

if [ -n "${VELMORA_MUTATION_DIR:-}" ]; then
  scratch=$VELMORA_MUTATION_DIR
  mkdir -p "$scratch"
else
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-mutation-XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
fi
tree=$scratch/tree
build=$tree/build
logs=$scratch/logs
mkdir -p "$tree" "$logs"

# The copy: what git would commit now, without build output. Files that are
# unchanged keep their times, so a kept build stays incremental.
(cd "$root" && git ls-files -z --cached --others --exclude-standard) |
  while IFS= read -r -d '' file; do
    [ -f "$root/$file" ] || continue
    mkdir -p "$tree/$(dirname "$file")"
    cmp -s "$root/$file" "$tree/$file" || cp -p "$root/$file" "$tree/$file"
  done

launcher=()
if command -v ccache >/dev/null; then
  # Paths relative to the copy, so the real tree's cache entries serve it.
  export CCACHE_BASEDIR=$tree CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
echo "Configuring the scratch copy in $tree" >&2
cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_GUI="$gui" \
  -DVELMORA_BUILD_TESTS=ON "${launcher[@]}" >"$logs/configure.log" 2>&1 ||
  { cat "$logs/configure.log" >&2; exit 1; }

# Replaces the one occurrence of OLD in FILE by NEW (every occurrence when
# COUNT is "all"); fails when OLD is not there exactly once.
replace() {
  python3 - "$@" <<'EOF'
import sys
path, old, new, count = sys.argv[1:5]
text = open(path, encoding="utf-8").read()
found = text.count(old)
if found == 0 or (count != "all" and found != 1):
    sys.exit(f"{path}: the text to change is there {found} times")
open(path, "w", encoding="utf-8").write(text.replace(old, new))
EOF
}

engine_targets="velmora-settings-tests velmora-hex-tests velmora-files-tests velmora-tool-tests"
engine_tests='^(settings|hex|files|tool)\.'

# name | file | text | replacement | how many ("one" or "all") | targets | ctest regex
# Each edit removes one check, or narrows it so that what it guards passes.
edits=()
add() { edits+=("$1"$'\x1f'"$2"$'\x1f'"$3"$'\x1f'"$4"$'\x1f'"$5"$'\x1f'"$6"$'\x1f'"$7"); }

add "patch: no read-back of the copy" files/firmware_patch.cpp \
  "writeFileAtomically(outputPath, produce, check)" "writeFileAtomically(outputPath, produce)" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "read-back: EEPROM area not compared" hex/firmware_rewriter.cpp \
  "if (copy.area[i] == area[i])" "if (true)" one \
  "velmora-hex-tests velmora-files-tests" '^(hex|files)\.'
add "read-back: bytes outside the area not compared" hex/firmware_rewriter.cpp \
  "if (!(copy.outside == outside))" "if (false)" one \
  "velmora-hex-tests velmora-files-tests" '^(hex|files)\.'
add "writer: no read-back check" files/atomic_file_posix.cpp \
  "    if (check) {" "    if (false) {" one \
  "$engine_targets" "$engine_tests"
add "patch: source without program memory taken" files/firmware_patch.cpp \
  "if (!rewrite.programMemory) {" "if (false) {" one \
  "$engine_targets" "$engine_tests"
add "patch: EEPROM read-back at 0 taken as firmware" files/firmware_patch.cpp \
  "if (rewrite.readBack) {" "if (false) {" one \
  "$engine_targets" "$engine_tests"
add "target: program's own streams written" files/write_target.cpp \
  "if (isDescriptorFolder(realFolder))" "if (false)" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "target: another user's link in a sticky folder followed" files/write_target.cpp \
  "if (!mayFollow(st, folderStat))" "if (false)" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "target: link to nothing followed" files/write_target.cpp \
  $'            if (!lastLink.empty())\n                return {std::nullopt, danglingLink(path, lastLink, current, error)};' \
  "" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "target: loop of links followed" files/write_target.cpp \
  "if (links == kMaxLinks)" "if (false)" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "target: device replaced (pipes still refused)" files/write_target.cpp \
  "if (!S_ISREG(st.st_mode))" "if (S_ISFIFO(st.st_mode))" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "target: read-only file replaced" files/write_target.cpp \
  "if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)" "if (false)" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "target: file with other names replaced" files/write_target.cpp \
  "if (st.st_nlink > 1)" "if (false)" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "input: device or socket read" files/input_file_posix.cpp \
  $'    if (S_ISREG(mode))\n        return std::nullopt;' \
  $'    if (!S_ISDIR(mode) && !S_ISFIFO(mode))\n        return std::nullopt;' one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "input: named pipe opened (and waited on)" files/input_file_posix.cpp \
  $'    if (S_ISREG(mode))\n        return std::nullopt;' \
  $'    if (!S_ISDIR(mode))\n        return std::nullopt;' one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "phones: settings bytes made from a bad number" settings/eeprom_bytes.cpp \
  "if (!checkPhones(configuration.phones).empty())" "if (false)" one \
  "$engine_targets" "$engine_tests"
add "phones: patch's own refusal gone" files/firmware_patch.cpp \
  "if ((result.error = phoneRefusal(outputPath, configuration)))" "if (false)" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
add "phones: tool's patch refusal gone" tool/commands.cpp \
  'if (auto refusal = phoneRefusal(configuration.phones, "patch")) {' \
  'if (auto refusal = std::optional<std::string>()) {' one \
  "velmora-tool-tests" '^tool\.'
add "blank read-back (every byte FFh) decoded" settings/eeprom_bytes.cpp \
  "    if (blank)" "    if (false)" one \
  "$engine_targets" "$engine_tests"
add "comparison: stops after the first differing number" settings/settings_comparison.cpp \
  $'    for (int phone = 0; phone < kPhoneCount; ++phone)\n' \
  $'    const std::size_t before = out.size();\n    for (int phone = 0; phone < kPhoneCount && out.size() == before; ++phone)\n' one \
  "$engine_targets" "$engine_tests"
add "sheet: fonts not embedded" sheet/sheet_pdf.cpp \
  "c_str(), HPDF_TRUE);" "c_str(), HPDF_FALSE);" all \
  "velmora-sheet-tests velmora-tool-tests" '^(sheet|tool)\.'
add "patch: whole copy kept in memory" hex/firmware_rewriter.cpp \
  "if (out_.empty() || (!all && out_.size() < kOutputPiece))" "if (out_.empty() || !all)" one \
  "velmora-tool-memory-tests" '^tool\.FlatMemory\.'
add "guard: export or sheet replaces a firmware" tool/commands.cpp \
  "if (auto refusal = firmwareReplacementRefusal(output)) {" "if (auto refusal = std::optional<FileError>{}) {" one \
  "velmora-tool-tests" '^tool\.'
add "guard: a damaged firmware taken for text that is not HEX" hex/hex_text_kind.cpp \
  "if (!complete && !beyondReadBack_)" "if (!complete)" one \
  "velmora-hex-tests velmora-files-tests" '^(hex|files)\.'
add "guard: HEX records that do not read whole taken for text" hex/hex_text_kind.cpp \
  "if (reading.error && records && found.kind != HexTextKind::Firmware)" "if (false)" one \
  "velmora-hex-tests velmora-tool-tests" '^(hex|tool)\.'
add "guard: the program's streams read" files/firmware_guard.cpp \
  "inspection.error || !inspection.target->existing)" "false)" one \
  "velmora-files-tests velmora-tool-tests" '^(files|tool)\.'
if [ "$gui" = ON ]; then
  add "window: a firmware replaced by the lines or the sheet" window/file_actions.cpp \
    "const std::optional<FileError> refusal = firmwareReplacementRefusal(enginePath(path));" \
    "const std::optional<FileError> refusal = std::nullopt;" one \
    "velmora-hex-file-buttons-tests" '^window\.hex_file_buttons$'
  add "window: bad phone numbers saved" window/file_actions.cpp \
    $'    if (problems.empty())\n        return false;\n    QStringList text{refusal};' \
    $'    if (true)\n        return false;\n    QStringList text{refusal};' one \
    "velmora-main-window-tests velmora-hex-file-buttons-tests velmora-sheet-buttons-tests" \
    '^window\.(main_window|hex_file_buttons|sheet_buttons)$'
  add "window: a load keeps the old saved state" window/file_actions.cpp \
    $'    markSaved(path);\n    statusBar_->showMessage(QStringLiteral("Настройки загружены: ")' \
    $'    savedPath_ = path;\n    refreshTitle();\n    statusBar_->showMessage(QStringLiteral("Настройки загружены: ")' one \
    "velmora-unsaved-changes-tests velmora-file-feedback-tests" '^window\.(unsaved_changes|file_feedback)$'
  add "window: replacing the delivered firmware defaults to «Да»" window/user_dialogs.cpp \
    $'QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No,\n                       QMessageBox::No)' \
    $'QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No,\n                       QMessageBox::Yes)' one \
    "velmora-question-boxes-tests" '^window\.question_boxes$'
  add "window: «Сохранить изменения?» with Сохранить and Не сохранять swapped" window/user_dialogs.cpp \
    $'    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));\n    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));' \
    $'    box.button(QMessageBox::Save)->setText(QStringLiteral("Не сохранять"));\n    box.button(QMessageBox::Discard)->setText(QStringLiteral("Сохранить"));' one \
    "velmora-question-boxes-tests" '^window\.question_boxes$'
  add "window: about box without the version" window/about.cpp \
    "QString::fromUtf8(maker::kVersion)" "QString()" one \
    "velmora-about-tests" '^window\.about$'
fi

# The sites: a record is never written over another program's change, and
# never read past a value it cannot hold.
sites_targets="velmora-sites-tests velmora-settings-tests"
sites_tests='^(sites|settings)\.'
add "site: a save over a record changed on disk" sites/site_folder.cpp \
  "if (!text || *text != read.text) {" "if (!text) {" one \
  "$sites_targets" "$sites_tests"
add "site: the lock never waited for" files/file_lock_posix.cpp \
  "if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)" "if (true)" one \
  "$sites_targets" "$sites_tests"
add "record: a value out of range taken" sites/json_reading.cpp \
  "if (number < low || number > high) {" "if (false) {" one \
  "$sites_targets" "$sites_tests"
add "record: a mistyped key taken" sites/json_reading.cpp \
  "if (std::find(known.begin(), known.end(), item.key()) == known.end())" "if (false)" one \
  "$sites_targets" "$sites_tests"
add "record: a key given twice taken" sites/json_reading.cpp \
  "        if (duplicate) {" "        if (false) {" one \
  "$sites_targets" "$sites_tests"
add "record: a number the settings refuse taken" sites/settings_json.cpp \
  "if (auto problem = checkPhone(index + 1, digits)) {" "if (auto problem = std::optional<PhoneProblem>()) {" one \
  "$sites_targets" "$sites_tests"
add "record: control characters in a text taken" settings/site_line.cpp \
  "        if (isControl(code))" "        if (false)" one \
  "$sites_targets" "$sites_tests"

# The tool: a site is read as a site wherever a HEX file is, and site edit
# writes nothing into a folder that holds no site.
add "tool: a site read as a HEX file" tool/settings_source.cpp \
  "    if (siteFolderOf(path)) {" "    if (false) {" one \
  "velmora-tool-tests" '^tool\.'
add "tool: site edit of a folder that holds no site" tool/site_commands.cpp \
  "    if (std::filesystem::is_regular_file(folder / kLockFileName, error))" "    if (true)" one \
  "velmora-tool-tests" '^tool\.'

# A site prepared and checked: never another variant's firmware, never a
# file replaced, never a chip passed as right on words it was not read for.
jobs_targets="velmora-jobs-tests velmora-hex-tests"
jobs_tests='^(jobs|hex)\.'
add "prepare: a firmware named for another variant taken" jobs/site_preparation.cpp \
  "            named && *named != variant) {" "            false) {" one \
  "$jobs_targets" "$jobs_tests"
add "prepare: another variant's remembered firmware taken" jobs/site_preparation.cpp \
  "if (const RememberedFirmware* other = otherVariantWithSha(store, variant, firmware.sha256)) {" \
  "if (const RememberedFirmware* other = nullptr) {" one \
  "$jobs_targets" "$jobs_tests"
add "prepare: a file of the same name replaced" jobs/site_preparation.cpp \
  "    return fs::symlink_status(path, error).type() != fs::file_type::not_found ||" "    return false &&" one \
  "$jobs_targets" "$jobs_tests"
add "check: words not read passed over" hex/chip_comparison.cpp \
  "            if (want && comparison.unread++ == 0)" "            if (false)" one \
  "$jobs_targets" "$jobs_tests"
add "check: a copy for the site's former variant taken as its reference" jobs/check_reference.cpp \
  "        prepared && !prepared->file.empty() && preparedFor(*prepared, site.record.variant, store)) {" \
  "        prepared && !prepared->file.empty()) {" one \
  "$jobs_targets" "$jobs_tests"

# Builds TARGETS and runs the tests matching REGEX; the failed tests' names
# go to standard output, one a line. Fails when the build fails.
run_tests() {
  local targets=$1 regex=$2 log=$3
  # shellcheck disable=SC2086
  cmake --build "$build" --target $targets --parallel "$jobs" >"$log.build" 2>&1 || return 1
  (cd "$build" && QT_QPA_PLATFORM=offscreen ctest -R "$regex" --timeout 60 -j "$jobs" >"$log.test" 2>&1) || true
  # A test not run (its executable not built) proves nothing either way.
  grep -q "(Not Run)" "$log.test" && return 1
  grep -q "tests passed" "$log.test" || return 1
  # A parameterised test's name ends in its parameter's bytes: left out.
  sed -En 's/^[[:space:]]*[0-9]+ - (.*) \((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Child aborted)\)$/\1/p' \
    "$log.test" | sed 's/  *# GetParam() = .*//'
}

# Runs the named tests once more as an ordinary user (root only); prints
# those that still fail, one a line. Fails when that run cannot be made.
as_user_failures() {
  local log=$1
  shift
  local names
  names=$(printf '%s\n' "$@" | sed 's/[][\.*^$+?(){}|/]/\\&/g' | paste -sd '|')
  "$tree/scripts/user-locale-tests.sh" "$build" -R "^($names)\$" --timeout 60 -j "$jobs" >"$log" 2>&1 || true
  grep -q "tests passed" "$log" || return 1
  sed -En 's/^[[:space:]]*[0-9]+ - (.*) \((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Child aborted)\)$/\1/p' \
    "$log" | sed 's/  *# GetParam() = .*//'
}

rows=()
failed_rows=0
root_only=0
# Without the edits every test must pass, or a failure proves nothing.
all_targets=""
declare -A all_regexes=()
for edit in "${edits[@]}"; do
  IFS=$'\x1f' read -r -d '' name file old new count targets regex < <(printf '%s\0' "$edit") || true
  if [ -n "$only" ] && ! grep -qE -- "$only" <<<"$name"; then continue; fi
  all_targets="$all_targets $targets"
  all_regexes[$regex]=1
done
if [ -z "$all_targets" ]; then
  echo "no edit matches '$only'" >&2
  exit 2
fi
echo "Building and running the tests without any edit" >&2
all_targets=$(tr ' ' '\n' <<<"$all_targets" | sort -u | tr '\n' ' ')
# shellcheck disable=SC2086
cmake --build "$build" --target $all_targets --parallel "$jobs" >"$logs/baseline.build" 2>&1 ||
  { echo "the unedited tree does not build; see $logs/baseline.build" >&2; exit 1; }
baseline=""
number=0
for regex in "${!all_regexes[@]}"; do
  number=$((number + 1))
  failures=$(run_tests "$all_targets" "$regex" "$logs/baseline-$number") ||
    { echo "the unedited tree's tests do not run ($regex); see $logs/baseline-$number.*" >&2; exit 1; }
  baseline="$baseline$failures"
done
if [ -n "$baseline" ]; then
  echo "tests fail without any edit, so the table would prove nothing:" >&2
  echo "$baseline" >&2
  exit 1
fi

index=0
for edit in "${edits[@]}"; do
  IFS=$'\x1f' read -r -d '' name file old new count targets regex < <(printf '%s\0' "$edit") || true
  if [ -n "$only" ] && ! grep -qE -- "$only" <<<"$name"; then continue; fi
  index=$((index + 1))
  echo "[$index] $name" >&2
  original=$scratch/original
  cp -p "$tree/$file" "$original"
  log=$logs/edit-$index
  if ! replace "$tree/$file" "$old" "$new" "$count" 2>"$log.apply"; then
    rows+=("$name|$file|(edit does not apply: $(cat "$log.apply"))|no")
    failed_rows=$((failed_rows + 1))
    continue
  fi
  (cd "$scratch" && diff -u "$original" "$tree/$file" >"$log.diff") || true
  if failures=$(run_tests "$targets" "$regex" "$log"); then
    if [ -n "$failures" ]; then
      caught=yes
      if [ "$(id -u)" -eq 0 ]; then
        mapfile -t caught_by <<<"$failures"
        if ! user_failures=$(as_user_failures "$log.user" "${caught_by[@]}"); then
          caught="yes (the run as an ordinary user failed; see $log.user)"
        elif [ -z "$user_failures" ]; then
          caught="only as root"
          root_only=$((root_only + 1))
        fi
      fi
      rows+=("$name|$file|$(sed ':a;N;$!ba;s/\n/, /g' <<<"$failures")|$caught")
    else
      rows+=("$name|$file|(none)|no")
      failed_rows=$((failed_rows + 1))
    fi
  else
    rows+=("$name|$file|(build or test run failed; see $log.*)|no")
    failed_rows=$((failed_rows + 1))
  fi
  # Back as it was, with a new time, so the next build compiles it again.
  cp "$original" "$tree/$file"
  touch "$tree/$file"
done

echo
echo "| edit | file | tests that failed | caught |"
echo "|---|---|---|---|"
for row in "${rows[@]}"; do
  IFS='|' read -r name file failures caught <<<"$row"
  echo "| $name | \`$file\` | $failures | $caught |"
done
if [ "$root_only" -gt 0 ]; then
  echo "$root_only edit(s) caught only by tests that need root: an ordinary user's run passes with them" >&2
fi
if [ "$failed_rows" -gt 0 ]; then
  echo "$failed_rows edit(s) not caught" >&2
  exit 1
fi
