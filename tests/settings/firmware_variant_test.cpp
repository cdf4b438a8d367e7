// The four firmware variants: their names for the tool, and the variant a
// maker's firmware file name names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/firmware_variant.h"

namespace velmora {
namespace {

using V = FirmwareVariant;

TEST(FirmwareVariant, NamedAsTheToolTakesThem)
{
    struct Case {
        const char* name;
        std::optional<V> expected;
    };
    const Case cases[] = {
        {"8", V::Discrete8},
        {"6+1", V::Discrete6Thermometers1},
        {"5+2", V::Discrete5Thermometers2},
        {"4+3", V::Discrete4Thermometers3},
        {"", std::nullopt},
        {"7+1", std::nullopt},
        {"5+2 ", std::nullopt},
        {"8+0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(variantNamed(c.name), c.expected) << '"' << c.name << '"';
    EXPECT_EQ(variantInfo(V::Discrete5Thermometers2).discreteChannels, 5);
    EXPECT_EQ(variantInfo(V::Discrete4Thermometers3).russian, "4 дискретных канала + 3 термометра");
}

TEST(FirmwareVariant, ReadFromTheFirmwareFileName)
{
    struct Case {
        const char* fileName;
        std::optional<V> expected;
    };
    const Case cases[] = {
        {"Velmora_8ch_pwr_v1.hex", V::Discrete8},
        {"Velmora_6ch_1ds_pwr_v1.hex", V::Discrete6Thermometers1},
        {"Velmora_5ch_2ds_pwr_v1", V::Discrete5Thermometers2},
        {"VELMORA_4CH_3DS_PWR_V1.HEX", V::Discrete4Thermometers3},
        {"Velmora_5ch_2ds_pwr_v1_Дача.hex", V::Discrete5Thermometers2},
        {"5ch_2ds.hex", V::Discrete5Thermometers2},
        {"Velmora_5ch_pwr_v1.hex", std::nullopt},     // five discrete channels alone: no such firmware
        {"Velmora_6ch_2ds_pwr_v1.hex", std::nullopt}, // no such combination
        {"Velmora_18ch_pwr_v1.hex", std::nullopt},    // a longer number is not a variant
        {"Velmora_8ch_to_5ch_2ds.hex", std::nullopt}, // two variants named: neither guessed
        {"firmware.hex", std::nullopt},
        {"8chars.hex", std::nullopt},
        {"Velmora_8ch-v2.hex", V::Discrete8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(variantOfFileName(c.fileName), c.expected) << c.fileName;
}

// The window hands its full path, the tool the path as typed: only the
// file's own name counts, whatever the folders are called.
TEST(FirmwareVariant, ReadFromTheNameAtTheEndOfAPath)
{
    struct Case {
        const char* path;
        const char* fileName;
        std::optional<V> expected;
    };
    const Case cases[] = {
        {"/home/user/Velmora_8ch_pwr_v1/Velmora_5ch_2ds_pwr_v1.hex", "Velmora_5ch_2ds_pwr_v1.hex",
         V::Discrete5Thermometers2},
        {"C:\\Firmware\\4ch_3ds\\Velmora_6ch_1ds_pwr_v1.hex", "Velmora_6ch_1ds_pwr_v1.hex", V::Discrete6Thermometers1},
        {"D:/fw\\mixed/Velmora_8ch_pwr_v1.hex", "Velmora_8ch_pwr_v1.hex", V::Discrete8},
        {"../Velmora_5ch_2ds/firmware.hex", "firmware.hex", std::nullopt}, // a folder's name names nothing
        {"Velmora_4ch_3ds_pwr_v1.hex", "Velmora_4ch_3ds_pwr_v1.hex", V::Discrete4Thermometers3},
        {"folder/", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameInPath(c.path), c.fileName) << c.path;
        EXPECT_EQ(variantOfFileName(c.path), c.expected) << c.path;
    }
}

} // namespace
} // namespace velmora
