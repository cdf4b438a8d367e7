#pragma once

// A one-page A4 PDF with the sheet's fonts inside, as the settings sheet and
// the check's report are made: the fonts checked before the PDF library is
// given them, a ToUnicode map that readers take, and the page's text looked
// at for letters the fonts lack before anything is drawn.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <hpdf.h>

#include "sheet/sheet_fonts.h"
#include "sheet/sheet_pdf.h"

namespace velmora {

// "1015": the PDF library's error number as its documentation lists it.
std::string libraryErrorText(unsigned code);

// The largest scale of the type and spacing, from full size down to half
// in steps of a hundredth, at which the page's text, laid out at that scale
// (`endsAt` returns where it ends), stays above the bottom margin; none
// when it fits at none.
std::optional<float> fittingScale(const std::function<float(float scale)>& endsAt);

class PdfDocument {
public:
    // A document of one page of A4 size, its two fonts loaded in UTF-8.
    static std::variant<PdfDocument, SheetPdfError> open(const SheetFonts& fonts);

    HPDF_Page page() const { return page_; }
    HPDF_Font regular() const { return regular_; }
    HPDF_Font bold() const { return bold_; }

    // The first character of `text` the font has no letter for, but those
    // in `skip`; the font's table covers only the Basic Multilingual Plane.
    static std::optional<char32_t> missingLetter(HPDF_Font font, std::string_view text, std::u32string_view skip = {});

    // Refused when a font lacks a letter of the page's own words `text`, but
    // those in `userOwn` (the user's, which the caller names by their place).
    std::optional<SheetPdfError> ownLettersMissing(const std::string& text, const std::u32string& userOwn) const;

    // The whole file's bytes, or the library's failure.
    SheetPdf save(float scale);

private:
    struct Errors {
        HPDF_STATUS first = HPDF_OK;
    };
    struct Deleter {
        void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
    };
    static void recordError(HPDF_STATUS error, HPDF_STATUS, void* data);

    PdfDocument() = default;

    std::unique_ptr<Errors> errors_ = std::make_unique<Errors>(); // the library keeps its address
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, Deleter> doc_;
    SheetFonts fonts_;
    HPDF_Page page_ = nullptr;
    HPDF_Font regular_ = nullptr;
    HPDF_Font bold_ = nullptr;
};

} // namespace velmora
