#pragma once

// Every setting of the alarm, one row each: where the EEPROM keeps it, where
// the configuration holds it, what kind of value it is, its words in Russian
// and in English, its JSON key and its option. The EEPROM's bytes, the
// comparison, the sheet, the tool's options, show and diff all read the
// settings from here, so a setting is added or changed in its row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/configuration.h"

namespace velmora {

// The settings in the order a person checks them: a channel's, then the
// timings, the counts and the numbers.
enum class Setting {
    TriggerDelay, // tenths of a second
    Contact,      // 1 = normally open, 0 = normally closed
    Purpose,      // 1 = technological, 0 = guard
    ArmingDelay,  // seconds, as are the next two
    SmsDelay,
    RelayOffDelay,
    AlarmRecipients,
    PowerRecipients,
    Phone,
};

// What a setting's value is: how it is stored, read, checked and shown.
enum class SettingKind {
    Tenths,     // a byte: tenths of a second
    Seconds,    // a byte: seconds
    ChannelBit, // a channel's bit of a mask byte
    Count,      // a byte: how many numbers, from number 1 on, 0 to kMaxRecipients
    Number,     // kPhoneLength ASCII digits
};

// Whether a setting is held once, once per channel or once per phone.
enum class SettingPlace { Once, Channel, Phone };

// The tool's words for a channel's bit of a mask: the word for a set bit
// and for a clear one, and what each means.
struct MaskWords {
    std::string_view set{};
    std::string_view clear{};
    std::string_view setMeaning{};
    std::string_view clearMeaning{};
};

inline constexpr MaskWords kContactWords{"no", "nc", "normally open", "normally closed"};
inline constexpr MaskWords kPurposeWords{"tech", "guard", "technological", "guard"};

// The Russian words for a channel's bit: in the comparison, and on the sheet.
struct RussianBitWords {
    std::string_view set{};
    std::string_view clear{};
    std::string_view setOnSheet{};
    std::string_view clearOnSheet{};
};

struct SettingRow {
    Setting setting = Setting::TriggerDelay;
    SettingKind kind = SettingKind::Seconds;
    SettingPlace place = SettingPlace::Once;

    // The EEPROM: the offset of the first byte; 8 entries for a byte per
    // channel, 10 for the phones, else 1; 11 bytes to a phone's entry.
    int offset = 0;
    int entries = 1;
    int entryBytes = 1;

    // The configuration's member that holds it: exactly one is set.
    std::array<std::uint8_t, kChannelCount> ChannelSettings::*channelBytes = nullptr; // a byte per channel
    std::uint8_t ChannelSettings::*channelByte = nullptr;                             // a timing or a mask
    unsigned PhoneSettings::*count = nullptr;
    std::array<std::string, kPhoneCount> PhoneSettings::*numbers = nullptr;

    // Russian, UTF-8.
    std::string_view russianName{};           // as a sentence names its bytes
    std::string_view russianColumn{};         // a channel's column heading; a count's on the sheet's numbers
    std::string_view russianAccessibleName{}; // a channel's field after "Канал N, " where not the column
    std::string_view russianComparisonName{}; // the comparison's row where the caption is too long for it
    RussianBitWords russianBits{};

    // English.
    std::string_view englishByteName{}; // its bytes in messages: "contact mask"
    std::string_view englishName{};     // in show and diff: "contact"
    MaskWords maskWords{};              // a channel's bit: the tool's words

    // The tool.
    std::string_view jsonKey{};       // show's and diff's
    std::string_view option{};        // "--sms-delay"
    std::string_view optionTopic{};   // the help's words for what it sets: "Delay before an SMS is sent"
    std::string_view optionWhat{};    // the value in a refusal, where not englishByteName
    std::string_view optionExpects{}; // a mask option: its value in the refusal's "expected ..."
    bool setWordFirst = false;        // a mask option lists the set bit's word first

    // A count at 0 is most likely a mistake: that SMS goes to nobody
    // (PhoneWarning::Kind::AlarmSmsToNobody).
    bool zeroWarned = false;

