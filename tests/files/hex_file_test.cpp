// Reading a HEX file from disk: the settings it holds, or why it holds none,
// named with the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/hex_file.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::writeFile;

TEST(SettingsFile, RefusesAFileTooLargeToBeFirmware)
{
    testing::TempFolder folder;
    const fs::path huge = folder / "huge.hex";
    writeFile(huge, "x");
    fs::resize_file(huge, kMaxHexFileBytes + 1);
    const SettingsFileReading reading = readSettingsFile(huge.string());
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->message(), "cannot read '" + huge.string() + "': the file is larger than 16 MiB");
}

TEST(SettingsFile, NamesTheFileAndTheOffset)
{
    testing::TempFolder folder;
    const fs::path firmware = folder / "firmware.hex";
    writeFile(firmware, testing::kFirmwareWithShortEepromArea);
    const SettingsFileReading reading = readSettingsFile(firmware.string());
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->message(),
              "no settings in '" + firmware.string() +
                  "': EEPROM offset 4: no byte at address 4208h (trigger delay of channel 5)");
}

} // namespace
} // namespace velmora
