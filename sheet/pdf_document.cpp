#include "sheet/pdf_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <hpdf_doc.h>
#include <hpdf_font.h>
#include <hpdf_fontdef.h>

#include "settings/site_line.h"
#include "settings/utf8.h"
#include "sheet/page_writer.h"
#include "sheet/truetype_check.h"
#include "sheet/unicode_cmap.h"

namespace velmora {

namespace {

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

SheetPdfError libraryFailed(unsigned code)
{
    return SheetPdfError{SheetPdfError::Kind::PdfFailed, {}, {}, code};
}

} // namespace

std::optional<float> fittingScale(const std::function<float(float scale)>& endsAt)
{
    constexpr float kSmallestScale = 0.5f;
    constexpr float kScaleStep = 0.01f;
    for (int step = 0;; ++step) {
        const float scale = 1.0f - static_cast<float>(step) * kScaleStep;
        if (scale < kSmallestScale - kScaleStep / 2)
            return std::nullopt;
        if (endsAt(scale) >= kMargin)
            return scale;
    }
}

std::string libraryErrorText(unsigned code)
{
    return libraryCodeText(code);
}

void PdfDocument::recordError(HPDF_STATUS error, HPDF_STATUS, void* data)
{
    auto* errors = static_cast<Errors*>(data);
    if (errors->first == HPDF_OK)
        errors->first = error;
}

std::variant<PdfDocument, SheetPdfError> PdfDocument::open(const SheetFonts& fonts)
{
    for (const std::string* path : {&fonts.regular, &fonts.bold})
        if (std::optional<SheetPdfError> error = unusableFont(*path))
            return *error;
    PdfDocument document;
    document.fonts_ = fonts;
    Errors& errors = *document.errors_;
    document.doc_.reset(HPDF_New(recordError, &errors));
    HPDF_Doc doc = document.doc_.get();
    if (!doc)
        return libraryFailed(HPDF_FAILD_TO_ALLOC_MEM);
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_UseUTFEncodings(doc);
    document.regular_ = loadedFont(doc, fonts.regular);
    if (!document.regular_ || errors.first != HPDF_OK)
        return refusedFont(fonts.regular, errors.first);
    document.bold_ = loadedFont(doc, fonts.bold);
    if (!document.bold_ || errors.first != HPDF_OK)
        return refusedFont(fonts.bold, errors.first);
    document.page_ = HPDF_AddPage(doc);
    if (!mendToUnicode(document.regular_) || !mendToUnicode(document.bold_) || errors.first != HPDF_OK ||
        !document.page_)
        return libraryFailed(static_cast<unsigned>(errors.first));
    HPDF_Page_SetWidth(document.page_, kPageWidth);
    HPDF_Page_SetHeight(document.page_, kPageHeight);
    return document;
}

std::optional<char32_t> PdfDocument::missingLetter(HPDF_Font loaded, std::string_view text, std::u32string_view skip)
{
    HPDF_FontDef font = static_cast<HPDF_FontAttr>(loaded->attr)->fontdef;
    for (char32_t code : decodeUtf8(text).value_or(std::vector<char32_t>{}))
        if (skip.find(code) == std::u32string_view::npos &&
            (code > 0xFFFF || HPDF_TTFontDef_GetGlyphid(font, static_cast<HPDF_UINT16>(code)) == 0))
            return code;
    return std::nullopt;
}

std::optional<SheetPdfError> PdfDocument::ownLettersMissing(const std::string& text,
                                                            const std::u32string& userOwn) const
{
    // A font without a letter of the page's own words would print a page with gaps.
    for (const auto& [font, path] : {std::pair{regular_, &fonts_.regular}, std::pair{bold_, &fonts_.bold}})
        if (const std::optional<char32_t> missing = missingLetter(font, text, userOwn))
            return SheetPdfError{SheetPdfError::Kind::FontUnreadable, *path,
                                 "it has no letter for '" + encodeUtf8(*missing) + "' (" + codePointText(*missing) +
                                     "), which the sheet's own text needs",
                                 0, 0};
    return std::nullopt;
}

SheetPdf PdfDocument::save(float scale)
{
    SheetPdf result;
    HPDF_Doc doc = doc_.get();
    HPDF_SaveToStream(doc);
    std::string bytes(HPDF_GetStreamSize(doc), '\0');
    auto size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    if (errors_->first != HPDF_OK && errors_->first != HPDF_STREAM_EOF) {
        result.error = libraryFailed(static_cast<unsigned>(errors_->first));
        return result;
    }
    bytes.resize(size);
    result.bytes = std::move(bytes);
    result.scale = scale;
    return result;
}

} // namespace velmora
