// Reading a HEX file from disk: the settings it holds, or why it holds none,
// named with the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/hex_file.h"
#include "tests/support/default_output.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::utf8Path;
using testing::writeFile;

TEST(SettingsFile, ReadsAFileOfAnySizeInPiecesAndRefusesItsFirstFault)
{
    // Larger than the 16 MiB the whole file was once read into memory up to;
    // refused at the first piece that shows the fault.
    struct Case {
        std::string start;
        std::string reason;
    };
    const Case cases[] = {
        {"x", "line 1: byte 00h at column 2: binary data, not a HEX text file"},
        {":", "line 1: the line is longer than any HEX record (at most 521 characters)"},
    };
    testing::TempFolder folder;
    const fs::path huge = folder / "huge.hex";
    for (const Case& c : cases) {
        writeFile(huge, c.start);
        fs::resize_file(huge, 17 * 1024 * 1024);
        const SettingsFileReading reading = readSettingsFile(utf8Path(huge));
        ASSERT_TRUE(reading.error);
        EXPECT_EQ(reading.error->message(), "cannot read '" + utf8Path(huge) + "': " + c.reason);
    }
}

TEST(SettingsFile, NamesTheFileAndTheOffset)
{
    testing::TempFolder folder;
    const fs::path firmware = folder / "firmware.hex";
    writeFile(firmware, testing::kFirmwareWithShortEepromArea);
    const SettingsFileReading reading = readSettingsFile(utf8Path(firmware));
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->message(),
              "no settings in '" + utf8Path(firmware) +
                  "': EEPROM offset 4: no byte at address 4208h (trigger delay of channel 5)");
}

// A name in other alphabets than the system's code page holds (Cyrillic and
// Greek together fit none) is opened as given.
TEST(SettingsFile, ReadsANameInAnyAlphabet)
{
    testing::TempFolder folder;
    const fs::path saved = folder / "Конфиг Ω.txt";
    writeFile(saved, testing::fileBytes(testing::kDefaultLines));
    const SettingsFileReading reading = readSettingsFile(utf8Path(saved));
    ASSERT_FALSE(reading.error) << reading.error->message();
    EXPECT_EQ(reading.configuration, Configuration{});
}

} // namespace
} // namespace velmora
