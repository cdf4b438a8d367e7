#include "files/hex_file.h"

#include "files/eeprom_area.h"
#include "files/hex_reader.h"
#include "files/whole_file.h"

namespace velmora {

HexFileReading readHexFile(const std::string& path)
{
    HexFileReading reading;
    FileReading file = readWholeFile(path, kMaxHexFileBytes);
    if (file.error) {
        reading.error = std::move(file.error);
        return reading;
    }
    HexReading hex = readIntelHex(file.bytes);
    if (hex.error)
        reading.error = FileError{FileAction::Read, path, hex.error->message()};
    else
        reading.contents = std::move(hex.contents);
    return reading;
}

SettingsFileReading readSettingsFile(const std::string& path)
{
    SettingsFileReading reading;
    HexFileReading hex = readHexFile(path);
    if (hex.error) {
        reading.error = std::move(hex.error);
        return reading;
    }
    ConfigurationReading settings = readConfiguration(hex.contents.image);
    if (settings.error)
        reading.error = FileError{FileAction::NoSettings, path, settings.error->message()};
    else
        reading.configuration = settings.configuration;
    return reading;
}

} // namespace velmora
