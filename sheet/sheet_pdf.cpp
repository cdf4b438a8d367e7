#include "sheet/sheet_pdf.h"

#include <algorithm>
#include <string>
#include <vector>

#include <hpdf.h>

#include "files/file_error.h"
#include "settings/site_line.h"
#include "settings/utf8.h"
#include "sheet/page_writer.h"
#include "sheet/pdf_document.h"

namespace velmora {

namespace {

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
        if (const std::optional<char32_t> missing = PdfDocument::missingLetter(regular, *text.value, U"\n")) {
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
        return "the sheet does not fit on one page even in its smallest type: the font's letters are far wider than "
               "they should be, so the font file is likely damaged; reinstall the program or its fonts";
    if (code == 0)
        return "the PDF library failed and gave no reason";
    return "the PDF library failed (libharu error " + libraryErrorText(code) + "h)";
}

SheetPdf sheetPdf(const SettingsSheet& sheet, const SheetFonts& fonts)
{
    SheetPdf result;
    auto opened = PdfDocument::open(fonts);
    if (SheetPdfError* error = std::get_if<SheetPdfError>(&opened)) {
        result.error = std::move(*error);
        return result;
    }
    PdfDocument& document = std::get<PdfDocument>(opened);
    if ((result.error = document.ownLettersMissing(sheetText(sheet), userCharacters(sheet))))
        return result;
    if ((result.error = userLetterMissing(document.regular(), fonts.regular, sheet)))
        return result;

    HPDF_Page page = document.page();
    const PageWriter fullSize(page, document.regular(), document.bold(), 1.0f, false);
    const SheetWraps wraps{fullSize.columnWraps(sheet.channels), fullSize.columnWraps(sheet.timings),
                           fullSize.columnWraps(sheet.phones)};
    const std::optional<float> scale = fittingScale([&](float tried) {
        PageWriter measure(page, document.regular(), document.bold(), tried, false);
        return layOut(measure, sheet, wraps);
    });
    if (!scale) { // a sheet that fits at no scale is refused rather than cut off
        result.error = SheetPdfError{SheetPdfError::Kind::DoesNotFit, {}, {}, 0};
        return result;
    }
    PageWriter writer(page, document.regular(), document.bold(), *scale, true);
    layOut(writer, sheet, wraps);
    return document.save(*scale);
}

} // namespace velmora
