// The settings sheet as a PDF, read back the way a reader gets it: its text
// through pdftotext, its pages through pdfinfo.

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/fingerprint.h"
#include "sheet/sheet_pdf.h"
#include "tests/sheet/font_edits.h"
#include "tests/support/file_io.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

using testing::pdfPages;
using testing::pdfText;
using testing::TempFolder;
using testing::withField;
using testing::writeFile;

const CalendarDate kDate{5, 3, 2027};

SheetPdf pdfOf(const Configuration& configuration, std::string_view site)
{
    const std::optional<SettingsSheet> sheet =
        makeSettingsSheet(configuration, site, kDate, FirmwareVariant::Discrete8);
    EXPECT_TRUE(sheet.has_value());
    return sheetPdf(sheet.value_or(SettingsSheet{}), sheetFonts());
}

// The PDF written into `folder` as sheet.pdf, and its text; none where
// pdftotext cannot be run.
std::optional<std::string> writtenText(const TempFolder& folder, const SheetPdf& pdf)
{
    writeFile(folder.path() / "sheet.pdf", pdf.bytes);
    return pdfText(folder.path() / "sheet.pdf");
}

void expectLines(const std::string& text, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << "missing line \"" << line << "\" in:\n" << text;
}

TEST(SheetPdf, OnePageThatHoldsEveryValue)
{
    Configuration configuration;
    configuration.channels.triggerDelay[4] = 15;
    configuration.channels.contactMask = 0x10;
    configuration.channels.purposeMask = 0xEE; // channel 5 guard too
    configuration.channels.armingDelay = 30;
    configuration.channels.smsDelay = 5;
    configuration.channels.relayOffDelay = 255;
    configuration.phones.alarmRecipients = 3;
    configuration.phones.powerArmRecipients = 2;
    configuration.phones.phones = {"79101234567", "79107654321", "89161112233", "79160000004", "79160000005",
                                   "79160000006", "79160000007", "79160000008", "79160000009", "79160000010"};
    const SheetPdf pdf = pdfOf(configuration, "Склад № 4, ул. Заводская, 12");
    ASSERT_FALSE(pdf.error) << pdf.error->message();
    EXPECT_EQ(pdf.bytes.rfind("%PDF-", 0), 0u);

    TempFolder folder;
    const std::optional<std::string> text = writtenText(folder, pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    EXPECT_EQ(pdfPages(folder.path() / "sheet.pdf"), 1);
    EXPECT_EQ(text->rfind("Лист настроек GSM-сигнализации Velmora\n", 0), 0u) << *text;
    expectLines("\n" + *text,
                {"Объект: Склад № 4, ул. Заводская, 12", "Дата: 05.03.2027",
                 "Вариант прошивки: 8 дискретных каналов (Velmora_8ch_pwr_v1)",
                 "1 2,0 с нормально замкнут охранный — только под охраной",
                 "4 2,0 с нормально замкнут технологический — контролируется всегда",
                 "5 1,5 с нормально разомкнут охранный — только под охраной", "Задержка активации охраны 30 с",
                 "Задержка отправки СМС 5 с", "Задержка отключения реле тревоги 255 с", "1 7 910 123-45-67 да да",
                 "2 7 910 765-43-21 да да", "3 8 916 111-22-33 да нет", "4 7 916 000-00-04 нет нет",
                 "10 7 916 000-00-10 нет нет",
                 "Номер 3 записан без кода страны: сигнализации нужен номер с 7 — 79161112233."});
    const std::string fingerprint = fingerprintText(*fingerprintOf(configuration));
    EXPECT_NE(text->find("Отпечаток настроек (CRC-32 128 байт EEPROM): " + fingerprint), std::string::npos) << *text;
}

// Ten warnings and the longest site line still fit one page, down to the
// signature lines at the bottom.
TEST(SheetPdf, TheLongestSheetStillFitsOnePage)
{
    Configuration configuration;
    for (std::string& phone : configuration.phones.phones)
        phone = "89101234567";
    configuration.phones.alarmRecipients = 0;
    std::string site;
    while (site.size() < 2 * 119)
        site += "Ш";
    site += "!";
    const SheetPdf pdf = pdfOf(configuration, site);
    ASSERT_FALSE(pdf.error) << pdf.error->message();

    TempFolder folder;
    const std::optional<std::string> text = writtenText(folder, pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    EXPECT_EQ(pdfPages(folder.path() / "sheet.pdf"), 1);
    EXPECT_NE(text->find("Номер 10 записан без кода страны"), std::string::npos) << *text;
    EXPECT_NE(text->find("СМС о тревоге не получит никто"), std::string::npos) << *text;
    EXPECT_NE(text->find("Заказчик:"), std::string::npos) << *text;
    EXPECT_NE(text->find("!"), std::string::npos) << "the site line lost its end:\n" << *text;
}

// A character the font has no letter for would be left out of the page:
// the sheet is refused and names it. Letters of other alphabets the font
// has are printed.
TEST(SheetPdf, ASiteCharacterWithoutALetterIsRefused)
{
    struct Site {
        std::string text;
        std::string letter;
        char32_t code;
    };
    const Site cases[] = {
        {"Дом 中", "中", 0x4E2D},
        {"Дом \xF0\x9F\x98\x80 7", "\xF0\x9F\x98\x80", 0x1F600}, // past the Basic Multilingual Plane
    };
    for (const Site& c : cases) {
        SCOPED_TRACE(c.text);
        const SheetPdf pdf = pdfOf(Configuration{}, c.text);
        ASSERT_TRUE(pdf.error);
        EXPECT_EQ(pdf.error->kind, SheetPdfError::Kind::MissingLetter);
        EXPECT_EQ(pdf.error->reason, c.letter);
        EXPECT_EQ(pdf.error->code, static_cast<unsigned>(c.code));
        EXPECT_NE(pdf.error->message().find("no letter for '" + c.letter + "'"), std::string::npos);
        EXPECT_TRUE(pdf.bytes.empty());
    }
    const SheetPdf other = pdfOf(Configuration{}, "Тбилиси, თბილისი; Αθήνα; Zürich");
    ASSERT_FALSE(other.error) << other.error->message();
    TempFolder folder;
    const std::optional<std::string> text = writtenText(folder, other);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    EXPECT_NE(text->find("Объект: Тбилиси, თბილისი; Αθήνα; Zürich"), std::string::npos) << *text;
}

// Readers find the text as written, search and copy included: every font
// has a valid ToUnicode CMap (pdftotext warns of an invalid one, and
// pdfText fails on a warning), the fonts are inside the file, and qpdf finds
// no fault in its structure.
TEST(SheetPdf, ReadersGetTheTextBackFromAValidFile)
{
    const std::string site = "Склад №2, ул. Ёлкина, 5; Zürich — Αθήνα «Дача»";
    const SheetPdf pdf = pdfOf(Configuration{}, site);
    ASSERT_FALSE(pdf.error) << pdf.error->message();
    TempFolder folder;
    const std::optional<std::string> text = writtenText(folder, pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    expectLines("\n" + *text, {"Объект: " + site, "Задержка отключения реле тревоги 120 с"});
    EXPECT_EQ(text->rfind("Лист настроек GSM-сигнализации Velmora\n", 0), 0u) << *text;

    const std::optional<std::string> fonts = testing::pdfFonts(folder.path() / "sheet.pdf");
    ASSERT_TRUE(fonts);
    for (const std::string name : {"+DejaVuSans,", "+DejaVuSans-Bold,"}) {
        const std::size_t at = fonts->find(name);
        ASSERT_NE(at, std::string::npos) << *fonts;
        const std::string line = fonts->substr(at, fonts->find('\n', at) - at);
        EXPECT_NE(line.find("Identity-H       yes yes yes"), std::string::npos) << line; // embedded, subset, ToUnicode
    }

    const std::optional<testing::ProgramOutcome> check = testing::qpdfCheck(folder.path() / "sheet.pdf");
    if (!check)
        GTEST_SKIP() << "qpdf cannot be run here";
    EXPECT_EQ(check->status, 0) << check->out << check->err;
    EXPECT_NE(check->out.find("No syntax or stream encoding errors found"), std::string::npos) << check->out;
}

TEST(SheetPdf, SameSheetSameBytes)
{
    const SheetPdf first = pdfOf(Configuration{}, "Объект");
    const SheetPdf second = pdfOf(Configuration{}, "Объект");
    ASSERT_FALSE(first.error);
    EXPECT_EQ(first.bytes, second.bytes);
    EXPECT_NE(first.bytes, pdfOf(Configuration{}, "Другой объект").bytes);
}

TEST(SheetPdf, AMissingFontIsNamedWithTheReason)
{
    TempFolder folder;
    const std::optional<SettingsSheet> sheet =
        makeSettingsSheet(Configuration{}, "", kDate, FirmwareVariant::Discrete8);
    ASSERT_TRUE(sheet);
    SheetFonts fonts = sheetFonts();
    fonts.bold = testing::utf8Path(folder.path() / "DejaVuSans-Bold.ttf");
    const SheetPdf pdf = sheetPdf(*sheet, fonts);
    ASSERT_TRUE(pdf.error);
    EXPECT_EQ(pdf.error->kind, SheetPdfError::Kind::FontUnreadable);
    EXPECT_EQ(pdf.error->path, fonts.bold);
    EXPECT_EQ(pdf.error->message(), "the font '" + fonts.bold + "' cannot be read: No such file or directory");
    EXPECT_EQ(pdf.error->systemError, ENOENT);
    EXPECT_TRUE(pdf.bytes.empty());

    // Files that are no font, or a font whose tables lie past its end, never
    // reach the PDF library, which would crash on them: one glyph where the
    // metrics name thousands, more metrics than glyphs (it overran memory),
    // 0 units per em (it divided by them: SIGFPE). Each is named, with why.
    const std::string font = testing::readFile(sheetFonts().regular);
    const std::pair<std::string, std::string> damaged[] = {
        {"not a font file at all", "it is not a TrueType font file"},
        {"", "it is not a TrueType font file (too short)"},
        {font.substr(0, 4096), "its 'GPOS' table lies past the end of the file"},
        {withField(font, "maxp", 4, 1), "its hhea table gives 6238 horizontal metrics for 1 glyphs"},
        {withField(font, "hhea", 34, 0xFFFF), "its hhea table gives 65535 horizontal metrics for 6253 glyphs"},
        {withField(font, "head", 18, 0), "its head table gives 0 units per em, where 16 to 16384 are valid"},
        {withField(font, "cmap", 2, 0), "it has no Unicode character map of format 4"},
    };
    for (const auto& [bytes, reason] : damaged) {
        SCOPED_TRACE(reason);
        writeFile(folder.path() / "DejaVuSans-Bold.ttf", bytes);
        const SheetPdf notFont = sheetPdf(*sheet, fonts);
        ASSERT_TRUE(notFont.error);
        EXPECT_EQ(notFont.error->kind, SheetPdfError::Kind::FontUnreadable);
        EXPECT_EQ(notFont.error->systemError, 0);
        EXPECT_EQ(notFont.error->message(), "the font '" + fonts.bold + "' is not a usable TrueType font: " + reason);
        EXPECT_TRUE(notFont.bytes.empty());
    }
    // A font with other sizes than the system's is still a font.
    writeFile(folder.path() / "DejaVuSans-Bold.ttf", withField(font, "head", 18, 1000));
    const SheetPdf other = sheetPdf(*sheet, fonts);
    EXPECT_FALSE(other.error) << other.error->message();
    EXPECT_EQ(other.bytes.rfind("%PDF-", 0), 0u);
}

// What the PDF library refuses without a word of why is said so, not as its error 0.
TEST(SheetPdf, ALibraryFailureWithoutACodeSaysSo)
{
    const SheetPdfError withCode{SheetPdfError::Kind::PdfFailed, {}, {}, 0x1015, 0};
    EXPECT_EQ(withCode.message(), "the PDF library failed (libharu error 1015h)");
    const SheetPdfError withoutCode{SheetPdfError::Kind::PdfFailed, {}, {}, 0, 0};
    EXPECT_EQ(withoutCode.message(), "the PDF library failed and gave no reason");
}

// The fonts pdffonts (poppler-utils) lists in a PDF: each one's name and
// whether the file carries it ("emb" yes); none where pdffonts cannot be
// started.
struct PdfFont {
    std::string name;
    bool embedded = false;
};
std::optional<std::vector<PdfFont>> pdfFonts(const std::filesystem::path& pdf)
{
#ifdef _WIN32
    (void)pdf;
    return std::nullopt;
#else
    const testing::ProgramOutcome outcome = testing::runProgram({{"pdffonts", testing::utf8Path(pdf)}});
    if (outcome.status == -1)
        return std::nullopt;
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::vector<PdfFont> fonts;
    std::istringstream lines(outcome.out);
    std::string line;
    bool table = false;
    while (std::getline(lines, line)) {
        if (line.rfind("---", 0) == 0) {
            table = true;
            continue;
        }
        if (!table)
            continue;
        // name, type (one or more words), encoding, then emb sub uni and the object's two numbers.
        std::istringstream words(line);
        std::vector<std::string> columns{std::istream_iterator<std::string>(words), {}};
        EXPECT_GE(columns.size(), 7u) << line;
        if (columns.size() < 7)
            continue;
        fonts.push_back({columns.front(), columns[columns.size() - 5] == "yes"});
    }
    return fonts;
#endif
}

// The page reads the same on a computer without DejaVu: both fonts, regular
// and bold, are inside the file.
TEST(SheetPdf, EveryFontIsEmbedded)
{
    Configuration configuration;
    configuration.phones.phones[2] = "89161112233"; // a warning, in the regular font
    const SheetPdf pdf = pdfOf(configuration, "Склад № 4, ул. Заводская, 12");
    ASSERT_FALSE(pdf.error) << pdf.error->message();
    TempFolder folder;
    writeFile(folder.path() / "sheet.pdf", pdf.bytes);
    const std::optional<std::vector<PdfFont>> fonts = pdfFonts(folder.path() / "sheet.pdf");
    if (!fonts)
        GTEST_SKIP() << "pdffonts cannot be run here";
    ASSERT_EQ(fonts->size(), 2u);
    std::vector<std::string> families;
    for (const PdfFont& font : *fonts) {
        EXPECT_TRUE(font.embedded) << font.name << " is not embedded";
        // A subset's name: six capitals and '+' before the font's own, with the style after a comma.
        const std::size_t plus = font.name.find('+');
        ASSERT_NE(plus, std::string::npos) << font.name;
        families.push_back(font.name.substr(plus + 1, font.name.find(',') - plus - 1));
    }
    std::sort(families.begin(), families.end());
    EXPECT_EQ(families, (std::vector<std::string>{"DejaVuSans", "DejaVuSans-Bold"}));
}

} // namespace
} // namespace velmora
