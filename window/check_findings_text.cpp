#include "window/check_findings_text.h"

#include "settings/number_text.h"
#include "settings/setting_words.h"
#include "sheet/labelled_names.h"
#include "window/preparation_error_text.h"
#include "window/russian_count.h"

namespace velmora {

namespace {

const char* const kBlank = "пусто";
const char* const kNotRead = "не считано";
const char* const kNone = "—";

QString fromEngine(const std::string& text)
{
    return QString::fromStdString(text);
}

QString settingValue(const SettingDifference& difference, bool expected)
{
    if (difference.setting == Setting::Phone) {
        const std::string& phone = expected ? difference.firstPhone : difference.secondPhone;
        return phone.empty() ? QString::fromUtf8(kBlank) : fromEngine(phone);
    }
    return fromEngine(russianValue(difference, expected));
}

// A word as read or expected: its value, or «пусто» for an erased word or none.
QString wordOrBlank(const std::optional<unsigned>& word)
{
    return !word || *word == kBlankWord ? QString::fromUtf8(kBlank) : chipWordText(*word);
}

// «не совпадает 1 слово», «не совпадают 14 слов».
QString differingWords(int count)
{
    const bool one = count % 10 == 1 && count % 100 != 11;
    return (one ? QStringLiteral("не совпадает ") : QStringLiteral("не совпадают ")) +
           countedNoun(count, "слово", "слова", "слов");
}

void addArea(QList<CheckFindingRow>& rows, const AreaComparison& area)
{
    const bool program = area.area == ChipArea::Program;
    const QString name =
        program ? QStringLiteral("Программа")
                : QStringLiteral("Слово конфигурации (%1)").arg(chipWordText(kConfigurationWordByteAddress / 2));
    if (!area.inReadBack) {
        rows << CheckFindingRow{name + QStringLiteral(": нет в файле чтения"), QString::fromUtf8(kNotRead),
                                QString::fromUtf8(kNone)};
        return;
    }
    if (area.differing > 0) {
        const QString what =
            program ? QStringLiteral("%1: %2, первое — по адресу %3")
                          .arg(name, differingWords(area.differing), chipWordText(area.firstAddress.value_or(0)))
                    : name;
        rows << CheckFindingRow{what, wordOrBlank(area.firstRead), wordOrBlank(area.firstExpected)};
    }
    if (area.unread > 0)
        rows << CheckFindingRow{QStringLiteral("%1: не считано %2, первое — по адресу %3")
                                    .arg(name, countedNoun(area.unread, "слово", "слова", "слов"),
                                         chipWordText(area.firstUnread.value_or(0))),
                                QString::fromUtf8(kNotRead), QString::fromUtf8(kNone)};
}

// «Velmora_8ch_pwr_v1» from the file's name.
QString firmwareStem(const std::string& fileName)
{
    QString name = fromEngine(fileName);
    if (name.endsWith(QStringLiteral(".hex"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

} // namespace

QString checkResultWord(const CheckFindings& findings)
{
    if (findings.result != CheckResult::Match)
        return QStringLiteral("не совпадает");
    // A match of the EEPROM alone is no proof of the program.
    if (findings.programNotCompared == CheckFindings::NotCompared::ReadBackHasNoProgram)
        return QStringLiteral("совпадает (только EEPROM)");
    return QStringLiteral("совпадает");
}

QString chipWordText(unsigned word)
{
    return QString::fromStdString(hexAddressText(word));
}

CheckResultView checkResultView(const CheckFindings& findings, const SiteTexts& texts, FirmwareVariant variant,
                                const QString& readBack, const QString& report)
{
    CheckResultView view;
    view.readBack = readBack;
    view.report = report;
    const QString result = checkResultWord(findings);
    view.summary = result.left(1).toUpper() + result.mid(1);
    if (findings.programVariant && *findings.programVariant != variant)
        view.notes << QStringLiteral("Внимание: в микроконтроллере прошивка %1, а объект — %2.")
                          .arg(firmwareStem(findings.programFirmware), variantName(variant));
    switch (findings.eeprom) {
    case EepromReading::Read:
        for (const SettingDifference& difference : findings.settings)
            view.rows << CheckFindingRow{fromEngine(labelledSettingName(difference, &texts)),
                                         settingValue(difference, false), settingValue(difference, true)};
        break;
    case EepromReading::Absent:
        view.rows << CheckFindingRow{QStringLiteral("Настройки EEPROM: в файле чтения их нет"),
                                     QString::fromUtf8(kNotRead), QStringLiteral("настройки объекта")};
        break;
    case EepromReading::Blank:
        view.rows << CheckFindingRow{QStringLiteral("Настройки EEPROM: все байты FFh"), QString::fromUtf8(kBlank),
                                     QStringLiteral("настройки объекта")};
        break;
    case EepromReading::Incomplete:
        view.rows << CheckFindingRow{QStringLiteral("Настройки EEPROM: считаны не все, первого байта нет по адресу %1")
                                         .arg(chipWordText(findings.eepromAddress.value_or(0))),
                                     QString::fromUtf8(kNotRead), QStringLiteral("настройки объекта")};
        break;
    case EepromReading::NotSettings:
        view.rows << CheckFindingRow{QStringLiteral("Настройки EEPROM: таких настроек не бывает, первый чужой байт "
                                                    "по адресу %1")
                                         .arg(chipWordText(findings.eepromAddress.value_or(0))),
                                     QStringLiteral("не настройки"), QStringLiteral("настройки объекта")};
        break;
    }
    if (findings.chip) {
        addArea(view.rows, findings.chip->program);
        addArea(view.rows, findings.chip->configuration);
        if (!findings.reference.empty())
            view.notes << QStringLiteral("Программа сравнивалась с файлом %1.").arg(fromEngine(findings.reference));
    } else if (findings.programNotCompared == CheckFindings::NotCompared::ReadBackHasNoProgram)
        view.notes << QStringLiteral("Программа не проверялась: в файле чтения только EEPROM.");
    else if (findings.programNotCompared == CheckFindings::NotCompared::NoReference)
        view.notes << QStringLiteral("Программа не проверялась: у объекта нет подготовленной прошивки.");
    return view;
}

QString checkMatchText(const CheckFindings& findings)
{
    if (findings.chip)
        return QStringLiteral("Проверка: совпадает всё (EEPROM, программа, конфигурация).");
    if (findings.programNotCompared == CheckFindings::NotCompared::NoReference)
        return QStringLiteral("Проверка: EEPROM совпадает, программу не с чем сравнить.");
    return QStringLiteral("Проверка: совпадает только EEPROM — программы в файле нет.");
}

} // namespace velmora
