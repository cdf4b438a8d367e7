// The name offered for a patched copy of a delivered firmware file: the
// delivered file's own name, the site or the date, nothing a command line
// would need quoted.
#include <gtest/gtest.h>

#include <string>

#include "settings/firmware_copy_name.h"

namespace velmora {
namespace {

TEST(FirmwareCopyName, StartsFromTheDeliveredNameAndKeepsToPlainCharacters)
{
    struct Case {
        const char* stem; // the chosen file's name without ".hex"
        const char* site;
        const char* expected;
    };
    const Case cases[] = {
        {"Velmora_8ch_pwr_v1", "Дача", "Velmora_8ch_pwr_v1_Дача.hex"},
        {"Velmora_8ch_pwr_v1", "", "Velmora_8ch_pwr_v1_2027-01-02.hex"},
        // A copy made before: the maker's name alone, whatever mark it got.
        {"Velmora_8ch_pwr_v1_Дача_Петров", "Дача Петрова, СНТ «Берёзка», уч. 12",
         "Velmora_8ch_pwr_v1_Дача_Петрова_СНТ_Берёзка_уч._12.hex"},
        {"Velmora_8ch_pwr_v1_2026-12-31", "", "Velmora_8ch_pwr_v1_2027-01-02.hex"},
        {"velmora_5ch_2ds_pwr_v1_Склад", "Гараж", "velmora_5ch_2ds_pwr_v1_Гараж.hex"},
        {"Velmora_4ch_3ds_pwr_v1", "Ёлки", "Velmora_4ch_3ds_pwr_v1_Ёлки.hex"},
        // A maker's name followed by more than a mark is not the maker's.
        {"Velmora_8ch_pwr_v12", "Дача", "Velmora_8ch_pwr_v12_Дача.hex"},
        // Any other name loses a date mark and the same site's mark, once or twice.
        {"fw_Дача", "Дача", "fw_Дача.hex"},
        {"fw_Дача_2026-12-31", "Дача", "fw_Дача.hex"},
        {"fw_2026-12-31", "Склад", "fw_Склад.hex"},
        {"fw_Склад", "Дача", "fw_Склад_Дача.hex"},
        {"Дача", "Дача", "Дача_Дача.hex"}, // a name that is all mark is kept
        // Shell and programmer trouble: spaces, quotes, $, ;, &, brackets, '/'.
        {"my firmware (new)", "a$b;c&d", "my_firmware_new_a_b_c_d.hex"},
        {"fw", "O'Brien \"Дом\" `x` 50%", "fw_O_Brien_Дом_x_50.hex"},
        {"fw", "Дача/2\\3:4*5?6|7<8>9", "fw_Дача_2_3_4_5_6_7_8_9.hex"},
        // A leading '-' reads as an option; a trailing '.' Windows drops.
        {"-fw", "уч.", "fw_уч.hex"},
        {".fw", "  Дача  ", "fw_Дача.hex"},
        // Letters of other scripts, signs, control characters, bytes that are not UTF-8.
        {"fw", "Café №5 ☎", "fw_Caf_5.hex"},
        {"fw",
         "a\tb\nc\x7f"
         "d",
         "fw_a_b_c_d.hex"},
        {"fw\xff\xfe", "\xd0", "fw_2027-01-02.hex"},
        // A site without a character that stays gets the date.
        {"fw", "«»", "fw_2027-01-02.hex"},
        {"", "Дача", "Дача.hex"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firmwareCopyName(c.stem, c.site, "2027-01-02"), c.expected) << c.stem << " / " << c.site;
}

TEST(FirmwareCopyName, ASiteMarkIsCutToSixtyCharacters)
{
    std::string site;
    for (int i = 0; i < 70; ++i)
        site += "ж";
    std::string expected = "fw_";
    for (int i = 0; i < 60; ++i)
        expected += "ж";
    EXPECT_EQ(firmwareCopyName("fw", site, "2027-01-02"), expected + ".hex");
    // Cut where a space was: no '_' left at the end.
    EXPECT_EQ(firmwareCopyName("fw", std::string(59, 'a') + " bcd", "2027-01-02"),
              "fw_" + std::string(59, 'a') + ".hex");
}

} // namespace
} // namespace velmora
