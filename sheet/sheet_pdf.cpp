#include "sheet/sheet_pdf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_font.h>
#include <hpdf_fontdef.h>

#include "files/file_error.h"
#include "settings/site_line.h"
#include "settings/utf8.h"
#include "sheet/page_writer.h"
#include "sheet/truetype_check.h"
#include "sheet/unicode_cmap.h"

namespace velmora {

namespace {

// The smallest scale of the type and spacing tried when the sheet would not
// fit the page at full size (many warnings, long texts of the site's).
constexpr float kSmallestScale = 0.5f;
constexpr float kScaleStep = 0.01f;

struct PdfErrors {
    HPDF_STATUS first = HPDF_OK;
};

void recordError(HPDF_STATUS error, HPDF_STATUS, void* data)
{
    auto* errors = static_cast<PdfErrors*>(data);
    if (errors->first == HPDF_OK)
        errors->first = error;
}

struct DocumentDeleter {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using Document = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentDeleter>;

// A font file that cannot be read, with the system's reason, or that is no
// TrueType font. The PDF library would only say that it failed.
std::optional<SheetPdfError> unusableFont(const std::string& path)
{
    std::FILE* file = std::fopen(libraryPath(path).c_str(), "rb");
    if (!file) {
        const int error = errno;
        return SheetPdfError{SheetPdfError::Kind::FontUnreadable, path, std::strerror(error), 0, error};
    }
    std::string bytes;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed)
        return SheetPdfError{SheetPdfError::Kind::FontUnreadable, path, std::strerror(error), 0, error};
    if (std::optional<std::string> problem = trueTypeProblem(bytes))
        return SheetPdfError{SheetPdfError::Kind::FontUnreadable, path, std::move(*problem), 0, 0};
    return std::nullopt;
}

// "1015": the library's error number as its documentation lists it.
std::string libraryCodeText(unsigned code)
{
    char number[12];
    std::snprintf(number, sizeof number, "%04X", code);
    return number;
}

// A font the PDF library refused after the check passed it, named with the
// library's error, or with none where the library gave none.
SheetPdfError refusedFont(const std::string& path, HPDF_STATUS error)
{
    const auto code = static_cast<unsigned>(error);
    return SheetPdfError{SheetPdfError::Kind::FontUnreadable, path,
                         code == 0 ? "the PDF library could not load it and gave no reason"
                                   : "the PDF library could not load it (libharu error " + libraryCodeText(code) + "h)",
                         code, 0};
}

// The font loaded into `doc` in UTF-8, or null.
HPDF_Font loadedFont(HPDF_Doc doc, const std::string& path)
{
    const char* name = HPDF_LoadTTFontFromFile(doc, libraryPath(path).c_str(), HPDF_TRUE);
    return name ? HPDF_GetFont(doc, name, "UTF-8") : nullptr;
}

// Writes a valid ToUnicode CMap into the stream the library made for
// `font`'s, over its own (see unicode_cmap.h); the object stays where the
// font points to it. False where the font has none or it cannot be written.
bool mendToUnicode(HPDF_Font font)
{
    HPDF_Dict toUnicode = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(font, "ToUnicode", HPDF_OCLASS_DICT));
    if (!toUnicode || !toUnicode->stream)
        return false;
    HPDF_MemStream_FreeData(toUnicode->stream);
    return HPDF_Stream_WriteStr(toUnicode->stream, identityToUnicodeCMap().c_str()) == HPDF_OK;
}

// The first character of `text` the font has no letter for, but those in
// `skip`; the font's table covers only the Basic Multilingual Plane.
std::optional<char32_t> missingLetter(HPDF_Font loaded, std::string_view text, std::u32string_view skip = {})
{
    HPDF_FontDef font = static_cast<HPDF_FontAttr>(loaded->attr)->fontdef;
    for (char32_t code : decodeUtf8(text).value_or(std::vector<char32_t>{}))
        if (skip.find(code) == std::u32string_view::npos &&
            (code > 0xFFFF || HPDF_TTFontDef_GetGlyphid(font, static_cast<HPDF_UINT16>(code)) == 0))
            return code;
    return std::nullopt;
}

// One of the texts the user gave, and which it is.
struct UserText {
    SiteText text;
    int index; // a label's channel or number, 0 for the first
    const std::string* value;
};

std::vector<UserText> userTexts(const SiteTexts& texts)
{
    std::vector<UserText> all{{SiteText::Name, 0, &texts.name},
                              {SiteText::Address, 0, &texts.address},
                              {SiteText::Customer, 0, &texts.customer},
                              {SiteText::Contact, 0, &texts.contact},
                              {SiteText::Notes, 0, &texts.notes}};
    for (int index = 0; index < kChannelCount; ++index)
        all.push_back({SiteText::ChannelName, index, &texts.channelNames[index]});
    for (int index = 0; index < kPhoneCount; ++index)
        all.push_back({SiteText::PhoneOwner, index, &texts.phoneOwners[index]});
    return all;
}

// Every character of the user's texts, which the page sets in its regular font.
std::u32string userCharacters(const SettingsSheet& sheet)
{
    std::u32string characters;
    for (const UserText& text : userTexts(sheet.texts))
        for (char32_t code : decodeUtf8(*text.value).value_or(std::vector<char32_t>{}))
            characters += code;
    for (char32_t code : decodeUtf8(sheet.site).value_or(std::vector<char32_t>{}))
        characters += code;
    return characters;
}

// Every text the sheet prints; the user's own among them.
std::string sheetText(const SettingsSheet& sheet)
{
    std::string text = sheet.title + sheet.siteLabel + sheet.notesLabel + sheet.dateLabel + sheet.date +
                       sheet.variantLabel + sheet.variant + sheet.channelsHeading + sheet.timingsHeading +
                       sheet.phonesHeading + sheet.warningsHeading + sheet.fingerprintLine;
    for (const SheetField& field : sheet.siteFields)
        text += field.label;
    for (const SheetTable* table : {&sheet.channels, &sheet.timings, &sheet.phones}) {
        for (const std::string& cell : table->header)
            text += cell;
        for (const std::vector<std::string>& row : table->rows)
            for (const std::string& cell : row)
                text += cell;
    }
    for (const std::vector<std::string>* lines : {&sheet.warnings, &sheet.signatures})
        for (const std::string& line : *lines)
            text += line;
    return text + " ";
}

// The first of the user's texts with a character the regular font has no letter for.
std::optional<SheetPdfError> userLetterMissing(HPDF_Font regular, const std::string& path, const SettingsSheet& sheet)
{
    std::vector<UserText> texts = userTexts(sheet.texts);
    texts.front().value = &sheet.site; // the site line as the sheet prints it
    for (const UserText& text : texts) // the notes' line feeds only break their lines
        if (const std::optional<char32_t> missing = missingLetter(regular, *text.value, U"\n")) {
            SheetPdfError error{SheetPdfError::Kind::MissingLetter, path, encodeUtf8(*missing), *missing, 0};
            error.text = text.text;
            error.textIndex = text.index;
            return error;
        }
    return std::nullopt;
}

// How the cells of the sheet's three tables wrap.
struct SheetWraps {
    std::vector<ColumnWraps> channels;
    std::vector<ColumnWraps> timings;
    std::vector<ColumnWraps> phones;
};

// Writes the whole sheet from the top; returns where it ended.
float layOut(PageWriter& writer, const SettingsSheet& sheet, const SheetWraps& wraps)
{
    writer.paragraph(sheet.title, true, kTitleSize);
    writer.space(6.0f);
    const auto field = [&writer](const std::string& label, const std::vector<std::string>& lines) {
        writer.labelled(label, lines, kFieldSize);
        writer.space(2.0f);
    };
    field(sheet.siteLabel, {sheet.site});
    for (const SheetField& siteField : sheet.siteFields)
        field(siteField.label, {siteField.value});
    field(sheet.dateLabel, {sheet.date});
    writer.labelled(sheet.variantLabel, {sheet.variant}, kFieldSize);
    if (!sheet.notes.empty()) {
        writer.space(4.0f);
        writer.labelled(sheet.notesLabel, sheet.notes, kTextSize);
    }

    const auto section = [&writer](const std::string& heading) {
        writer.paragraph(heading, true, kHeadingSize, 10.0f);
        writer.space(3.0f);
    };
    section(sheet.channelsHeading);
    writer.table(sheet.channels, wraps.channels);
    section(sheet.timingsHeading);
    writer.table(sheet.timings, wraps.timings);
    section(sheet.phonesHeading);
    writer.table(sheet.phones, wraps.phones);
    writer.paragraph(sheet.warningsHeading, true, kHeadingSize, 10.0f);
    for (const std::string& warning : sheet.warnings)
        writer.paragraph(warning, false, kTextSize, 1.0f);
    writer.paragraph(sheet.fingerprintLine, false, kTextSize, 10.0f);
    std::string signatures;
    for (const std::string& line : sheet.signatures)
        signatures += (signatures.empty() ? "" : "        ") + line;
    writer.paragraph(signatures, false, kHeadingSize, 22.0f);
    return writer.top();
}

} // namespace

