#pragma once

// One whole update, from the settings to the eighteen HEX lines: what the
// window's units do along their chain, in one call, for the tool and the tests.

#include <string>
#include <string_view>

#include "hex/hex_line_list.h"
#include "settings/configuration.h"

namespace velmora {

// The generator's fixed inputs: records 0..15, and the first line of the
// output, "Замените эти строки в файле прошивки Velmora" in Windows-1251.
constexpr int kLastRecord = 15;
constexpr std::string_view kHeaderLine =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Velmora";
constexpr int kFullHexLineCount = 1 + kLastRecord + 1 + 1;

// Every product of one update, from the channel block to the HEX lines.
// Kept between updates so that repeated updates reuse their buffers.
struct EepromOutput {
    std::string block;
    std::string image;
    std::string imageDigits;
    HexLineList lines;
};

void update(const Configuration& configuration, EepromOutput& output);
EepromOutput update(const Configuration& configuration);

} // namespace velmora
