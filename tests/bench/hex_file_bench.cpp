// Cost of reading settings back from a HEX text, and of patching a firmware
// of a PIC16F628A's size (2K program words) in memory: read, place the
// EEPROM area, write, read back and compare, as a patch does.
#include <benchmark/benchmark.h>

#include "hex/eeprom_area.h"
#include "hex/eeprom_output.h"
#include "hex/hex_reader.h"
#include "hex/hex_writer.h"
#include "tests/support/firmware_reference.h"

namespace {

// Builds the input of the patch benchmark by a fixed formula, so each run measures the same text.
std::string fullFirmwareText()
{
    velmora::HexContents firmware;
    firmware.extendedAddressing = true;
    // Each word takes two bytes, low byte first, and 0x3F keeps the high byte within a 14-bit
    // word. Address 0x26 gives 38 * 7 = 266, stored as 0x0A; address 0x25 gives 1.
    for (std::uint32_t address = 0; address < 0x1000; ++address) // 2K words
        firmware.image[address] = static_cast<std::uint8_t>(address % 2 == 0 ? address * 7 : (address >> 5) & 0x3F);
    // These two bytes lie well past the program words, which end at 0xFFF, so the image has a gap.
    firmware.image[0x400E] = 0x3F;
    firmware.image[0x400F] = 0x21;
    return velmora::writeIntelHex(firmware);
}

void BM_ReadSettingsFromSavedFile(benchmark::State& state)
{
    // Made once outside the loop, so only the reading is timed.
    const std::string text = velmora::update(velmora::Configuration{}).lines.fileBytes();
    for (auto _ : state) {
        const velmora::HexReading hex = velmora::readIntelHex(text);
        const velmora::ConfigurationReading settings = velmora::readConfiguration(hex.contents.image);
        // Keeps the compiler from dropping the reading as unused work.
        benchmark::DoNotOptimize(settings.configuration.phones.phones.data());
        if (hex.error || settings.error)
            state.SkipWithError("the saved file was refused");
    }
}
BENCHMARK(BM_ReadSettingsFromSavedFile);

void BM_PatchFirmwareInMemory(benchmark::State& state)
{
    const std::string text = fullFirmwareText();
    const velmora::EepromBytes bytes = velmora::eepromBytesOf(velmora::Configuration{}).value();
    for (auto _ : state) {
        const velmora::HexReading firmware = velmora::readIntelHex(text);
        const velmora::HexContents patched = velmora::testing::patchedFirmware(firmware.contents, bytes);
        const std::string written = velmora::writeIntelHex(patched);
        const velmora::HexReading back = velmora::readIntelHex(written);
        // Comparing with the patched image, not the original, shows whether writing and reading
        // back lost anything; its cost is timed too.
        if (firmware.error || back.error || velmora::testing::firstDifference(back.contents.image, patched.image))
            state.SkipWithError("the patch did not read back");
    }
    // Counts the input text once per round, although each round also writes and rereads the
    // patched one.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PatchFirmwareInMemory);

} // namespace
