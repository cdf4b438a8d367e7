#include "files/firmware_patch.h"

#include "files/hex_file.h"
#include "files/hex_reader.h"
#include "files/hex_writer.h"
#include "hex/hex_text.h"
#include "phones/phone_check.h"

namespace velmora {

namespace {

// Settings with a phone that is not 11 digits have no EEPROM bytes.
std::optional<FileError> phoneRefusal(const std::string& outputPath, const Configuration& configuration)
{
    if (auto reason = velmora::phoneRefusal(configuration.phones))
        return FileError{FileAction::NotWritten, outputPath, *reason};
    return std::nullopt;
}

} // namespace

HexContents patchedFirmware(const HexContents& firmware, const EepromBytes& bytes)
{
    HexContents patched = firmware;
    placeEepromArea(patched.image, bytes);
    return patched;
}

std::optional<std::string> firstDifference(const MemoryImage& written, const MemoryImage& intended)
{
    auto w = written.begin();
    auto i = intended.begin();
    for (; w != written.end() && i != intended.end(); ++w, ++i) {
        if (w->first != i->first) {
            const bool extra = w->first < i->first;
            const unsigned address = extra ? w->first : i->first;
            return "address " + hexAddressText(address) + (extra ? " is set but should not be" : " is missing");
        }
        if (w->second != i->second)
            return "address " + hexAddressText(w->first) + " holds " + hexByteText(w->second) + ", expected " +
                   hexByteText(i->second);
    }
    if (w != written.end())
        return "address " + hexAddressText(w->first) + " is set but should not be";
    if (i != intended.end())
        return "address " + hexAddressText(i->first) + " is missing";
    return std::nullopt;
}

std::optional<FileError> writePatchedFirmware(const HexContents& firmware, const std::string& outputPath,
                                              const Configuration& configuration)
{
    if (auto refusal = phoneRefusal(outputPath, configuration))
        return refusal;
    const std::optional<EepromBytes> bytes = eepromBytesOf(configuration);
    if (!bytes)
        return FileError{FileAction::NotWritten, outputPath, "the settings do not fill the EEPROM"};

    const HexContents patched = patchedFirmware(firmware, *bytes);
    const std::string text = writeIntelHex(patched);
    return writeFileAtomically(outputPath, text, [&patched](std::string_view written) -> std::optional<std::string> {
        const HexReading back = readIntelHex(written);
        if (back.error)
            return "the written file does not read back: " + back.error->message();
        if (auto difference = firstDifference(back.contents.image, patched.image))
            return "the written file differs from the intended one: " + *difference;
        return std::nullopt;
    });
}

std::optional<FileError> patchFirmwareFile(const std::string& firmwarePath, const std::string& outputPath,
                                           const Configuration& configuration)
{
    // Refused before the firmware is read at all.
    if (auto refusal = phoneRefusal(outputPath, configuration))
        return refusal;
    HexFileReading firmware = readHexFile(firmwarePath);
    if (firmware.error)
        return firmware.error;
    return writePatchedFirmware(firmware.contents, outputPath, configuration);
}

} // namespace velmora
