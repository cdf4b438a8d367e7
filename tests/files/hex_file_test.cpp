// Reading a HEX file from disk: the settings it holds, or why it holds none,
// named with the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "files/hex_file.h"
#include "hex/record_writer.h"
#include "tests/support/default_output.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tool/problem_words.h"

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
        EXPECT_EQ(tool::englishText(*reading.error), "cannot read '" + utf8Path(huge) + "': " + c.reason);
    }
}

TEST(SettingsFile, NamesTheFileAndTheOffset)
{
    testing::TempFolder folder;
    const fs::path firmware = folder / "firmware.hex";
    writeFile(firmware, testing::kFirmwareWithShortEepromArea);
    const SettingsFileReading reading = readSettingsFile(utf8Path(firmware));
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(tool::englishText(*reading.error),
              "no settings in '" + utf8Path(firmware) +
                  "': EEPROM offset 4: no byte at address 4208h (trigger delay of channel 5)");
}

// A name in other alphabets than the system's code page holds (Cyrillic and
// Greek together fit none) is opened as given.
// Records of up to 16 bytes of `image` from address 0, and the end record.
std::string recordsFromZero(const std::vector<std::uint8_t>& image)
{
    std::string text;
    for (std::size_t at = 0; at < image.size(); at += 16)
        appendRecord(text, RecordType::Data, static_cast<std::uint16_t>(at), image.data() + at,
                     static_cast<unsigned>(std::min<std::size_t>(16, image.size() - at)), "\r\n");
    return text + ":00000001FF\r\n";
}

// A programmer's EEPROM read-back at address 0 is read as one, in either
// form; anything more or less than exactly its bytes is not one.
TEST(SettingsFile, ReadsAnEepromReadBackAtAddressZeroAndNothingLikeIt)
{
    const Configuration settings = testing::patchSettings();
    const EepromBytes bytes = eepromBytesOf(settings).value();
    const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
    std::vector<std::uint8_t> oneMore = image;
    oneMore.push_back(0);
    const std::vector<std::uint8_t> oneLess(image.begin(), image.end() - 1);
    const std::string noData = "the file has no EEPROM data (nothing at byte addresses 4200h to 42F9h)";
    struct Case {
        const char* name;
        std::string text;
        EepromForm form;
        std::string reason; // empty: the settings are read
    };
    const Case cases[] = {
        {"a byte each", testing::eepromReadBack(bytes, false), EepromForm::ReadBackBytes, ""},
        {"with high bytes", testing::eepromReadBack(bytes, true), EepromForm::ReadBackWords, ""},
        {"after an address record", ":020000040000FA\r\n" + testing::eepromReadBack(bytes, false),
         EepromForm::ReadBackBytes, ""},
        {"in records of another length", recordsFromZero(image), EepromForm::ReadBackBytes, ""},
        {"a byte more", recordsFromZero(oneMore), EepromForm::FirmwareArea, noData},
        {"a byte less", recordsFromZero(oneLess), EepromForm::FirmwareArea, noData},
        {"a program word besides", ":020200000030CC\r\n" + testing::eepromReadBack(bytes, true),
         EepromForm::FirmwareArea, noData},
        {"high bytes other than 00h", testing::eepromReadBack(bytes, true, 0x3F), EepromForm::ReadBackWords,
         "read as an EEPROM read-back (128 bytes at 0000h to 00FFh, each followed by a high byte): EEPROM offset 0: "
         "the high byte at address 0001h is 3Fh, it must be 00h"},
    };
    testing::TempFolder folder;
    const fs::path file = folder / "eeprom.hex";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file, c.text);
        const SettingsFileReading reading = readSettingsFile(utf8Path(file));
        EXPECT_EQ(reading.form, c.form);
        if (c.reason.empty()) {
            ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
            EXPECT_EQ(reading.configuration, settings);
        } else {
            ASSERT_TRUE(reading.error);
            EXPECT_NE(tool::englishText(*reading.error).find(c.reason), std::string::npos)
                << tool::englishText(*reading.error);
        }
    }
}

TEST(SettingsFile, ReadsANameInAnyAlphabet)
{
    testing::TempFolder folder;
    const fs::path saved = folder / "Конфиг Ω.txt";
    writeFile(saved, testing::fileBytes(testing::kDefaultLines));
    const SettingsFileReading reading = readSettingsFile(utf8Path(saved));
    ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
    EXPECT_EQ(reading.configuration, Configuration{});
}

} // namespace
} // namespace velmora