std::string SheetPdfError::codeText() const
{
    return codePointText(code);
}

std::string SheetPdfError::textName() const
{
    if (text == SiteText::Name)
        return "site line";
    for (const SiteTextRow& row : kSiteTextTable)
        if (row.text == text)
            return std::string(row.english) + (row.text == SiteText::ChannelName || row.text == SiteText::PhoneOwner
                                                   ? " " + std::to_string(textIndex + 1)
                                                   : "");
    return {};
}

std::string SheetPdfError::message() const
{
    if (kind == Kind::FontUnreadable && systemError == 0)
        return "the font '" + escapeControlCharacters(path) + "' is not a usable TrueType font: " + reason;
    if (kind == Kind::FontUnreadable)
        return "the font '" + escapeControlCharacters(path) + "' cannot be read: " + reason;
    if (kind == Kind::MissingLetter)
        return "the sheet's font has no letter for '" + reason + "' (" + codeText() + ") in the " + textName() +
               "; leave it out or write it otherwise";
    if (kind == Kind::DoesNotFit)
        return "the sheet does not fit on one page even in its smallest type; shorten the site's texts";
    if (code == 0)
        return "the PDF library failed and gave no reason";
    return "the PDF library failed (libharu error " + libraryCodeText(code) + "h)";
}

