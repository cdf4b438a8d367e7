#include "files/firmware_patch.h"

#include <cstdio>

#include "files/atomic_file.h"
#include "files/hex_file.h"
#include "files/input_file.h"
#include "hex/firmware_rewriter.h"
#include "settings/phone_check.h"

namespace velmora {

namespace {

// A written copy's lines from its start.
HexLineSplitter streamLines(std::FILE* written)
{
    // Each call starts again from the beginning, so the checker can ask for the lines more than
    // once. The splitters share one stream position, so one must be done before the next is made.
    std::rewind(written);
    return HexLineSplitter([written](char* buffer, std::size_t size) -> long {
        // A count of 0 means either the end or an error, and only `ferror` tells them apart: 0
        // ends the lines, -1 reports a failed read. Bytes that arrive before an error are still
        // passed on.
        const std::size_t got = std::fread(buffer, 1, size, written);
        return got == 0 && std::ferror(written) ? -1 : static_cast<long>(got);
    });
}

// Settings with a phone that is not 11 digits have no EEPROM bytes.
std::optional<FileError> phoneRefusal(const std::string& outputPath, const Configuration& configuration)
{
    const std::vector<PhoneProblem> problems = checkPhones(configuration.phones);
    if (problems.empty())
        return std::nullopt;
    FileError refused{FileAction::NotWritten, outputPath, Problem::PhoneNotWritable};
    refused.details.phones = problems;
    return refused;
}

// Why a firmware read to its end gives no copy: it could not be read, it is
// not a valid HEX text, it holds no program. `outputPath` is the copy's.
std::optional<FileError> firmwareRefusal(const FirmwareRewrite& rewrite, const std::string& firmwarePath,
                                         const std::string& outputPath)
{
    const HexLinesReading& reading = rewrite.reading;
    if (reading.readError != 0)
        return systemFileError(FileAction::Read, firmwarePath, reading.readError);
    if (reading.error)
        return hexFileError(FileAction::Read, firmwarePath, *reading.error);
    if (!rewrite.programMemory) {
        FileError refused{FileAction::NotWritten, outputPath, Problem::NoProgramMemory};
        refused.otherPath = firmwarePath;
        return refused;
    }
    // A read-back sets bytes at 0000h: patched and flashed, it would wipe the program.
    if (rewrite.readBack) {
        const bool words = hasHighBytes(*rewrite.readBack);
        FileError refused{FileAction::NotWritten, outputPath, Problem::EepromReadBack};
        refused.details.count = words ? 2 * kEepromAreaBytes : kEepromAreaBytes;
        refused.otherPath = firmwarePath;
        refused.readAs = *rewrite.readBack;
        return refused;
    }
    return std::nullopt;
}

} // namespace

std::optional<FileError> checkFirmwareFile(const std::string& firmwarePath)
{
    InputFile firmware(firmwarePath);
    if (firmware.error())
        return firmware.error();
    // Rewritten with any settings into nothing: the reading is what counts.
    const FirmwareRewrite rewrite =
        rewriteFirmware([&firmware] { return fileLines(firmware); }, *eepromBytesOf(Configuration{}),
                        [](std::string_view) { return true; });
    return firmwareRefusal(rewrite, firmwarePath, firmwarePath);
}

FirmwarePatchResult patchFirmwareFile(const std::string& firmwarePath, const std::string& outputPath,
                                      const Configuration& configuration)
{
    // An empty change function means the pieces go to the disk as the rewriter made them.
    return patchFirmwareFile(firmwarePath, outputPath, configuration, {});
}

FirmwarePatchResult patchFirmwareFile(const std::string& firmwarePath, const std::string& outputPath,
                                      const Configuration& configuration, const CopyPieceChange& changeOnTheWay)
{
    FirmwarePatchResult result;
    // Refused before the firmware is read at all.
    if ((result.error = phoneRefusal(outputPath, configuration)))
        return result;
    const std::optional<EepromBytes> bytes = eepromBytesOf(configuration);
    if (!bytes) {
        result.error = FileError{FileAction::NotWritten, outputPath, Problem::SettingsDoNotFill};
        return result;
    }

    OutsideBytes outside;
    bool configurationWord = true;
    auto produce = [&](const ContentSink& toDisk) -> std::optional<FileError> {
        InputFile firmware(firmwarePath);
        if (firmware.error())
            return firmware.error();
        ContentSink write = toDisk;
        if (changeOnTheWay)
            write = [&toDisk, &changeOnTheWay](std::string_view piece) {
                std::string changed(piece);
                changeOnTheWay(changed);
                return toDisk(changed);
            };
        const FirmwareRewrite rewrite = rewriteFirmware([&firmware] { return fileLines(firmware); }, *bytes, write);
        if (!rewrite.written)
            return std::nullopt; // the writer knows why the write failed
        if (auto refused = firmwareRefusal(rewrite, firmwarePath, outputPath))
            return refused;
        outside = rewrite.outside;
        configurationWord = rewrite.configurationWord;
        return std::nullopt;
    };
    auto check = [&](std::FILE* written) -> std::optional<FileError> {
        const std::optional<WrittenCopyProblem> problem =
            checkWrittenCopy([written] { return streamLines(written); }, outside, *bytes);
        if (!problem)
            return std::nullopt;
        return FileError{FileAction::Verify, outputPath, problem->problem, 0, {}, problem->line, problem->details};
    };

    result.error = writeFileAtomically(outputPath, produce, check);
    if (!result.error && !configurationWord)
        result.warnings.push_back(FileWarning{firmwarePath, Problem::NoConfigurationWord});
    return result;
}

} // namespace velmora
