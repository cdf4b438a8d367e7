#include "sheet/settings_sheet.h"

#include <cstdio>
#include <ctime>

#include "phones/phone_warning_words.h"
#include "phones/phone_warnings.h"
#include "sheet/fingerprint.h"
#include "sheet/sheet_words.h"

namespace velmora {

namespace {

bool bitSet(std::uint8_t mask, int channelIndex)
{
    return (mask >> channelIndex) & 1u;
}

std::string yesOrNo(bool yes)
{
    return yes ? "да" : "нет";
}

// The length of the UTF-8 sequence `lead` starts, or 0 where none can start.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The code point at `at`, or -1 when no valid UTF-8 sequence is there.
long codePointAt(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = sequenceLength(lead);
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size())
        return -1;
    long code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return -1;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return -1;
    at += static_cast<std::size_t>(length);
    return code;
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

SiteProblem checkSite(std::string_view site)
{
    int characters = 0;
    for (std::size_t at = 0; at < site.size();) {
        const long code = codePointAt(site, at);
        if (code < 0)
            return SiteProblem::NotUtf8;
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029)
            return SiteProblem::ControlCharacter;
        ++characters;
    }
    return characters > kMaxSiteCharacters ? SiteProblem::TooLong : SiteProblem::None;
}

std::optional<SettingsSheet> makeSettingsSheet(const Configuration& configuration, std::string_view site,
                                               const CalendarDate& date)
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

    sheet.channelsHeading = "Каналы сигнализации";
    sheet.channels.header = {"Канал", "Задержка срабатывания", "Нормальное состояние контакта", "Назначение"};
    for (int index = 0; index < kChannelCount; ++index)
        sheet.channels.rows.push_back({std::to_string(index + 1), tenthsAsSeconds(channels.triggerDelay[index]),
                                       std::string(contactWords(bitSet(channels.contactMask, index))),
                                       std::string(purposeMeaning(bitSet(channels.purposeMask, index)))});

    sheet.timingsHeading = "Задержки";
    sheet.timings.rows = {{std::string(kArmingDelayName), secondsText(channels.armingDelay)},
                          {std::string(kSmsDelayName), secondsText(channels.smsDelay)},
                          {std::string(kRelayOffDelayName), secondsText(channels.relayOffDelay)}};

    sheet.phonesHeading = "Номера получателей СМС";
    sheet.phones.header = {"№", "Номер телефона", "СМС о сработке каналов",
                           "СМС о пропадании питания и постановке/снятии с охраны"};
    for (int index = 0; index < kPhoneCount; ++index) {
        const auto place = static_cast<unsigned>(index + 1);
        sheet.phones.rows.push_back({std::to_string(index + 1), phones.phones[index],
                                     yesOrNo(place <= phones.alarmRecipients),
                                     yesOrNo(place <= phones.powerArmRecipients)});
    }

    sheet.warningsHeading = "Предупреждения";
    for (const PhoneWarning& warning : checkWarnings(phones))
        sheet.warnings.push_back(russianWarningText(warning));
    if (sheet.warnings.empty())
        sheet.warnings.push_back("Нет.");

    sheet.fingerprintLine = "Отпечаток настроек (CRC-32 128 байт EEPROM): " + fingerprintText(*fingerprint) +
                            ". Для файла его печатает команда «velmora-eeprom show»: так лист сверяют с файлом.";
    sheet.signatures = {"Установщик: ____________________", "Заказчик: ____________________"};
    return sheet;
}

} // namespace velmora
