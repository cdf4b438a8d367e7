#include "sheet/settings_sheet.h"

#include <cstdio>
#include <ctime>

#include "settings/fingerprint.h"
#include "settings/phone_warning_words.h"
#include "settings/phone_warnings.h"
#include "settings/setting_words.h"

namespace velmora {

namespace {

std::string yesOrNo(bool yes)
{
    return yes ? "да" : "нет";
}

} // namespace

CalendarDate today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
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
    const std::optional<std::uint32_t> fingerprint = fingerprintOf(configuration);
    if (!fingerprint)
        return std::nullopt;
    const ChannelSettings& channels = configuration.channels;
    const PhoneSettings& phones = configuration.phones;

    SettingsSheet sheet;
    sheet.title = "Лист настроек GSM-сигнализации Velmora";
    sheet.siteLabel = "Объект:";
    sheet.site = std::string(site);
    sheet.dateLabel = "Дата:";
    sheet.date = dateText(date);
    const FirmwareVariantInfo& variantWords = variantInfo(variant);
    sheet.variantLabel = "Вариант прошивки:";
    sheet.variant = variantTitle(variantWords);

    sheet.channelsHeading = "Каналы сигнализации";
    sheet.channels.header = {"Канал", russianChannelColumnCaption(Setting::TriggerDelay),
                             russianChannelColumnCaption(Setting::Contact),
                             russianChannelColumnCaption(Setting::Purpose)};
    for (int index = 0; index < kChannelCount; ++index) {
        if (index >= variantWords.discreteChannels) {
            sheet.channels.rows.push_back({std::to_string(index + 1), "не используется", "—", "—"});
            continue;
        }
        sheet.channels.rows.push_back({std::to_string(index + 1), tenthsAsSeconds(channels.triggerDelay[index]),
                                       std::string(contactWords(eeprom::channelBit(channels.contactMask, index))),
                                       std::string(purposeMeaning(eeprom::channelBit(channels.purposeMask, index)))});
    }

    sheet.timingsHeading = "Задержки";
    using eeprom::Field;
    sheet.timings.rows = {{russianFieldCaption(Field::ArmingDelay), secondsText(channels.armingDelay)},
                          {russianFieldCaption(Field::SmsDelay), secondsText(channels.smsDelay)},
                          {russianFieldCaption(Field::RelayOffDelay), secondsText(channels.relayOffDelay)}};

    sheet.phonesHeading = "Номера получателей СМС";
    sheet.phones.header = {"№", "Номер телефона", "СМС о сработке каналов",
                           "СМС о пропадании питания и постановке/снятии с охраны"};
    for (int index = 0; index < kPhoneCount; ++index) {
        const auto place = static_cast<unsigned>(index + 1);
        sheet.phones.rows.push_back({std::to_string(index + 1), sheetPhoneText(phones.phones[index]),
                                     yesOrNo(place <= phones.alarmRecipients),
                                     yesOrNo(place <= phones.powerArmRecipients)});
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
