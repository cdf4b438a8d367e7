#include "files/hex_file.h"

#include "files/input_file.h"
#include "hex/eeprom_area.h"

namespace velmora {

namespace {

// Reads the file at `path`, handing each record to `take`; the first problem, if any.
std::optional<FileError> readRecords(const std::string& path, const std::function<void(const HexReader&)>& take)
{
    InputFile file(path);
    if (file.error())
        return file.error();
    const HexLinesReading reading =
        readHexLines([&file] { return fileLines(file); },
                     [&take](const HexLine&, const HexReader& reader, HexReader::Step step) {
                         // Address records come through here as well as data, so a callback has to
                         // test the type itself.
                         if (step == HexReader::Step::Record)
                             take(reader);
                         return true;
                     });
    // Tested before the HEX error: when a read fails, the system's reason is the one to report.
    if (reading.readError != 0)
        return systemFileError(FileAction::Read, path, reading.readError);
    if (reading.error)
        return hexFileError(FileAction::Read, path, *reading.error);
    return std::nullopt;
}

} // namespace

HexLineSplitter fileLines(InputFile& file)
{
    file.rewind();
    // The splitter keeps a reference to `file`, which must therefore outlive it.
    return HexLineSplitter([&file](char* buffer, std::size_t size) { return file.read(buffer, size); });
}

FileError hexFileError(FileAction action, const std::string& path, const HexError& error)
{
    return FileError{action, path, error.problem, 0, {}, error.line, error.details};
}

HexFileReading readHexFile(const std::string& path)
{
    HexFileReading reading;
    HexContents contents;
    reading.error = readRecords(path, [&contents](const HexReader& reader) {
        const HexRecord& record = reader.record();
        // The type is tested in the loop condition, not by an early return, because records
        // without data still have to update the two fields below.
        for (unsigned i = 0; i < record.count && record.type == 0; ++i)
            contents.image.emplace(record.address + i, record.data[i]);
        contents.lineEnd = std::string(reader.lineEnd());
        contents.extendedAddressing = reader.extendedAddressing();
    });
    // Handed over on success alone; after an error the caller sees default contents, not half a
    // file.
    if (!reading.error)
        reading.contents = std::move(contents);
    return reading;
}

SettingsFileReading readSettingsFile(const std::string& path)
{
    SettingsFileReading reading;
    MemoryImage area;     // the EEPROM area alone: the settings are all that is wanted
    MemoryImage readBack; // or the bytes at 0000h to 00FFh, should the file be a read-back
    ReadBackShape shape;
    reading.error = readRecords(path, [&](const HexReader& reader) {
        const HexRecord& record = reader.record();
        if (record.type != 0)
            return;
        shape.add(record.address, record.count);
        for (unsigned i = 0; i < record.count; ++i) {
            const std::uint32_t address = record.address + i;
            if (address >= kEepromAreaAddress && address < kEepromAreaEnd)
                area.emplace(address, record.data[i]);
            else if (address < 2 * kEepromAreaBytes)
                readBack.emplace(address, record.data[i]);
        }
    });
    if (reading.error)
        return reading;
    if (const std::optional<EepromForm> form = shape.form())
        reading.form = *form;
    ConfigurationReading settings =
        readConfiguration(reading.form == EepromForm::FirmwareArea ? area : readBack, reading.form);
    if (settings.error) {
        const EepromError& error = *settings.error;
        reading.error = FileError{FileAction::NoSettings, path, error.problem, 0, {}, 0, error.details};
        reading.error->readAs = reading.form;
    } else {
        reading.configuration = settings.configuration;
    }
    return reading;
}

} // namespace velmora
