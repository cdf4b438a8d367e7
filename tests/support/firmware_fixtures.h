#pragma once

// The small PIC16 firmware the file tests patch and read, in the shape gpasm
// gives a program in INHX32: an extended linear address record, two program
// words and the configuration word, LF line ends. Its variants differ in one
// thing each.

#include <string>
#include <vector>

#include "hex/memory_image.h"
#include "hex/record_writer.h"
#include "settings/configuration.h"
#include "settings/eeprom_bytes.h"

namespace velmora::testing {

// The records before any EEPROM area; a patched copy starts with them.
inline const std::string kFirmwareOpening =
    ":020000040000FA\n"     // linear address base 0000h
    ":0400000000308A0042\n" // program words 0 and 1
    ":02400E00213F50\n";    // configuration word 3F21h

// As delivered: no EEPROM area.
inline const std::string kFirmware = kFirmwareOpening + ":00000001FF\n";

// The memory kFirmware sets.
inline const MemoryImage kFirmwareImage = {{0x0000, 0x00}, {0x0001, 0x30}, {0x0002, 0x8A},
                                           {0x0003, 0x00}, {0x400E, 0x21}, {0x400F, 0x3F}};

// With the first four bytes of an EEPROM area (4200h to 4207h): too few to
// hold settings.
inline const std::string kFirmwareWithShortEepromArea = kFirmwareOpening + ":084200000100020003000400AC\n:00000001FF\n";

// The program words alone, without an extended address record, CR LF lines.
inline const std::string kProgramOnlyFirmware = ":0400000000308A0042\r\n:00000001FF\r\n";

// The program words alone, LF lines.
inline const std::string kProgramOnlyFirmwareLf = ":0400000000308A0042\n:00000001FF\n";

// Line 2, the program words, carries checksum 43h where 42h is right.
inline const std::string kFirmwareWithBadProgramChecksum = ":020000040000FA\n:0400000000308A0043\n:00000001FF\n";

// Line 2, the configuration word, carries checksum 51h where 50h is right.
inline const std::string kFirmwareWithBadChecksum = ":0400000000308A0042\n:02400E00213F51\n:00000001FF\n";

// Settings to patch a firmware with: a delay at its top, a mixed contact
// mask, ten alarm recipients and a last number unlike the placeholder.
inline Configuration patchSettings()
{
    Configuration configuration;
    configuration.channels.triggerDelay[2] = 255;
    configuration.channels.contactMask = 0xA5;
    configuration.phones.alarmRecipients = 10;
    configuration.phones.phones[9] = "12345678901";
    return configuration;
}

// An EEPROM read-back as a programmer saves it on its own: the EEPROM's
// bytes from address 0, a byte each (0000h to 007Fh) or each followed by a
// high byte of `high` (0000h to 00FFh), in records of 16 bytes.
inline std::string eepromReadBack(const EepromBytes& bytes, bool withHighBytes, std::uint8_t high = 0)
{
    std::vector<std::uint8_t> image;
    for (std::uint8_t byte : bytes) {
        image.push_back(byte);
        if (withHighBytes)
            image.push_back(high);
    }
    std::string text;
    for (std::size_t at = 0; at < image.size(); at += 16)
        appendRecord(text, RecordType::Data, static_cast<std::uint16_t>(at), image.data() + at, 16, "\r\n");
    return text + ":00000001FF\r\n";
}

} // namespace velmora::testing
