#pragma once

// The four variants of the alarm's firmware: eight discrete channels, or
// fewer and one to three thermometers in place of the last ones. The EEPROM
// layout is the same for all four; a variant only says which channels are
// in use, for the settings sheet.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

enum class FirmwareVariant { Discrete8, Discrete6Thermometers1, Discrete5Thermometers2, Discrete4Thermometers3 };

struct FirmwareVariantInfo {
    FirmwareVariant variant;
    std::string_view name;     // "8", "6+1", "5+2", "4+3": as the tool takes it
    int discreteChannels;      // channels 1 to this one are in use
    int thermometers;          // as the firmware's file name counts them ("2ds")
    std::string_view russian;  // "5 дискретных каналов + 2 термометра"
    std::string_view fileStem; // the maker's file name: "Velmora_5ch_2ds_pwr_v1"
};

// "5 дискретных каналов + 2 термометра (Velmora_5ch_2ds_pwr_v1)", as the
// sheet prints it and the window offers it.
std::string variantTitle(const FirmwareVariantInfo& info);

// The four, in the order above.
std::span<const FirmwareVariantInfo> firmwareVariants();

const FirmwareVariantInfo& variantInfo(FirmwareVariant variant);

// "8", "6+1", "5+2" or "4+3"; none for anything else.
std::optional<FirmwareVariant> variantNamed(std::string_view name);

// The file's name in `path`: what follows its last '/' or '\\' (either
// separates folders on Windows, and the window and the tool read a variant
// from the same part); the whole of `path` when it has neither.
std::string_view fileNameInPath(std::string_view path);

// The variant a firmware file's name names, as the maker names them
// ("Velmora_5ch_2ds_pwr_v1.hex", "velmora_8ch_pwr_v1_Дача.hex"): "<n>ch",
// with "_<m>ds" after it for the thermometers, case aside. `path` is a file
// name or a path, whose folders are not read. None when the name names no
// variant, or more than one.
std::optional<FirmwareVariant> variantOfFileName(std::string_view path);

} // namespace velmora
