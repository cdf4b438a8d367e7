#include "sheet/sheet_pdf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_font.h>
#include <hpdf_fontdef.h>

#include "files/file_error.h"
#include "settings/site_line.h"
#include "settings/utf8.h"
#include "sheet/truetype_check.h"
#include "sheet/unicode_cmap.h"

namespace velmora {

namespace {

// A4 in points, and the page's margins.
constexpr float kPageWidth = 595.28f;
constexpr float kPageHeight = 841.89f;
constexpr float kMargin = 45.0f;
constexpr float kTextWidth = kPageWidth - 2 * kMargin;

constexpr float kTitleSize = 15.0f;
constexpr float kHeadingSize = 11.5f;
constexpr float kTextSize = 9.5f;
constexpr float kLineFactor = 1.3f; // line height over font size
constexpr float kCellPadding = 3.0f;
// The smallest scale of the type and spacing tried when the sheet would not
// fit the page at full size (many warnings, a long site name).
constexpr float kSmallestScale = 0.6f;

// The columns of the three tables, as parts of the text width.
const std::vector<float> kChannelColumns{0.08f, 0.18f, 0.27f, 0.47f};
const std::vector<float> kTimingColumns{0.60f, 0.40f};
const std::vector<float> kPhoneColumns{0.06f, 0.24f, 0.25f, 0.45f};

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

// Where the next line goes, and the fonts to set it in. Every size is
// multiplied by `scale`; without `draw` the writer only measures.
class PageWriter {
public:
    PageWriter(HPDF_Page page, HPDF_Font regular, HPDF_Font bold, float scale, bool draw)
        : page_(page), regular_(regular), bold_(bold), scale_(scale), draw_(draw), top_(kPageHeight - kMargin)
    {
    }

    float width(std::string_view text, bool bold, float size) const
    {
        const HPDF_TextWidth measured =
            HPDF_Font_TextWidth(bold ? bold_ : regular_, reinterpret_cast<const HPDF_BYTE*>(text.data()),
                                static_cast<HPDF_UINT>(text.size()));
        return static_cast<float>(measured.width) * size / 1000.0f;
    }

    // `text` broken at spaces into lines no wider than `maxWidth`; a word
    // wider than that on its own is broken between its characters.
    std::vector<std::string> wrap(const std::string& text, bool bold, float size, float maxWidth) const
    {
        std::vector<std::string> lines;
        std::string line;
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t end = text.find(' ', at);
            if (end == std::string::npos)
                end = text.size();
            const std::string word = text.substr(at, end - at);
            const std::string joined = line.empty() ? word : line + " " + word;
            if (width(joined, bold, size) <= maxWidth) {
                line = joined;
            } else {
                if (!line.empty())
                    lines.push_back(line);
                line = word;
                while (width(line, bold, size) > maxWidth && line.size() > 1) {
                    std::size_t cut = line.size();
                    do
                        cut = utf8CharacterStartBefore(line, cut);
                    while (cut > 1 && width(line.substr(0, cut), bold, size) > maxWidth);
                    if (cut == 0)
                        break;
                    lines.push_back(line.substr(0, cut));
                    line.erase(0, cut);
                }
            }
            at = end + 1;
        }
        if (!line.empty() || lines.empty())
            lines.push_back(line);
        return lines;
    }

    void text(float x, float baseline, const std::string& text, bool bold, float size)
    {
        if (!draw_)
            return;
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, bold ? bold_ : regular_, size);
        HPDF_Page_TextOut(page_, x, baseline, text.c_str());
        HPDF_Page_EndText(page_);
    }

    // A paragraph at the left margin, below what was written.
    void paragraph(const std::string& content, bool bold, float size, float spaceBefore = 0.0f)
    {
        size *= scale_;
        top_ -= spaceBefore * scale_;
        for (const std::string& line : wrap(content, bold, size, kTextWidth)) {
            top_ -= size * kLineFactor;
            text(kMargin, top_ + size * 0.25f, line, bold, size);
        }
    }

    // "Объект: ..." on one line, the label in bold; an empty value gets a line to write on.
    void labelled(const std::string& label, const std::string& value)
    {
        const float size = kHeadingSize * scale_;
        const float labelWidth = width(label, true, size) + 6.0f;
        const std::vector<std::string> lines = wrap(value, false, size, kTextWidth - labelWidth);
        top_ -= size * kLineFactor;
        text(kMargin, top_ + size * 0.25f, label, true, size);
        if (value.empty()) {
            if (!draw_)
                return;
            HPDF_Page_SetLineWidth(page_, 0.5f);
            HPDF_Page_MoveTo(page_, kMargin + labelWidth, top_ + 2.0f);
            HPDF_Page_LineTo(page_, kMargin + kTextWidth, top_ + 2.0f);
            HPDF_Page_Stroke(page_);
            return;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                top_ -= size * kLineFactor;
            text(kMargin + labelWidth, top_ + size * 0.25f, lines[i], false, size);
        }
    }

    // A table with a frame round every cell; the header row in bold.
    void table(const SheetTable& table, const std::vector<float>& columns)
    {
        std::vector<float> widths;
        for (float part : columns)
            widths.push_back(part * kTextWidth);
        if (!table.header.empty())
            row(table.header, widths, true);
        for (const std::vector<std::string>& cells : table.rows)
            row(cells, widths, false);
    }

