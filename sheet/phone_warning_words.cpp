#include "sheet/phone_warning_words.h"

namespace velmora {

namespace {

std::string placeholderText(const std::vector<int>& fields)
{
    const std::string placeholder(kPlaceholderPhone);
    if (fields.size() == 1)
        return "Номер " + std::to_string(fields.front()) + " не изменён (" + placeholder +
               "), но входит в число получателей СМС: сигнализация отправит СМС на чужой номер, а позвонив с него, "
               "можно узнать её состояние.";
    return "Номера " + fieldRanges(fields, "–") + " не изменены (" + placeholder +
           "), но входят в число получателей СМС: сигнализация отправит СМС на чужие номера, а позвонив с них, "
           "можно узнать её состояние.";
}

// The numbers no count covers: the alarm sends them nothing, but answers their calls.
std::string callerText(const std::vector<int>& fields)
{
    const bool one = fields.size() == 1;
    return std::string(one ? "Номер " : "Номера ") + fieldRanges(fields, "–") +
           (one ? " не изменён (" : " не изменены (") + std::string(kPlaceholderPhone) +
           "): СМС на этот номер не отправляются, но с него можно позвонить и узнать состояние сигнализации.";
}

} // namespace

std::string russianWarningText(const PhoneWarning& warning)
{
    switch (warning.kind) {
    case PhoneWarning::Kind::DomesticForm:
        return "Номер " + std::to_string(warning.fields.front()) +
               " записан без кода страны: сигнализации нужен номер с 7 — " + warning.suggestion + ".";
    case PhoneWarning::Kind::PlaceholderNumber:
        return placeholderText(warning.fields);
    case PhoneWarning::Kind::PlaceholderCaller:
        return callerText(warning.fields);
    case PhoneWarning::Kind::AlarmSmsToNobody:
        return "Число получателей СМС о сработке каналов — 0: СМС о тревоге не получит никто.";
    }
    return {};
}

std::string russianWarningText(const PhoneWarning& warning, int field)
{
    if (warning.kind == PhoneWarning::Kind::PlaceholderNumber)
        return placeholderText({field});
    if (warning.kind == PhoneWarning::Kind::PlaceholderCaller)
        return callerText({field});
    return russianWarningText(warning);
}

} // namespace velmora
