// The printed report of a check, read back the way a reader gets it:
// through pdftotext, its pages through pdfinfo.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings_comparison.h"
#include "sheet/check_report.h"
#include "sheet/check_report_lines.h"
#include "tests/support/every_value_changed.h"
#include "tests/support/file_io.h"
#include "tests/support/pdf_text.h"
#include "tests/support/sample_site.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

using testing::TempFolder;

SiteRecord sampleSite()
{
    SiteRecord site;
    site.texts = testing::sampleSiteTexts();
    site.settings = testing::sampleSiteSettings();
    site.variant = testing::kSampleSiteVariant;
    return site;
}

HistoryEntry checkOf(const CheckFindings& findings)
{
    HistoryEntry entry;
    entry.action = HistoryAction::Check;
    entry.time = "2027-01-03T14:05:09+03:00";
    entry.file = "/home/montage/Чтения/chip_read.hex";
    entry.fingerprint = "3A5F09C2";
    entry.check = findings;
    return entry;
}

// The report's text with its lines joined by spaces, as a long line wraps
// anywhere; none where pdftotext cannot be run.
std::optional<std::string> reportText(const SiteRecord& site, const CheckFindings& findings, int* pages = nullptr)
{
    const SheetPdf pdf = checkReportPdf(site, checkOf(findings), sheetFonts());
    EXPECT_FALSE(pdf.error) << pdf.error->message();
    TempFolder folder;
    testing::writeFile(folder.path() / "report.pdf", pdf.bytes);
    std::optional<std::string> text = testing::pdfText(folder.path() / "report.pdf");
    if (pages)
        *pages = testing::pdfPages(folder.path() / "report.pdf");
    if (text)
        for (char& c : *text)
            c = c == '\n' ? ' ' : c;
    return text;
}

