/*
 * Places each setting at its EEPROM offset to get the 128 expected bytes, and supplies the named
 * configurations the peer tests run with. The configuration table is built once, on first use, and
 * lookups by name search that same table, so the references handed out stay valid while tests run.
 * Byte arrays are turned into text for comparisons, which makes a failed test show both contents
 * in readable form.
 */
#include "tests/peers/expected_eeprom.h"

#include <random>
#include <stdexcept>

#include "tests/peers/peer_tools.h"
#include "tests/support/random_configuration.h"

namespace velmora::peers {

EepromBytes expectedEeprom(const Configuration& configuration)
{
    const auto& ch = configuration.channels;
    const auto& ph = configuration.phones;
    // The braces set all bytes to zero; without them the bytes that no setting fills would be
    // indeterminate.
    EepromBytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[i] = ch.triggerDelay[i];
    bytes[8] = ch.armingDelay;
    bytes[9] = ch.smsDelay;
    bytes[10] = ch.relayOffDelay;
    bytes[11] = ch.contactMask;
    bytes[12] = ch.purposeMask;
    // The cast keeps the low eight bits, so a count of 256 would be stored as 0.
    bytes[13] = static_cast<std::uint8_t>(ph.alarmRecipients);
    bytes[14] = static_cast<std::uint8_t>(ph.powerArmRecipients);
    std::size_t at = 15;
    for (const auto& phone : ph.phones) {
        // Exactly 11 digits keep each number at its fixed offset: a shorter one would pull the
        // later ones forward, and longer ones could run past the array.
        if (phone.size() != 11)
            throw std::invalid_argument("phone without 11 digits: " + phone);
        for (const char digit : phone) {
            if (digit < '0' || digit > '9')
                throw std::invalid_argument("not a digit in " + phone);
            // The stored byte is the ASCII code, so '7' becomes 37h.
            bytes[at++] = static_cast<std::uint8_t>(0x30 + (digit - '0'));
        }
    }
    // at == 125; the last three bytes stay 00h.
    return bytes;
}

namespace {

// One timing value fills all eleven delay bytes, and both masks and both counts are equal. This
// suits the extremes of the range, but two swapped fields would not show.
Configuration uniform(std::uint8_t timing, std::uint8_t mask, unsigned count, const std::string& phone)
{
    Configuration c;
    c.channels.triggerDelay.fill(timing);
    c.channels.armingDelay = timing;
    c.channels.smsDelay = timing;
    c.channels.relayOffDelay = timing;
    c.channels.contactMask = mask;
    c.channels.purposeMask = mask;
    c.phones.alarmRecipients = count;
    c.phones.powerArmRecipients = count;
    c.phones.phones.fill(phone);
    return c;
}

std::vector<NamedConfiguration> makeConfigurations()
{
    std::vector<NamedConfiguration> table;
    table.push_back({"defaults", Configuration{}});
    table.push_back({"maxima", uniform(255, 0xFF, 10, "99999999999")});
    table.push_back({"zeros", uniform(0, 0x00, 0, "00000000000")});

    Configuration masks;
    // A5h is 1010 0101 and 3Ch is 0011 1100. Both read the same mirrored, so this entry shows
    // swapped masks but not a reversed bit order.
    masks.channels.contactMask = 0xA5;
    masks.channels.purposeMask = 0x3C;
    table.push_back({"mixed_masks", masks});

    // Channel 1 only in one mask, channel 8 only in the other: a swapped or
    // mirrored bit order shows at once.
    Configuration singleBits;
    singleBits.channels.contactMask = 0x01;
    singleBits.channels.purposeMask = 0x80;
    table.push_back({"single_bits", singleBits});

    // Every byte of the channel block different, every phone different, and
    // counts that are not equal, so that any swap or shift shows.
    Configuration distinct;
    distinct.channels.triggerDelay = {1, 2, 3, 4, 5, 6, 7, 8};
    distinct.channels.armingDelay = 9;
    distinct.channels.smsDelay = 10;
    distinct.channels.relayOffDelay = 11;
    distinct.channels.contactMask = 0x5A;
    distinct.channels.purposeMask = 0xC3;
    distinct.phones.alarmRecipients = 3;
    distinct.phones.powerArmRecipients = 7;
    distinct.phones.phones = {"79101234567", "79261112233", "73832000001", "79998887766", "38050123456",
                              "77012345678", "37529876543", "99500000009", "12025550142", "80000000000"};
    table.push_back({"distinct_phones", distinct});

    // One generator serves all four entries in turn, so an extra draw before or between them
    // changes the configurations that follow under the same names.
    std::mt19937 random(20240611u);
    for (int i = 1; i <= 4; ++i)
        table.push_back({"random_" + std::to_string(i), velmora::testing::randomConfiguration(random)});
    return table;
}

} // namespace

const std::vector<NamedConfiguration>& peerConfigurations()
{
    static const std::vector<NamedConfiguration> table = makeConfigurations();
    return table;
}

// The name must match exactly; an unknown one throws, so a misspelt test case cannot run on some
// other configuration.
const NamedConfiguration& peerConfiguration(const std::string& name)
{
    for (const auto& entry : peerConfigurations()) {
        if (entry.name == name)
            return entry;
    }
    throw std::invalid_argument("no configuration named " + name);
}

std::string describe(const EepromBytes& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The separator goes before each byte but the first, so nothing trails. 128 bytes give
        // eight lines of sixteen, with the first break before byte 16.
        if (i != 0)
            text += (i % 16 == 0) ? '\n' : ' ';
        text += hexByte(bytes[i]);
    }
    return text;
}

} // namespace velmora::peers
