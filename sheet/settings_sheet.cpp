#include "sheet/settings_sheet.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "settings/fingerprint.h"
#include "settings/phone_warnings.h"
#include "settings/setting_words.h"
#include "sheet/phone_warning_words.h"

namespace velmora {

namespace {

std::string yesOrNo(bool yes)
{
    return yes ? "да" : "нет";
}

// A site text's Russian caption, as the site's details show it: "Адрес".
std::string caption(SiteText text)
{
    for (const SiteTextRow& row : kSiteTextTable)
        if (row.text == text)
            return std::string(row.russian);
    return {};
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

bool anyGiven(const std::array<std::string, kPhoneCount>& labels)
{
    return std::any_of(labels.begin(), labels.end(), [](const std::string& label) { return !label.empty(); });
}

} // namespace

CalendarDate today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The two platforms take the arguments in opposite order: the result comes first on Windows
    // and last in POSIX.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_mon counts from 0 and tm_year from 1900: December 2026 arrives as 11 and 126.
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::string dateText(const CalendarDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

std::string sheetPhoneText(const std::string& phone)
{
    if (phone == kPlaceholderPhone)
        return phone + " (не изменён)";
    if (phone.size() != kPhoneLength)
        return phone;
    return phone.substr(0, 1) + " " + phone.substr(1, 3) + " " + phone.substr(4, 3) + "-" + phone.substr(7, 2) + "-" +
           phone.substr(9, 2);
}

std::optional<SettingsSheet> makeSettingsSheet(const Configuration& configuration, std::string_view site,
                                               const CalendarDate& date, FirmwareVariant variant)
{
    SiteTexts texts;
    texts.name = std::string(site);
    return makeSettingsSheet(configuration, texts, date, variant);
}

std::optional<SettingsSheet> makeSettingsSheet(const Configuration& configuration, const SiteTexts& texts,
                                               const CalendarDate& date, FirmwareVariant variant)
{
    const std::optional<std::uint32_t> fingerprint = fingerprintOf(configuration);
    if (!fingerprint)
        return std::nullopt;
    const PhoneSettings& phones = configuration.phones;

    SettingsSheet sheet;
    sheet.title = "Лист настроек GSM-сигнализации Velmora";
    sheet.siteLabel = "Объект:";
    sheet.site = texts.name;
    for (const SiteText text : {SiteText::Address, SiteText::Customer, SiteText::Contact}) {
        const std::string& value = text == SiteText::Address    ? texts.address
                                   : text == SiteText::Customer ? texts.customer
                                                                : texts.contact;
        if (!value.empty())
            sheet.siteFields.push_back({caption(text) + ":", value});
    }
    sheet.notesLabel = caption(SiteText::Notes) + ":";
    if (!texts.notes.empty())
        sheet.notes = linesOf(texts.notes);
    sheet.texts = texts;
    sheet.dateLabel = "Дата:";
    sheet.date = dateText(date);
    const FirmwareVariantInfo& variantWords = variantInfo(variant);
    sheet.variantLabel = "Вариант прошивки:";
    sheet.variant = variantTitle(variantWords);

    sheet.channelsHeading = "Каналы сигнализации";
    sheet.channels.header = {"Канал"};
    for (const SettingRow* row : kChannelSettings)
        sheet.channels.header.push_back(russianChannelColumnCaption(row->setting));
    for (int index = 0; index < kChannelCount; ++index) {
        const std::string& name = texts.channelNames[index];
        std::vector<std::string> cells{std::to_string(index + 1) + (name.empty() ? "" : " — " + name)};
        for (const SettingRow* row : kChannelSettings) {
            if (index >= variantWords.discreteChannels)
                cells.push_back(cells.size() == 1 ? "не используется" : "—");
            else
                cells.push_back(russianSheetWords(*row, settingValue(configuration, *row, index)));
        }
        sheet.channels.rows.push_back(std::move(cells));
    }

    sheet.timingsHeading = "Задержки";
    for (const SettingRow& row : kSettingTable)
        if (row.kind == SettingKind::Seconds)
            sheet.timings.rows.push_back(
                {russianFieldCaption(row.setting), russianSheetWords(row, settingValue(configuration, row))});

    // A column for each recipient count: whether the number gets that SMS.
    sheet.phonesHeading = "Номера получателей СМС";
    sheet.phones.header = {"№", "Номер телефона"};
    const bool owned = anyGiven(texts.phoneOwners);
    if (owned)
        sheet.phones.header.push_back(caption(SiteText::PhoneOwner));
    for (const SettingRow& row : kSettingTable)
        if (row.kind == SettingKind::Count)
            sheet.phones.header.emplace_back(row.russianColumn);
    for (int index = 0; index < kPhoneCount; ++index) {
        const auto place = static_cast<unsigned>(index + 1);
        std::vector<std::string> cells{std::to_string(index + 1), sheetPhoneText(phones.phones[index])};
        if (owned)
            cells.push_back(texts.phoneOwners[index]);
        for (const SettingRow& row : kSettingTable)
            if (row.kind == SettingKind::Count)
                cells.push_back(yesOrNo(place <= settingValue(configuration, row)));
        sheet.phones.rows.push_back(std::move(cells));
    }

    sheet.warningsHeading = "Предупреждения";
    for (const PhoneWarning& warning : checkWarnings(phones))
        sheet.warnings.push_back(russianWarningText(warning));
    if (sheet.warnings.empty())
        sheet.warnings.push_back("Нет.");

    sheet.fingerprintLine = "Отпечаток настроек (CRC-32 128 байт EEPROM): " + fingerprintText(*fingerprint) +
                            ". По нему установщик может проверить, что в сигнализацию записаны именно эти настройки.";
    sheet.signatures = {"Установщик: ____________________", "Заказчик: ____________________"};
    return sheet;
}

} // namespace velmora
