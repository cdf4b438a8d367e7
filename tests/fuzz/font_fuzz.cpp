// libFuzzer target for the sheet's fonts: the system's DejaVu Sans with a
// few fields changed, given to the sheet as its regular font. A font in the
// fonts folder can be damaged by anyone, and the PDF library trusts what it
// reads; so every changed font must be either used or refused, never crash
// the program. The run stops with a trap where a promise is broken:
//
// - A used font gives a PDF.
// - A refused font is named, on one line, with the reason: by the check
//   (the font's path and "is not a usable TrueType font: ..."), or with the
//   library's own error where the library refused it.
//
// The input is a list of edits of 8 bytes each: the table (see kTables; 0 is
// the file itself), what to change, where in the table (big-endian) and the
// value (big-endian). What to change: 0 the table's length in the directory
// (the file's: cut it there, times 16), 1 to 3 a number of 1, 2 or 4 bytes
// at that place, 4 the table's offset in the directory. At the end of the
// run the number of fonts used and refused is printed.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "sheet/settings_sheet.h"
#include "sheet/sheet_fonts.h"
#include "sheet/sheet_pdf.h"

namespace {

using namespace velmora;

const char* const kTables[] = {"", "head", "hhea", "maxp", "hmtx", "cmap", "loca", "glyf", "name", "OS/2", "post"};

std::uint32_t number(const std::uint8_t* at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

void setNumber(std::string& font, std::size_t at, int bytes, std::uint32_t value)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        if (at + static_cast<std::size_t>(i) < font.size())
            font[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
}

std::uint32_t fontNumber(const std::string& font, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | (at + static_cast<std::size_t>(i) < font.size()
                                    ? static_cast<unsigned char>(font[at + static_cast<std::size_t>(i)])
                                    : 0u);
    return value;
}

// The directory entry of `tag`, or 0.
std::size_t entryOf(const std::string& font, const std::string& tag)
{
    const std::size_t tables = fontNumber(font, 4, 2);
    for (std::size_t entry = 12; entry < 12 + 16 * tables && entry + 16 <= font.size(); entry += 16)
        if (font.compare(entry, 4, tag) == 0)
            return entry;
    return 0;
}

void applyEdit(std::string& font, const std::uint8_t* edit)
{
    const std::string tag = kTables[edit[0] % std::size(kTables)];
    const int what = edit[1] % 5;
    const std::uint32_t place = number(edit + 2, 2);
    const std::uint32_t value = number(edit + 4, 4);
    if (tag.empty()) {
        if (what == 0)
            font.resize(std::min<std::size_t>(font.size(), std::size_t{place} * 16));
        else if (what <= 3)
            setNumber(font, place, what == 3 ? 4 : what, value);
        return;
    }
    const std::size_t entry = entryOf(font, tag);
    if (entry == 0)
        return;
    if (what == 0 || what == 4) {
        setNumber(font, entry + (what == 0 ? 12 : 8), 4, what == 0 ? place : value);
        return;
    }
    const std::size_t offset = fontNumber(font, entry + 8, 4);
    const std::size_t length = fontNumber(font, entry + 12, 4);
    if (length > 0)
        setNumber(font, offset + place % length, what == 3 ? 4 : what, value);
}

// The damaged font is written here for the library, which opens fonts by name.
const std::string kFontPath = "/tmp/velmora-font-fuzz-" + std::to_string(::getpid()) + ".ttf";

struct Counts {
    unsigned long used = 0;
    unsigned long refusedByCheck = 0;
    unsigned long refusedByLibrary = 0;
    ~Counts()
    {
        std::remove(kFontPath.c_str());
        std::fprintf(stderr,
                     "font runs: %lu fonts: %lu used, %lu refused by the check, %lu refused by the PDF library\n",
                     used + refusedByCheck + refusedByLibrary, used, refusedByCheck, refusedByLibrary);
    }
};

Counts counts;

bool oneLine(const std::string& text)
{
    return !text.empty() && text.find('\n') == std::string::npos && text.find('\r') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const SheetFonts system = sheetFonts();
    static const std::string original = [] {
        std::ifstream in(system.regular, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    const std::string& path = kFontPath;
    static const SettingsSheet sheet =
        *makeSettingsSheet(Configuration{}, "Склад №2", {5, 3, 2027}, FirmwareVariant::Discrete8);
    if (original.empty())
        __builtin_trap(); // the system's font is missing: nothing would be tried

    std::string font = original;
    for (std::size_t at = 0; at + 8 <= size && at < 8 * 8; at += 8)
        applyEdit(font, data + at);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(font.data(), static_cast<std::streamsize>(font.size()));
    }

    const SheetPdf pdf = sheetPdf(sheet, {path, system.bold});
    if (!pdf.error) {
        if (pdf.bytes.rfind("%PDF-", 0) != 0)
            __builtin_trap();
        ++counts.used;
        return 0;
    }
    const std::string message = pdf.error->message();
    // Letters made wide enough by an edit leave no type small enough for the
    // page: refused as a sheet that does not fit, in one line, never cut off.
    if (pdf.error->kind == SheetPdfError::Kind::DoesNotFit) {
        if (!oneLine(message))
            __builtin_trap();
        ++counts.refusedByCheck;
        return 0;
    }
    if (!oneLine(message) || pdf.error->kind != SheetPdfError::Kind::FontUnreadable || pdf.error->path != path ||
        pdf.error->systemError != 0)
        __builtin_trap();
    if (message.rfind("the font '" + path + "' is not a usable TrueType font: ", 0) != 0)
        __builtin_trap();
    // The library's own refusals say so first (sheet_pdf.cpp, refusedFont).
    if (pdf.error->code == 0 && pdf.error->reason.rfind("the PDF library", 0) != 0)
        ++counts.refusedByCheck;
    else
        ++counts.refusedByLibrary;
    return 0;
}
