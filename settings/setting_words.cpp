#include "settings/setting_words.h"

namespace velmora {

std::string tenthsAsSeconds(unsigned tenths)
{
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " с";
}

std::string secondsText(unsigned seconds)
{
    return std::to_string(seconds) + " с";
}

std::string_view contactWords(bool normallyOpen)
{
    return normallyOpen ? "нормально разомкнут" : "нормально замкнут";
}

std::string_view purposeWords(bool technological)
{
    return technological ? "технологический" : "охранный";
}

std::string_view purposeMeaning(bool technological)
{
    return technological ? "технологический — контролируется всегда" : "охранный — только под охраной";
}

std::string russianSettingName(const SettingDifference& difference)
{
    const std::string channel = "Канал " + std::to_string(difference.number) + ": ";
    switch (difference.setting) {
    case Setting::TriggerDelay:
        return channel + "задержка срабатывания";
    case Setting::Contact:
        return channel + "нормальное состояние контакта";
    case Setting::Purpose:
        return channel + "назначение";
    case Setting::ArmingDelay:
        return std::string(kArmingDelayName);
    case Setting::SmsDelay:
        return std::string(kSmsDelayName);
    case Setting::RelayOffDelay:
        return std::string(kRelayOffDelayName);
    case Setting::AlarmRecipients:
        return "Число получателей СМС о сработке каналов";
    case Setting::PowerRecipients:
        return "Число получателей СМС о питании и охране";
    case Setting::Phone:
        return "Номер " + std::to_string(difference.number);
    }
    return {};
}

std::string russianValue(const SettingDifference& difference, bool firstSide)
{
    const unsigned value = firstSide ? difference.first : difference.second;
    switch (difference.setting) {
    case Setting::TriggerDelay:
        return tenthsAsSeconds(value);
    case Setting::Contact:
        return std::string(contactWords(value != 0));
    case Setting::Purpose:
        return std::string(purposeWords(value != 0));
    case Setting::ArmingDelay:
    case Setting::SmsDelay:
    case Setting::RelayOffDelay:
        return secondsText(value);
    case Setting::AlarmRecipients:
    case Setting::PowerRecipients:
        return std::to_string(value);
    case Setting::Phone:
        return firstSide ? difference.firstPhone : difference.secondPhone;
    }
    return {};
}

} // namespace velmora
