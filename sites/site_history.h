#pragma once

// What was done to a site, kept in its record so that months later anyone
// can say which firmware and which settings its chip was given and whether
// the chip was checked: every preparation (a firmware copy), every sheet and
// every check of a programmer's read-back, appended, never rewritten.

#include <optional>
#include <string>
#include <vector>

#include "hex/chip_comparison.h"
#include "settings/firmware_variant.h"
#include "settings/settings_comparison.h"

namespace velmora {

enum class HistoryAction {
    Preparation, // a firmware copy with the site's settings was written (`file`)
    Sheet,       // a settings sheet was written (`file`)
    Check,       // a programmer's read-back (`file`) was compared with the site (`check`)
};

// How the read-back's EEPROM could be read.
enum class EepromReading {
    Read,        // its settings were compared: `settings`
    Absent,      // the read-back holds no EEPROM at all (a program-only read)
    Blank,       // every settings byte is FFh: an erased EEPROM
    Incomplete,  // some settings bytes are missing: `eepromAddress` is the first
    NotSettings, // it holds bytes no settings have (another program's data?): `eepromAddress` is the first
};

enum class CheckResult {
    Match,   // everything read is what the site expects, and nothing it expects went unread
    Differs, // something read differs, is blank, or was not read
};

// A check's findings, as the history keeps them and the report prints them.
struct CheckFindings {
    CheckResult result = CheckResult::Differs;
    EepromReading eeprom = EepromReading::Read;
    std::optional<unsigned> eepromAddress; // Incomplete, NotSettings: the HEX file's address of the first such byte
    // Every setting that differs: `first` the site's (expected), `second` the chip's (read).
    std::vector<SettingDifference> settings;
    // The program and the configuration word, compared with `reference`;
    // none when they were not compared (the read-back holds no program, or
    // the site has no firmware to compare with: `programNotCompared` says which).
    std::optional<ChipComparison> chip;
    enum class NotCompared { ReadBackHasNoProgram, NoReference };
    std::optional<NotCompared> programNotCompared;
    std::string reference; // the file the program was compared with: the site's prepared copy (its name)
    // When the chip's program is the delivered firmware of another variant
    // than the site's: that variant and its file's name.
    std::optional<FirmwareVariant> programVariant;
    std::string programFirmware;
    std::string report; // the check's printed report (PDF) in the site's folder: its name; empty when none

    bool operator==(const CheckFindings&) const = default;
};

struct HistoryEntry {
    HistoryAction action = HistoryAction::Preparation;
    std::string time;        // ISO 8601 with the offset from UTC, as site_time gives it
    std::string file;        // the file made or read: a name in the site's folder, else its path
    std::string fileSha256;  // of that file's bytes, 64 lower-case hexadecimal digits
    std::string fingerprint; // the settings' fingerprint (fingerprintText): written, or expected
    // The delivered firmware the copy was made from (Preparation), or the
    // prepared copy's (Check); none for a sheet.
    std::optional<std::string> firmwareName;
    std::optional<std::string> firmwareSha256;
    std::optional<CheckFindings> check; // Check only

    bool operator==(const HistoryEntry&) const = default;
};

using SiteHistory = std::vector<HistoryEntry>; // oldest first

// The last check in `history`; none when the site was never checked.
const HistoryEntry* lastCheck(const SiteHistory& history);
// The last preparation; none when the site was never prepared.
const HistoryEntry* lastPreparation(const SiteHistory& history);

} // namespace velmora
