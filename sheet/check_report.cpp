#include "sheet/check_report.h"

#include <utility>
#include <vector>

#include "settings/utf8.h"
#include "sheet/check_report_lines.h"
#include "sheet/page_writer.h"
#include "sheet/pdf_document.h"

namespace velmora {

namespace {

// Settings listed one by one; past them «и ещё K». Every setting that can
// differ fits the page at the smallest type, so this only guards the page.
constexpr int kMostListed = 60;

// «03.01.2027 14:05» from «2027-01-03T14:05:09+03:00».
std::string checkTimeText(const std::string& time)
{
    if (time.size() < 16)
        return time;
    return time.substr(8, 2) + "." + time.substr(5, 2) + "." + time.substr(0, 4) + " " + time.substr(11, 5);
}

struct ReportField {
    std::string label;
    std::string value;
};

struct CheckReport {
    std::vector<ReportField> fields;
    std::string result;
    std::vector<std::string> eeprom;
    std::vector<std::string> program;
};

// The firmware the chip was compared with; when its program was not
// compared, the copy prepared for the site, said so.
std::string firmwareText(const SiteRecord& site, const CheckFindings& findings)
{
    if (!findings.reference.empty())
        return findings.reference;
    if (const HistoryEntry* prepared = lastPreparation(site.history))
        return std::string(fileNameInPath(prepared->file)) + " (программа с ней не сравнивалась)";
    return "—";
}

CheckReport reportOf(const SiteRecord& site, const HistoryEntry& check)
{
    const CheckFindings findings = check.check.value_or(CheckFindings{});
    CheckReport report;
    report.fields.push_back({"Объект:", site.texts.name});
    for (const SiteText text : {SiteText::Address, SiteText::Customer})
        if (!siteText(site.texts, text).empty())
            report.fields.push_back({std::string(siteTextRow(text).russian) + ":", siteText(site.texts, text)});
    report.fields.push_back({"Дата проверки:", checkTimeText(check.time)});
    report.fields.push_back({"Файл чтения:", std::string(fileNameInPath(check.file))});
    report.fields.push_back({"Вариант прошивки:", std::string(variantInfo(site.variant).russian)});
    report.fields.push_back({"Прошивка:", firmwareText(site, findings)});
    report.fields.push_back({"Отпечаток настроек:", check.fingerprint.empty() ? "—" : check.fingerprint});
    report.result = checkResultLine(findings);
    report.eeprom = eepromFindingLines(findings, site.texts, kMostListed);
    report.program = programFindingLines(findings, site.variant);
    return report;
}

const char* const kTitle = "Акт проверки";
const char* const kEepromHeading = "Настройки (EEPROM)";
const char* const kProgramHeading = "Программа и слово конфигурации";
const char* const kSignature = "Проверил: ____________________";

float layOut(PageWriter& writer, const CheckReport& report)
{
    writer.paragraph(kTitle, true, kTitleSize);
    writer.space(6.0f);
    for (const ReportField& field : report.fields) {
        writer.labelled(field.label, {field.value}, kFieldSize);
        writer.space(2.0f);
    }
    writer.paragraph(report.result, true, kHeadingSize, 10.0f);
    for (const auto& [heading, lines] :
         {std::pair{kEepromHeading, &report.eeprom}, std::pair{kProgramHeading, &report.program}}) {
        writer.paragraph(heading, true, kHeadingSize, 10.0f);
        writer.space(3.0f);
        for (const std::string& line : *lines)
            writer.paragraph(line, false, kTextSize, 1.0f);
    }
    writer.paragraph(kSignature, false, kHeadingSize, 22.0f);
    return writer.top();
}

// The report's own words; the site's texts and the files' names are the user's.
std::string ownText(const CheckReport& report)
{
    std::string text = std::string(kTitle) + kEepromHeading + kProgramHeading + kSignature + report.result;
    for (const ReportField& field : report.fields)
        text += field.label;
    return text + " ";
}

// The site's texts the report prints, which a font may lack a letter of.
std::optional<SheetPdfError> userLetterMissing(const PdfDocument& document, const std::string& path,
                                               const SiteRecord& site)
{
    std::vector<std::pair<SiteText, int>> texts{{SiteText::Name, 0}, {SiteText::Address, 0}, {SiteText::Customer, 0}};
    for (int index = 0; index < kChannelCount; ++index)
        texts.emplace_back(SiteText::ChannelName, index);
    for (int index = 0; index < kPhoneCount; ++index)
        texts.emplace_back(SiteText::PhoneOwner, index);
    for (const auto& [text, index] : texts)
        if (const std::optional<char32_t> missing =
                PdfDocument::missingLetter(document.regular(), siteText(site.texts, text, index))) {
            SheetPdfError error{SheetPdfError::Kind::MissingLetter, path, encodeUtf8(*missing), *missing, 0};
            error.text = text;
            error.textIndex = index;
            return error;
        }
    return std::nullopt;
}

std::u32string userCharacters(const CheckReport& report)
{
    std::u32string characters;
    std::vector<const std::string*> texts;
    for (const ReportField& field : report.fields)
        texts.push_back(&field.value);
    for (const std::vector<std::string>* lines : {&report.eeprom, &report.program})
        for (const std::string& line : *lines)
            texts.push_back(&line);
    for (const std::string* text : texts)
        for (char32_t code : decodeUtf8(*text).value_or(std::vector<char32_t>{}))
            characters += code;
    return characters;
}

} // namespace

SheetPdf checkReportPdf(const SiteRecord& site, const HistoryEntry& check, const SheetFonts& fonts)
{
    SheetPdf result;
    auto opened = PdfDocument::open(fonts);
    if (SheetPdfError* error = std::get_if<SheetPdfError>(&opened)) {
        result.error = std::move(*error);
        return result;
    }
    PdfDocument& document = std::get<PdfDocument>(opened);
    const CheckReport report = reportOf(site, check);
    if ((result.error = document.ownLettersMissing(ownText(report), userCharacters(report))))
        return result;
    if ((result.error = userLetterMissing(document, fonts.regular, site)))
        return result;
    const std::optional<float> scale = fittingScale([&](float tried) {
        PageWriter measure(document.page(), document.regular(), document.bold(), tried, false);
        return layOut(measure, report);
    });
    if (!scale) {
        result.error = SheetPdfError{SheetPdfError::Kind::DoesNotFit, {}, {}, 0};
        return result;
    }
    PageWriter writer(document.page(), document.regular(), document.bold(), *scale, true);
    layOut(writer, report);
    return document.save(*scale);
}

} // namespace velmora
