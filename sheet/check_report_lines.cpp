#include "sheet/check_report_lines.h"

#include "settings/number_text.h"
#include "settings/setting_words.h"
#include "sheet/labelled_names.h"
#include "sheet/settings_sheet.h"

namespace velmora {

namespace {

// «1 слово», «3 слова», «14 слов».
std::string wordsCount(int count)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* noun = (lastTwo >= 11 && lastTwo <= 14) ? "слов"
                       : last == 1                      ? "слово"
                       : (last >= 2 && last <= 4)       ? "слова"
                                                        : "слов";
    return std::to_string(count) + " " + noun;
}

std::string settingValue(const SettingDifference& difference, bool expected)
{
    const SettingRow& row = settingRow(difference.setting);
    if (row.kind == SettingKind::Number)
        return sheetPhoneText(expected ? difference.firstPhone : difference.secondPhone);
    return russianSheetWords(row, expected ? difference.first : difference.second);
}

// The firmware's file name without ".hex", as the maker names it.
std::string firmwareStem(std::string name)
{
    if (name.size() > 4) {
        std::string end = name.substr(name.size() - 4);
        for (char& c : end)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (end == ".hex")
            name.resize(name.size() - 4);
    }
    return name;
}

void programLines(const AreaComparison& program, std::vector<std::string>& lines)
{
    if (!program.inReadBack) {
        lines.push_back("Программа не прочитана.");
        return;
    }
    if (program.matches())
        lines.push_back("Программа совпадает с прошивкой.");
    if (program.differing > 0)
        lines.push_back("Программа не совпадает: " + wordsCount(program.differing) + ", первое по адресу " +
                        wordText(*program.firstAddress) + ": прочитано " + readWordText(*program.firstRead) +
                        ", ожидалось " + readWordText(program.firstExpected.value_or(kBlankWord)) + ".");
    if (program.unread > 0)
        lines.push_back("Не прочитано " + wordsCount(program.unread) + " прошивки, первое по адресу " +
                        wordText(*program.firstUnread) + ".");
}

void configurationLines(const AreaComparison& configuration, std::vector<std::string>& lines)
{
    if (!configuration.inReadBack || configuration.unread > 0)
        lines.push_back("Слово конфигурации не прочитано.");
    else if (configuration.differing > 0)
        lines.push_back("Слово конфигурации (" + wordText(*configuration.firstAddress) + ") не совпадает: прочитано " +
                        readWordText(*configuration.firstRead) + ", ожидалось " +
                        readWordText(configuration.firstExpected.value_or(kBlankWord)) + ".");
    else
        lines.push_back("Слово конфигурации совпадает.");
}

} // namespace

std::string wordText(unsigned word)
{
    return hexAddressText(word);
}

std::string readWordText(unsigned word)
{
    return word == kBlankWord ? wordText(word) + " (пусто)" : wordText(word);
}

std::string checkResultLine(const CheckFindings& findings)
{
    if (findings.result != CheckResult::Match)
        return "Результат: не совпадает";
    // A match of the EEPROM alone must not read as a chip proven right.
    if (findings.programNotCompared == CheckFindings::NotCompared::ReadBackHasNoProgram)
        return "Результат: EEPROM совпадает (программа не проверялась)";
    return "Результат: совпадает";
}

std::vector<std::string> eepromFindingLines(const CheckFindings& findings, const SiteTexts& texts, int mostListed)
{
    switch (findings.eeprom) {
    case EepromReading::Absent:
        return {"В файле чтения нет EEPROM: настройки не проверены."};
    case EepromReading::Blank:
        return {"EEPROM пуста (все байты FFh): настройки в микроконтроллер не записаны."};
    case EepromReading::Incomplete:
        return {"EEPROM прочитана не вся: нет байта по адресу " + wordText(findings.eepromAddress.value_or(0)) +
                ", настройки не проверены."};
    case EepromReading::NotSettings:
        return {"В EEPROM не настройки этой сигнализации (байт по адресу " +
                wordText(findings.eepromAddress.value_or(0)) + "): настройки не проверены."};
    case EepromReading::Read:
        break;
    }
    if (findings.settings.empty())
        return {"Все настройки совпадают с объектом."};
    std::vector<std::string> lines;
    const int count = static_cast<int>(findings.settings.size());
    for (int index = 0; index < count && index < mostListed; ++index) {
        const SettingDifference& difference = findings.settings[index];
        lines.push_back(labelledSettingName(difference, &texts) + " — ожидалось " + settingValue(difference, true) +
                        ", прочитано " + settingValue(difference, false));
    }
    if (count > mostListed)
        lines.push_back("и ещё " + std::to_string(count - mostListed));
    return lines;
}

std::vector<std::string> programFindingLines(const CheckFindings& findings, FirmwareVariant siteVariant)
{
    std::vector<std::string> lines;
    if (findings.programNotCompared == CheckFindings::NotCompared::ReadBackHasNoProgram)
        lines.push_back("Программа не проверена: в файле чтения только EEPROM.");
    if (findings.programNotCompared == CheckFindings::NotCompared::NoReference)
        lines.push_back(
            "Программа не проверена: нет прошивки для сравнения (объект не подготовлен, прошивка его "
            "варианта не запомнена).");
    if (findings.chip) {
        programLines(findings.chip->program, lines);
        configurationLines(findings.chip->configuration, lines);
    }
    // The point of the whole page when it is so: first.
    if (findings.programVariant)
        lines.insert(lines.begin(), "Внимание: в микроконтроллере прошивка " + firmwareStem(findings.programFirmware) +
                                        ", а объект — " + std::string(variantInfo(siteVariant).name) + ".");
    return lines;
}

} // namespace velmora
