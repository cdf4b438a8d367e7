#include "tool/check_words.h"

#include <vector>

#include "settings/number_text.h"
#include "tool/difference_text.h"

namespace velmora::tool {

namespace {

// "1 setting", "14 settings".
std::string counted(int count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// "2805h"; an erased word "3FFFh (blank)".
std::string wordRead(unsigned word)
{
    return word == kBlankWord ? hexAddressText(word) + " (blank)" : hexAddressText(word);
}

// "Velmora_8ch_pwr_v1 (8)": the program's firmware without ".hex", and its variant.
std::string otherProgram(const CheckFindings& findings)
{
    std::string name = findings.programFirmware;
    if (name.size() > 4 && (name.ends_with(".hex") || name.ends_with(".HEX")))
        name.resize(name.size() - 4);
    return name + " (" + std::string(variantInfo(*findings.programVariant).name) + ")";
}

bool configurationUnread(const AreaComparison& configuration)
{
    return !configuration.inReadBack || configuration.unread > 0;
}

std::string eepromLines(const CheckFindings& findings, const SiteTexts& texts)
{
    switch (findings.eeprom) {
    case EepromReading::Absent:
        return "EEPROM: not in the read-back; the settings were not compared\n";
    case EepromReading::Blank:
        return "EEPROM: blank (every settings byte FFh); no settings were written to the chip\n";
    case EepromReading::Incomplete:
        return "EEPROM: incomplete, no byte at " + hexAddressText(findings.eepromAddress.value_or(0)) +
               "; the settings were not compared\n";
    case EepromReading::NotSettings:
        return "EEPROM: holds no settings of this alarm (the byte at " +
               hexAddressText(findings.eepromAddress.value_or(0)) + "); the settings were not compared\n";
    case EepromReading::Read:
        break;
    }
    // diff's words, A the site's and B the chip's: said once, above them.
    if (findings.settings.empty())
        return {};
    return "EEPROM settings that differ (the site's → the chip's):\n" + differenceLines(findings.settings, &texts);
}

std::string programLines(const ChipComparison& chip)
{
    std::string lines;
    const AreaComparison& program = chip.program;
    if (!program.inReadBack)
        lines += "program: not read\n";
    if (program.differing > 0)
        lines += "program: " + counted(program.differing, "word") + (program.differing == 1 ? " differs" : " differ") +
                 ", the first at " + hexAddressText(*program.firstAddress) + ": read " + wordRead(*program.firstRead) +
                 ", expected " + wordRead(program.firstExpected.value_or(kBlankWord)) + "\n";
    if (program.unread > 0)
        lines += "program: " + counted(program.unread, "word") + " not read, the first at " +
                 hexAddressText(*program.firstUnread) + "\n";
    const AreaComparison& configuration = chip.configuration;
    if (configurationUnread(configuration))
        lines += "configuration word: not read\n";
    else if (configuration.differing > 0)
        lines += "configuration word " + hexAddressText(*configuration.firstAddress) + ": read " +
                 wordRead(*configuration.firstRead) + ", expected " +
                 wordRead(configuration.firstExpected.value_or(kBlankWord)) + "\n";
    return lines;
}

} // namespace

std::string checkSummary(const CheckFindings& findings, std::optional<FirmwareVariant> siteVariant)
{
    const bool eepromOnly = findings.programNotCompared == CheckFindings::NotCompared::ReadBackHasNoProgram;
    if (findings.result == CheckResult::Match)
        return eepromOnly ? "matches (EEPROM only: the read-back holds no program)" : "matches";
    std::vector<std::string> parts;
    switch (findings.eeprom) {
    case EepromReading::Read:
        if (!findings.settings.empty())
            parts.push_back(counted(static_cast<int>(findings.settings.size()), "setting"));
        break;
    case EepromReading::Absent:
        parts.push_back("no EEPROM in the read-back");
        break;
    case EepromReading::Blank:
        parts.push_back("a blank EEPROM");
        break;
    case EepromReading::Incomplete:
        parts.push_back("an incomplete EEPROM");
        break;
    case EepromReading::NotSettings:
        parts.push_back("an EEPROM holding no settings");
        break;
    }
    if (findings.programVariant) {
        parts.push_back("the program is " + otherProgram(findings) +
                        (siteVariant ? ", the site is " + std::string(variantInfo(*siteVariant).name) : ""));
    } else if (findings.chip) {
        if (findings.chip->program.differing > 0)
            parts.push_back(counted(findings.chip->program.differing, "program word"));
        if (findings.chip->program.unread > 0)
            parts.push_back(counted(findings.chip->program.unread, "program word") + " not read");
    }
    if (findings.chip && configurationUnread(findings.chip->configuration))
        parts.push_back("the configuration word not read");
    else if (findings.chip && findings.chip->configuration.differing > 0)
        parts.push_back("the configuration word");
    if (findings.programNotCompared == CheckFindings::NotCompared::NoReference)
        parts.push_back("the program not compared");
    std::string summary = "differs";
    for (std::size_t i = 0; i < parts.size(); ++i)
        summary += (i == 0 ? ": " : ", ") + parts[i];
    return summary;
}

std::string checkLines(const CheckFindings& findings, const SiteTexts& texts)
{
    std::string lines = eepromLines(findings, texts);
    if (findings.chip)
        lines += programLines(*findings.chip);
    if (findings.programVariant)
        lines += "the chip holds the program of " + otherProgram(findings) + "\n";
    if (findings.programNotCompared == CheckFindings::NotCompared::ReadBackHasNoProgram)
        lines += "program: not checked: the read-back holds the EEPROM only\n";
    if (findings.programNotCompared == CheckFindings::NotCompared::NoReference)
        lines +=
            "program: not checked: no firmware to compare it with (the site was never prepared, and the "
            "sites folder remembers no firmware for its variant)\n";
    return lines;
}

} // namespace velmora::tool