SheetPdf sheetPdf(const SettingsSheet& sheet, const SheetFonts& fonts)
{
    SheetPdf result;
    for (const std::string* path : {&fonts.regular, &fonts.bold})
        if ((result.error = unusableFont(*path)))
            return result;

    PdfErrors errors;
    Document doc(HPDF_New(recordError, &errors));
    if (!doc) {
        result.error = SheetPdfError{SheetPdfError::Kind::PdfFailed, {}, {}, HPDF_FAILD_TO_ALLOC_MEM};
        return result;
    }
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
    HPDF_UseUTFEncodings(doc.get());
    HPDF_Font regular = loadedFont(doc.get(), fonts.regular);
    if (!regular || errors.first != HPDF_OK) {
        result.error = refusedFont(fonts.regular, errors.first);
        return result;
    }
    HPDF_Font bold = loadedFont(doc.get(), fonts.bold);
    if (!bold || errors.first != HPDF_OK) {
        result.error = refusedFont(fonts.bold, errors.first);
        return result;
    }
    HPDF_Page page = HPDF_AddPage(doc.get());
    if (!mendToUnicode(regular) || !mendToUnicode(bold) || errors.first != HPDF_OK || !page) {
        result.error = SheetPdfError{SheetPdfError::Kind::PdfFailed, {}, {}, static_cast<unsigned>(errors.first)};
        return result;
    }
    // A font without a letter of the sheet's own words would print a page with gaps.
    const std::string allText = sheetText(sheet);
    const std::u32string userOwn = userCharacters(sheet);
    for (const auto& [font, path] : {std::pair{regular, &fonts.regular}, std::pair{bold, &fonts.bold}})
        if (const std::optional<char32_t> missing = missingLetter(font, allText, userOwn)) {
            result.error = SheetPdfError{SheetPdfError::Kind::FontUnreadable, *path,
                                         "it has no letter for '" + encodeUtf8(*missing) + "' (" +
                                             codePointText(*missing) + "), which the sheet's own text needs",
                                         0, 0};
            return result;
        }
    if ((result.error = userLetterMissing(regular, fonts.regular, sheet)))
        return result;
    HPDF_Page_SetWidth(page, kPageWidth);
    HPDF_Page_SetHeight(page, kPageHeight);

    // The largest scale at which everything fits above the bottom margin;
    // a sheet that fits at none is refused rather than cut off.
    const PageWriter fullSize(page, regular, bold, 1.0f, false);
    const SheetWraps wraps{fullSize.columnWraps(sheet.channels), fullSize.columnWraps(sheet.timings),
                           fullSize.columnWraps(sheet.phones)};
    float scale = 1.0f;
    for (int step = 1;; ++step) {
        PageWriter measure(page, regular, bold, scale, false);
        if (layOut(measure, sheet, wraps) >= kMargin)
            break;
        scale = 1.0f - static_cast<float>(step) * kScaleStep;
        if (scale < kSmallestScale - kScaleStep / 2) {
            result.error = SheetPdfError{SheetPdfError::Kind::DoesNotFit, {}, {}, 0};
            return result;
        }
    }
    result.scale = scale;
    PageWriter writer(page, regular, bold, scale, true);
    layOut(writer, sheet, wraps);

    HPDF_SaveToStream(doc.get());
    std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
    auto size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    if (errors.first != HPDF_OK && errors.first != HPDF_STREAM_EOF) {
        result.error = SheetPdfError{SheetPdfError::Kind::PdfFailed, {}, {}, static_cast<unsigned>(errors.first)};
        return result;
    }
    bytes.resize(size);
    result.bytes = std::move(bytes);
    return result;
}

} // namespace velmora
