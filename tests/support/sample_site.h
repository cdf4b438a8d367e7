#pragma once

// A site as an installer fills it in: a country house with five channels
// wired (the 5+2 firmware), three numbers of the family and a neighbour's,
// and two lines of notes. The sheet's tests and its picture in docs/ use it.

#include "settings/configuration.h"
#include "settings/firmware_variant.h"
#include "sites/site_record.h"

namespace velmora::testing {

inline SiteTexts sampleSiteTexts()
{
    SiteTexts texts;
    texts.name = "Дача Ивановых";
    texts.address = "Московская обл., Истринский р-н, СНТ «Берёзка», ул. Садовая, 7";
    texts.customer = "Иванов Сергей Петрович";
    texts.contact = "+7 910 123-45-67, s.ivanov@example.ru";
    texts.notes =
        "Ключ от щитка у соседа, участок 9 (Петров).\n"
        "Сирена на фасаде над входом; блок питания и аккумулятор в кладовой.";
    texts.channelNames = {
        "Входная дверь", "Окно гостиной", "Датчик движения, холл", "Ворота гаража", "Протечка, ванная", "", "", ""};
    texts.phoneOwners = {"Иванов С. П.", "Иванова — жена", "Петров — сосед", "", "", "", "", "", "", ""};
    return texts;
}

inline Configuration sampleSiteSettings()
{
    Configuration configuration;
    configuration.channels.triggerDelay[0] = 50; // the door: time to reach the keypad
    configuration.channels.contactMask = 0x10;   // the water sensor closes its contact
    configuration.channels.purposeMask = 0x10;   // and is watched at all times
    configuration.channels.armingDelay = 90;
    configuration.phones.phones[0] = "79101234567";
    configuration.phones.phones[1] = "89107654321"; // without the country code: a warning on the sheet
    configuration.phones.phones[2] = "79031112233";
    configuration.phones.alarmRecipients = 3;
    configuration.phones.powerArmRecipients = 1;
    return configuration;
}

inline constexpr FirmwareVariant kSampleSiteVariant = FirmwareVariant::Discrete5Thermometers2;

} // namespace velmora::testing
