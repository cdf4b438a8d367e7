// Cost of one whole update: channel block, image text, image digits and the
// eighteen HEX lines, with the output buffers kept from the previous update
// the way the window keeps them.
#include <benchmark/benchmark.h>

#include "hex/eeprom_output.h"

namespace {

void BM_UpdateDefault(benchmark::State& state)
{
    const velmora::Configuration config;
    velmora::EepromOutput output;
    velmora::update(config, output);
    for (auto _ : state) {
        velmora::update(config, output);
        benchmark::DoNotOptimize(output.lines.lines().data());
        benchmark::ClobberMemory();
    }
    if (output.lines.size() != velmora::kFullHexLineCount)
        state.SkipWithError("update did not produce the full line list");
}
BENCHMARK(BM_UpdateDefault);

// One digit of phone 3 flips between 0 and 1 on every update, as when the
// user types over it, so every update yields different records 4 and 5.
void BM_UpdateEditedDigit(benchmark::State& state)
{
    velmora::Configuration config;
    velmora::EepromOutput output;
    velmora::update(config, output);
    char& digit = config.phones.phones[2][5];
    for (auto _ : state) {
        digit = digit == '0' ? '1' : '0';
        velmora::update(config, output);
        benchmark::DoNotOptimize(output.lines.lines().data());
        benchmark::ClobberMemory();
    }
    if (output.lines.size() != velmora::kFullHexLineCount)
        state.SkipWithError("update did not produce the full line list");
}
BENCHMARK(BM_UpdateEditedDigit);

} // namespace
