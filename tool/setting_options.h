#pragma once

// The settings options of velmora-eeprom (--delay, --contact, --phone, ...):
// their names, value forms and help lines, what each one sets, and how a
// value typed for one is read. No command-line parsing here: the command
// line and the commands both take the options from this table.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/configuration.h"
#include "settings/setting_table.h"

namespace velmora::tool {

// One of the two words a mask option takes: the word, what it means, and
// whether it sets the channel's bit. Taken from the setting table.
struct MaskChoice {
    std::string_view word;
    std::string_view meaning;
    bool setsBit = false;
};

struct SettingOption {
    std::string name;                    // as typed, with the dashes: "--delay"
    std::string valueForm;               // the value's form in the help: "CH=V"
    std::string help;                    // the help line
    const SettingRow* row = nullptr;     // the setting it sets
    std::string what;                    // the value's name in messages: "arming delay"
    std::string expected;                // keyed options: what a value without '=' should have been
    std::array<MaskChoice, 2> choices{}; // a channel's bit: the two words, in the order the help gives them
};

// Every settings option, one for each row of the setting table, in the
// table's order but for the recipient counts, which the help lists after
// the numbers they count.
const std::vector<SettingOption>& settingOptions();

// The option of that name ("--delay"), or null.
const SettingOption* findSettingOption(std::string_view name);

// Applies one settings option, such as ("--delay", "3=25"), to `configuration`.
// On bad input the configuration is left as it was and the problem comes
// back as one line naming the option and what it accepts, for example
// "--delay 9=10: channel must be 1 to 8".
std::optional<std::string> applySetting(Configuration& configuration, std::string_view option, std::string_view value);

// A settings value that applySetting takes otherwise than typed, for a
// warning line: "phone 1 '+7 (910) 123-45-67' taken as 79101234567". A
// --phone number in its written form is taken as the window takes a pasted
// one: spaces (the no-break space too), tabs, line ends, brackets, hyphens,
// en and em dashes and a leading '+' left out. Nothing when the value is
// taken as typed or refused.
std::optional<std::string> settingTakenAs(std::string_view option, std::string_view value);

// "no (normally open)": a mask word and its meaning; the bare word where
// the meaning is the word itself ("guard").
std::string wordWithMeaning(std::string_view word, std::string_view meaning);

} // namespace velmora::tool