    constexpr int end() const { return offset + entries * entryBytes; }
};

// In EEPROM order, each setting right after the one before.
inline constexpr std::array<SettingRow, 9> kSettingTable{{
    {
        .setting = Setting::TriggerDelay,
        .kind = SettingKind::Tenths,
        .place = SettingPlace::Channel,
        .offset = 0,
        .entries = kChannelCount,
        .channelBytes = &ChannelSettings::triggerDelay,
        .russianName = "задержка срабатывания",
        .russianColumn = "задержка срабатывания",
        .englishByteName = "trigger delay",
        .englishName = "trigger delay",
        .jsonKey = "triggerDelay",
        .option = "--delay",
        .optionTopic = "Trigger delay",
        .optionWhat = "delay", // what users call it
    },
    {
        .setting = Setting::ArmingDelay,
        .offset = 8,
        .channelByte = &ChannelSettings::armingDelay,
        .russianName = "задержка активации охраны",
        .englishByteName = "arming delay",
        .englishName = "arming delay",
        .jsonKey = "armingDelay",
        .option = "--arming-delay",
        .optionTopic = "Arming delay",
    },
    {
        .setting = Setting::SmsDelay,
        .offset = 9,
        .channelByte = &ChannelSettings::smsDelay,
        .russianName = "задержка отправки СМС",
        .englishByteName = "SMS delay",
        .englishName = "SMS delay",
        .jsonKey = "smsDelay",
        .option = "--sms-delay",
        .optionTopic = "Delay before an SMS is sent",
    },
    {
        .setting = Setting::RelayOffDelay,
        .offset = 10,
        .channelByte = &ChannelSettings::relayOffDelay,
        .russianName = "задержка отключения реле тревоги",
        .englishByteName = "relay off delay",
        .englishName = "relay off delay",
        .jsonKey = "relayOffDelay",
        .option = "--relay-off-delay",
        .optionTopic = "Time until the alarm relay switches off",
    },
    {
        .setting = Setting::Contact,
        .kind = SettingKind::ChannelBit,
        .place = SettingPlace::Channel,
        .offset = 11,
        .channelByte = &ChannelSettings::contactMask,
        .russianName = "нормальное состояние контактов",
        .russianColumn = "нормальное состояние контакта",
        .russianBits = {"нормально разомкнут", "нормально замкнут", "нормально разомкнут", "нормально замкнут"},
        .englishByteName = "contact mask",
        .englishName = "contact",
        .maskWords = kContactWords,
        .jsonKey = "contact",
        .option = "--contact",
        .optionTopic = "Normal state of the contact",
        .optionWhat = "contact state",
        .optionExpects = "its contact's normal state",
    },
    {
        .setting = Setting::Purpose,
        .kind = SettingKind::ChannelBit,
        .place = SettingPlace::Channel,
        .offset = 12,
        .channelByte = &ChannelSettings::purposeMask,
        .russianName = "назначение каналов",
        .russianColumn = "назначение",
        .russianAccessibleName = "назначение канала",
        .russianBits = {"технологический", "охранный", "технологический — контролируется всегда",
                        "охранный — только под охраной"},
        .englishByteName = "purpose mask",
        .englishName = "purpose",
        .maskWords = kPurposeWords,
        .jsonKey = "purpose",
        .option = "--purpose",
        .optionTopic = "Purpose",
        .optionWhat = "purpose",
        .optionExpects = "its purpose",
        .setWordFirst = true,
    },
    {
        .setting = Setting::AlarmRecipients,
        .kind = SettingKind::Count,
        .offset = 13,
        .count = &PhoneSettings::alarmRecipients,
        .russianName = "число получателей СМС о сработке каналов",
        .russianColumn = "СМС о сработке каналов",
        .englishByteName = "alarm recipient count",
        .englishName = "alarm recipients",
        .jsonKey = "alarmRecipients",
        .option = "--alarm-recipients",
        .optionTopic = "triggered alarm channels",
        .zeroWarned = true,
    },
    {
        .setting = Setting::PowerRecipients,
        .kind = SettingKind::Count,
        .offset = 14,
        .count = &PhoneSettings::powerArmRecipients,
        .russianName = "число получателей СМС о пропадании питания и снятии/постановке на охрану",
        .russianColumn = "СМС о пропадании питания и постановке/снятии с охраны",
        .russianComparisonName = "Число получателей СМС о питании и охране",
        .englishByteName = "power recipient count",
        .englishName = "power recipients",
        .jsonKey = "powerRecipients",
        .option = "--power-recipients",
        .optionTopic = "loss of external power and about arming and disarming",
    },
    {
        .setting = Setting::Phone,
        .kind = SettingKind::Number,
        .place = SettingPlace::Phone,
        .offset = 15,
        .entries = kPhoneCount,
        .entryBytes = kPhoneLength,
        .numbers = &PhoneSettings::phones,
        .russianName = "номер",
        .englishByteName = "phone",
        .englishName = "phone",
        .jsonKey = "phones",
        .option = "--phone",
        .optionTopic = "SMS recipient number",
    },
}};

constexpr const SettingRow& settingRow(Setting setting)
{
    for (const SettingRow& row : kSettingTable)
        if (row.setting == setting)
            return row;
    return kSettingTable[0]; // every setting has its row: checked in setting_table.cpp
}

// The settings held per channel, in the table's order: the columns of a
// channel's row wherever one is shown.
constexpr std::size_t kChannelSettingCount = [] {
    std::size_t count = 0;
    for (const SettingRow& row : kSettingTable)
        count += row.place == SettingPlace::Channel;
    return count;
}();
constexpr std::array<const SettingRow*, kChannelSettingCount> kChannelSettings = [] {
    std::array<const SettingRow*, kChannelSettingCount> rows{};
    std::size_t next = 0;
    for (const SettingRow& row : kSettingTable)
        if (row.place == SettingPlace::Channel)
            rows[next++] = &row;
    return rows;
}();

// The recipient counts, in the table's order: each count a warning names
// is at its index here.
constexpr std::size_t kCountSettingCount = [] {
    std::size_t count = 0;
    for (const SettingRow& row : kSettingTable)
        count += row.kind == SettingKind::Count;
    return count;
}();
constexpr std::array<const SettingRow*, kCountSettingCount> kCountSettings = [] {
    std::array<const SettingRow*, kCountSettingCount> rows{};
    std::size_t next = 0;
    for (const SettingRow& row : kSettingTable)
        if (row.kind == SettingKind::Count)
            rows[next++] = &row;
    return rows;
}();

// A setting's value in `configuration`: entry `index` (a channel's or a
// phone's, 0 for the first) of a setting held per channel; 0 or 1 for a
// channel's bit. Not for the numbers, which are text.
unsigned settingValue(const Configuration& configuration, const SettingRow& row, int index = 0);

// Sets it; a channel's bit is set for any value but 0.
void setSettingValue(Configuration& configuration, const SettingRow& row, int index, unsigned value);

// Phone `index` (0 for number 1), as held.
const std::string& settingNumber(const Configuration& configuration, const SettingRow& row, int index);
std::string& settingNumber(Configuration& configuration, const SettingRow& row, int index);

} // namespace velmora
