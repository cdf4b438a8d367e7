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

TEST(SettingsFile, ReadsAFileOfAnySizeInPiecesAndRefusesItsFirstFault)
{
    // Larger than the 16 MiB the whole file was once read into memory up to.
    testing::TempFolder folder;
    const fs::path huge = folder / "huge.hex";
    writeFile(huge, "x");
    fs::resize_file(huge, 17 * 1024 * 1024);
    const SettingsFileReading reading = readSettingsFile(huge.string());
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->message(),
              "cannot read '" + huge.string() +
                  "': line 1: the line has 17825792 characters; a HEX record has at most 521");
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
