#pragma once

// A site's history with an entry of each kind: a preparation, its sheet, a
// check that found the chip right, one that did not (a setting of each
// place, a program of another variant, a changed configuration word) and
// one of a short EEPROM read-back.

#include <string>
#include <utility>

#include "sites/site_history.h"

namespace velmora::testing {

inline std::string sampleSha(char digit)
{
    return std::string(64, digit);
}

inline HistoryEntry sampleEntry(HistoryAction action, std::string time, std::string file, char sha)
{
    HistoryEntry entry;
    entry.action = action;
    entry.time = std::move(time);
    entry.file = std::move(file);
    entry.fileSha256 = sampleSha(sha);
    entry.fingerprint = "3A5F09C2";
    return entry;
}

inline const char* const kSampleCopy = "Дача Ивановых 5+2 2027-01-09 16-40.hex";

inline HistoryEntry samplePreparation()
{
    HistoryEntry entry = sampleEntry(HistoryAction::Preparation, "2027-01-09T16:40:12+03:00", kSampleCopy, '1');
    entry.firmwareName = "Velmora_5ch_2ds_pwr_v1.hex";
    entry.firmwareSha256 = sampleSha('a');
    return entry;
}

inline HistoryEntry sampleSheet()
{
    return sampleEntry(HistoryAction::Sheet, "2027-01-09T16:40:13+03:00", "Дача Ивановых 5+2 2027-01-09 16-40.pdf",
                       '2');
}

inline HistoryEntry sampleCheck(CheckFindings findings)
{
    HistoryEntry entry = sampleEntry(HistoryAction::Check, "2027-01-10T09:05:00Z", "/home/u/Чтение/read-back.hex", '3');
    entry.firmwareName = kSampleCopy;
    entry.firmwareSha256 = sampleSha('1');
    entry.check = std::move(findings);
    return entry;
}

inline CheckFindings sampleMatch()
{
    CheckFindings findings;
    findings.result = CheckResult::Match;
    findings.chip = ChipComparison{};
    findings.chip->program.inReadBack = true;
    findings.chip->configuration.inReadBack = true;
    findings.reference = kSampleCopy;
    return findings;
}

inline SettingDifference sampleDifference(Setting setting, int number, unsigned expected, unsigned read)
{
    SettingDifference difference;
    difference.setting = setting;
    difference.number = number;
    difference.first = expected;
    difference.second = read;
    return difference;
}

inline CheckFindings sampleDifference()
{
    CheckFindings findings;
    SettingDifference phone = sampleDifference(Setting::Phone, 3, 0, 0);
    phone.firstPhone = "79031112233";
    phone.secondPhone = "79160000000";
    findings.settings = {sampleDifference(Setting::Contact, 5, 0, 1),
                         sampleDifference(Setting::TriggerDelay, 1, 50, 20),
                         sampleDifference(Setting::ArmingDelay, 0, 90, 60), phone};
    ChipComparison chip;
    chip.program.inReadBack = true;
    chip.program.differing = 412;
    chip.program.firstAddress = 0x0004;
    chip.program.firstRead = 0x2805;
    chip.program.firstExpected = 0x2812;
    chip.program.unread = 3;
    chip.program.firstUnread = 0x1FFD;
    chip.configuration.inReadBack = true;
    chip.configuration.differing = 1;
    chip.configuration.firstAddress = 0x2007;
    chip.configuration.firstRead = kBlankWord;
    chip.configuration.firstExpected = 0x3F72;
    findings.chip = chip;
    findings.reference = kSampleCopy;
    findings.programVariant = FirmwareVariant::Discrete8;
    findings.programFirmware = "Velmora_8ch_pwr_v1.hex";
    findings.report = "Акт проверки 2027-01-10 09-05.pdf";
    return findings;
}

// An EEPROM read-back that stops short, of a chip with no program read.
inline CheckFindings sampleIncomplete()
{
    CheckFindings findings;
    findings.eeprom = EepromReading::Incomplete;
    findings.eepromAddress = 0x0070;
    findings.programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
    return findings;
}

// Oldest first, as a record keeps it.
inline SiteHistory sampleHistory()
{
    return {samplePreparation(), sampleSheet(), sampleCheck(sampleMatch()), sampleCheck(sampleDifference()),
            sampleCheck(sampleIncomplete())};
}

} // namespace velmora::testing
