#include "settings/firmware_variant.h"

#include <array>

namespace velmora {

namespace {

constexpr std::array<FirmwareVariantInfo, 4> kVariants{{
    {FirmwareVariant::Discrete8, "8", 8, 0, "8 дискретных каналов", "Velmora_8ch_pwr_v1"},
    {FirmwareVariant::Discrete6Thermometers1, "6+1", 6, 1, "6 дискретных каналов + 1 термометр",
     "Velmora_6ch_1ds_pwr_v1"},
    {FirmwareVariant::Discrete5Thermometers2, "5+2", 5, 2, "5 дискретных каналов + 2 термометра",
     "Velmora_5ch_2ds_pwr_v1"},
    {FirmwareVariant::Discrete4Thermometers3, "4+3", 4, 3, "4 дискретных канала + 3 термометра",
     "Velmora_4ch_3ds_pwr_v1"},
}};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` holds `word` at `at`, case aside.
bool holdsAt(std::string_view text, std::size_t at, std::string_view word)
{
    if (at + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[at + i]) != word[i])
            return false;
    return true;
}

// A digit standing alone (not part of a longer number) at `at`.
bool loneDigitAt(std::string_view text, std::size_t at)
{
    return at < text.size() && isDigit(text[at]) && (at == 0 || !isDigit(text[at - 1])) &&
           (at + 1 == text.size() || !isDigit(text[at + 1]));
}

// No letter at `at`: a word such as "8ch" ends there ("8chars" names nothing).
bool wordEndsAt(std::string_view text, std::size_t at)
{
    return at >= text.size() || !((lower(text[at]) >= 'a' && lower(text[at]) <= 'z'));
}

const FirmwareVariantInfo* variantWith(int discrete, int thermometers)
{
    for (const FirmwareVariantInfo& info : kVariants)
        if (info.discreteChannels == discrete && info.thermometers == thermometers)
            return &info;
    return nullptr;
}

} // namespace

std::string variantTitle(const FirmwareVariantInfo& info)
{
    return std::string(info.russian) + " (" + std::string(info.fileStem) + ")";
}

std::span<const FirmwareVariantInfo> firmwareVariants()
{
    return kVariants;
}

const FirmwareVariantInfo& variantInfo(FirmwareVariant variant)
{
    for (const FirmwareVariantInfo& info : kVariants)
        if (info.variant == variant)
            return info;
    return kVariants.front();
}

std::optional<FirmwareVariant> variantNamed(std::string_view name)
{
    for (const FirmwareVariantInfo& info : kVariants)
        if (info.name == name)
            return info.variant;
    return std::nullopt;
}

std::string_view fileNameInPath(std::string_view path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::optional<FirmwareVariant> variantOfFileName(std::string_view path)
{
    const std::string_view fileName = fileNameInPath(path);
    std::optional<FirmwareVariant> found;
    for (std::size_t at = 0; at < fileName.size(); ++at) {
        if (!loneDigitAt(fileName, at) || !holdsAt(fileName, at + 1, "ch") || !wordEndsAt(fileName, at + 3))
            continue;
        const int discrete = fileName[at] - '0';
        int thermometers = 0;
        const std::size_t after = at + 3;
        if (holdsAt(fileName, after, "_") && loneDigitAt(fileName, after + 1) && holdsAt(fileName, after + 2, "ds") &&
            wordEndsAt(fileName, after + 4))
            thermometers = fileName[after + 1] - '0';
        const FirmwareVariantInfo* info = variantWith(discrete, thermometers);
        if (!info)
            continue;
        if (found && *found != info->variant)
            return std::nullopt; // two different variants named: guess neither
        found = info->variant;
    }
    return found;
}

} // namespace velmora