    void space(float points) { top_ -= points * scale_; }
    float top() const { return top_; }

private:
    void row(const std::vector<std::string>& cells, const std::vector<float>& widths, bool bold)
    {
        const float size = kTextSize * scale_;
        const float padding = kCellPadding * scale_;
        std::vector<std::vector<std::string>> lines;
        std::size_t most = 1;
        for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
            lines.push_back(wrap(cells[i], bold, size, widths[i] - 2 * padding));
            most = std::max(most, lines.back().size());
        }
        const float lineHeight = size * kLineFactor;
        const float height = static_cast<float>(most) * lineHeight + 2 * padding;
        float x = kMargin;
        if (draw_)
            HPDF_Page_SetLineWidth(page_, 0.6f);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (draw_) {
                HPDF_Page_Rectangle(page_, x, top_ - height, widths[i], height);
                HPDF_Page_Stroke(page_);
            }
            float baseline = top_ - padding - lineHeight + size * 0.3f;
            for (const std::string& line : lines[i]) {
                text(x + padding, baseline, line, bold, size);
                baseline -= lineHeight;
            }
            x += widths[i];
        }
        top_ -= height;
    }

    HPDF_Page page_;
    HPDF_Font regular_;
    HPDF_Font bold_;
    float scale_;
    bool draw_;
    float top_;
};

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

// The first character of `text` the font has no letter for; the font's
// table covers only the Basic Multilingual Plane.
std::optional<char32_t> missingLetter(HPDF_Font loaded, std::string_view text)
{
    HPDF_FontDef font = static_cast<HPDF_FontAttr>(loaded->attr)->fontdef;
    for (char32_t code : decodeUtf8(text).value_or(std::vector<char32_t>{}))
        if (code > 0xFFFF || HPDF_TTFontDef_GetGlyphid(font, static_cast<HPDF_UINT16>(code)) == 0)
            return code;
    return std::nullopt;
}

// Every text the sheet prints but the site line, which is the user's own.
std::string sheetOwnText(const SettingsSheet& sheet)
{
    std::string text = sheet.title + sheet.siteLabel + sheet.dateLabel + sheet.date + sheet.variantLabel +
                       sheet.variant + sheet.channelsHeading + sheet.timingsHeading + sheet.phonesHeading +
                       sheet.warningsHeading + sheet.fingerprintLine;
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

// Writes the whole sheet from the top; returns where it ended.
float layOut(PageWriter& writer, const SettingsSheet& sheet)
{
    writer.paragraph(sheet.title, true, kTitleSize);
    writer.space(6.0f);
    writer.labelled(sheet.siteLabel, sheet.site);
    writer.space(2.0f);
    writer.labelled(sheet.dateLabel, sheet.date);
    writer.space(2.0f);
    writer.labelled(sheet.variantLabel, sheet.variant);

    const auto section = [&writer](const std::string& heading) {
        writer.paragraph(heading, true, kHeadingSize, 10.0f);
        writer.space(3.0f);
    };
    section(sheet.channelsHeading);
    writer.table(sheet.channels, kChannelColumns);
    section(sheet.timingsHeading);
    writer.table(sheet.timings, kTimingColumns);
    section(sheet.phonesHeading);
    writer.table(sheet.phones, kPhoneColumns);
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

std::string SheetPdfError::message() const
{
    if (kind == Kind::FontUnreadable && systemError == 0)
        return "the font '" + escapeControlCharacters(path) + "' is not a usable TrueType font: " + reason;
    if (kind == Kind::FontUnreadable)
        return "the font '" + escapeControlCharacters(path) + "' cannot be read: " + reason;
    if (kind == Kind::MissingLetter)
        return "the sheet's font has no letter for '" + reason + "' (" + codeText() +
               ") in the site line; leave it out or write it otherwise";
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
    const std::string ownText = sheetOwnText(sheet);
    for (const auto& [font, path] : {std::pair{regular, &fonts.regular}, std::pair{bold, &fonts.bold}})
        if (const std::optional<char32_t> missing = missingLetter(font, ownText)) {
            result.error = SheetPdfError{SheetPdfError::Kind::FontUnreadable, *path,
                                         "it has no letter for '" + encodeUtf8(*missing) + "' (" +
                                             codePointText(*missing) + "), which the sheet's own text needs",
                                         0, 0};
            return result;
        }
    if (const std::optional<char32_t> missing = missingLetter(regular, sheet.site)) {
        result.error =
            SheetPdfError{SheetPdfError::Kind::MissingLetter, fonts.regular, encodeUtf8(*missing), *missing, 0};
        return result;
    }
    HPDF_Page_SetWidth(page, kPageWidth);
    HPDF_Page_SetHeight(page, kPageHeight);

    // The largest scale at which everything fits above the bottom margin.
    float scale = 1.0f;
    while (scale > kSmallestScale) {
        PageWriter measure(page, regular, bold, scale, false);
        if (layOut(measure, sheet) >= kMargin)
            break;
        scale -= 0.05f;
    }
    PageWriter writer(page, regular, bold, scale, true);
    layOut(writer, sheet);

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