void expectIn(const std::string& text, const std::vector<std::string>& parts)
{
    for (const std::string& part : parts)
        EXPECT_NE(text.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << text;
}

CheckFindings wrongChip()
{
    CheckFindings findings;
    findings.result = CheckResult::Differs;
    Configuration read = testing::sampleSiteSettings();
    read.channels.triggerDelay[4] = 30;
    read.phones.phones[2] = "79160000000";
    findings.settings = compareSettings(testing::sampleSiteSettings(), read);
    ChipComparison chip;
    chip.program = {.area = ChipArea::Program,
                    .inReadBack = true,
                    .differing = 14,
                    .firstAddress = 0x0123,
                    .firstRead = kBlankWord,
                    .firstExpected = 0x2805,
                    .unread = 3,
                    .firstUnread = 0x07F0};
    chip.configuration = {.area = ChipArea::Configuration,
                          .inReadBack = true,
                          .differing = 1,
                          .firstAddress = 0x2007,
                          .firstRead = 0x3F25,
                          .firstExpected = 0x3F21};
    findings.chip = chip;
    findings.reference = "Velmora_5ch_2ds_pwr_v1_Дача_Ивановых_2027-01-02_10-00.hex";
    findings.programVariant = FirmwareVariant::Discrete8;
    findings.programFirmware = "Velmora_8ch_pwr_v1.hex";
    return findings;
}

TEST(CheckReport, EveryFindingInTheInstallersWords)
{
    int pages = 0;
    const std::optional<std::string> text = reportText(sampleSite(), wrongChip(), &pages);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(text->rfind("Акт проверки ", 0), 0u) << *text;
    expectIn(*text, {"Объект: Дача Ивановых", "Адрес: Московская обл.", "Заказчик: Иванов Сергей Петрович",
                     "Дата проверки: 03.01.2027 14:05", "Файл чтения: chip_read.hex",
                     "Вариант прошивки: 5 дискретных каналов + 2 термометра",
                     "Прошивка: Velmora_5ch_2ds_pwr_v1_Дача_Ивановых_2027-01-02_10-00.hex",
                     "Отпечаток настроек: 3A5F09C2", "Результат: не совпадает",
                     "Канал 5 (Протечка, ванная): задержка срабатывания — ожидалось 2,0 с, прочитано 3,0 с",
                     "Номер 3 (Петров — сосед) — ожидалось 7 903 111-22-33, прочитано 79160000000 (не изменён)",
                     "Программа не совпадает: 14 слов, первое по адресу 0123h: прочитано 3FFFh (пусто), "
                     "ожидалось 2805h",
                     "Не прочитано 3 слова прошивки, первое по адресу 07F0h",
                     "Слово конфигурации (2007h) не совпадает: прочитано 3F25h, ожидалось 3F21h",
                     "в микроконтроллере прошивка Velmora_8ch_pwr_v1, а объект — 5+2"});
}

TEST(CheckReport, AMatchOfTheEepromAloneSaysThatTheProgramWasNotChecked)
{
    CheckFindings findings;
    findings.result = CheckResult::Match;
    findings.programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
    const std::optional<std::string> text = reportText(sampleSite(), findings);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    expectIn(*text, {"Результат: EEPROM совпадает (программа не проверялась)", "Все настройки совпадают с объектом.",
                     "Прошивка: —", "Программа не проверена: в файле чтения только EEPROM."});
    EXPECT_EQ(text->find("не совпадает"), std::string::npos) << *text;
}

// Settings each unlike those of `settings`.
Configuration differentEverywhere(const Configuration& settings)
{
    Configuration other = settings;
    for (std::uint8_t& delay : other.channels.triggerDelay)
        ++delay;
    other.channels.contactMask ^= 0xFF;
    other.channels.purposeMask ^= 0xFF;
    ++other.channels.armingDelay;
    ++other.channels.smsDelay;
    ++other.channels.relayOffDelay;
    other.phones.alarmRecipients = (other.phones.alarmRecipients + 1) % 11;
    other.phones.powerArmRecipients = (other.phones.powerArmRecipients + 1) % 11;
    for (int index = 0; index < kPhoneCount; ++index)
        other.phones.phones[index] = "7999000000" + std::to_string(index);
    return other;
}

TEST(CheckReport, EverySettingDifferentStillFitsOnePage)
{
    SiteRecord site = sampleSite();
    CheckFindings findings = wrongChip();
    findings.settings = compareSettings(site.settings, differentEverywhere(site.settings));
    ASSERT_EQ(findings.settings.size(), 3u * kChannelCount + 5u + kPhoneCount);
    int pages = 0;
    const std::optional<std::string> text = reportText(site, findings, &pages);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    EXPECT_EQ(pages, 1);
    expectIn(*text, {"Номер 10 — ожидалось", "Проверил:"});
}

struct EepromCase {
    const char* name;
    EepromReading eeprom;
    std::optional<unsigned> address;
    int differences;
    int mostListed;
    std::vector<std::string> lines; // the first and the last
};

class EepromLinesTest : public ::testing::TestWithParam<EepromCase> {};

TEST_P(EepromLinesTest, SayWhatTheEepromHolds)
{
    const EepromCase& test = GetParam();
    CheckFindings findings;
    findings.eeprom = test.eeprom;
    findings.eepromAddress = test.address;
    const std::vector<SettingDifference> all = compareSettings(Configuration{}, testing::everyValueChanged());
    findings.settings.assign(all.begin(), all.begin() + test.differences);
    const std::vector<std::string> lines = eepromFindingLines(findings, testing::sampleSiteTexts(), test.mostListed);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), test.lines.front());
    EXPECT_EQ(lines.back(), test.lines.back());
    EXPECT_EQ(lines.size(),
              static_cast<std::size_t>(std::min(test.differences, test.mostListed) +
                                       (test.differences > test.mostListed ? 1 : 0) + (test.differences == 0 ? 1 : 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EepromLinesTest,
    ::testing::Values(
        EepromCase{"Equal", EepromReading::Read, std::nullopt, 0, 5, {"Все настройки совпадают с объектом."}},
        EepromCase{"Absent",
                   EepromReading::Absent,
                   std::nullopt,
                   0,
                   5,
                   {"В файле чтения нет EEPROM: настройки не проверены."}},
        EepromCase{"Blank",
                   EepromReading::Blank,
                   std::nullopt,
                   0,
                   5,
                   {"EEPROM пуста (все байты FFh): настройки в микроконтроллер не записаны."}},
        EepromCase{"Incomplete",
                   EepromReading::Incomplete,
                   0x4203,
                   0,
                   5,
                   {"EEPROM прочитана не вся: нет байта по адресу 4203h, настройки не проверены."}},
        EepromCase{"AllListed",
                   EepromReading::Read,
                   std::nullopt,
                   2,
                   5,
                   {"Канал 1 (Входная дверь): задержка срабатывания — ожидалось 2,0 с, прочитано 0,0 с",
                    "Канал 1 (Входная дверь): нормальное состояние контакта — ожидалось нормально замкнут, "
                    "прочитано нормально разомкнут"}},
        EepromCase{"TheRestCounted",
                   EepromReading::Read,
                   std::nullopt,
                   9,
                   5,
                   {"Канал 1 (Входная дверь): задержка срабатывания — ожидалось 2,0 с, прочитано 0,0 с", "и ещё 4"}}),
    [](const ::testing::TestParamInfo<EepromCase>& info) { return std::string(info.param.name); });

TEST(CheckReportLines, WordsCountedInRussian)
{
    for (const auto& [count, expected] : std::vector<std::pair<int, std::string>>{
             {1, "1 слово"}, {3, "3 слова"}, {5, "5 слов"}, {11, "11 слов"}, {21, "21 слово"}, {112, "112 слов"}}) {
        CheckFindings findings;
        ChipComparison chip;
        chip.program = {.area = ChipArea::Program, .inReadBack = true, .unread = count, .firstUnread = 0};
        chip.configuration = {.area = ChipArea::Configuration, .inReadBack = true};
        findings.chip = chip;
        EXPECT_EQ(programFindingLines(findings, FirmwareVariant::Discrete8).front(),
                  "Не прочитано " + expected + " прошивки, первое по адресу 0000h.");
    }
}

} // namespace
} // namespace velmora
