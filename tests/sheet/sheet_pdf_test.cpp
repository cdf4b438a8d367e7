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
#include "settings/utf8.h"
#include "sheet/sheet_pdf.h"
#include "tests/sheet/font_edits.h"
#include "tests/support/file_io.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_run.h"
#include "tests/support/sample_site.h"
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

SheetPdf sitePdf(const Configuration& configuration, const SiteTexts& texts,
                 FirmwareVariant variant = FirmwareVariant::Discrete8)
{
    const std::optional<SettingsSheet> sheet = makeSettingsSheet(configuration, texts, kDate, variant);
    EXPECT_TRUE(sheet.has_value());
    return sheetPdf(sheet.value_or(SettingsSheet{}), sheetFonts());
}

// `text` without its spaces and line breaks: how a text broken over lines
// and cells is found again in what pdftotext gives.
std::string squeezed(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n')
            out += c;
    return out;
}

// Every word of the page lies inside the margins, and no two words overlap.
void expectNothingOverlaps(const std::vector<testing::PdfWord>& words)
{
    constexpr double kMargin = 45.0;
    constexpr double kSlack = 0.5; // the boxes poppler gives come from the font's ascent and descent
    for (const testing::PdfWord& word : words) {
        EXPECT_GE(word.xMin, kMargin - kSlack) << word.text;
        EXPECT_LE(word.xMax, 595.28 - kMargin + kSlack) << word.text;
        EXPECT_GE(word.yMin, kMargin - kSlack) << word.text;
        EXPECT_LE(word.yMax, 841.89 - kMargin + kSlack) << word.text;
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const testing::PdfWord& a = words[i];
            const testing::PdfWord& b = words[j];
            const bool overlap = a.xMin < b.xMax - kSlack && b.xMin < a.xMax - kSlack && a.yMin < b.yMax - kSlack &&
                                 b.yMin < a.yMax - kSlack;
            EXPECT_FALSE(overlap) << "\"" << a.text << "\" and \"" << b.text << "\" overlap at " << a.xMin << ","
                                  << a.yMin;
        }
}

// An installer's site: the sheet prints its address, customer, contact and
// notes, each channel's name beside its number and each number's owner, on
// one page, at nearly full size, nothing overlapping.
TEST(SheetPdf, TheSitesTextsAreOnThePage)
{
    const SheetPdf pdf =
        sitePdf(testing::sampleSiteSettings(), testing::sampleSiteTexts(), testing::kSampleSiteVariant);
    ASSERT_FALSE(pdf.error) << pdf.error->message();
    EXPECT_GE(pdf.scale, 0.85f);
    TempFolder folder;
    const std::optional<std::string> text = writtenText(folder, pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    EXPECT_EQ(pdfPages(folder.path() / "sheet.pdf"), 1);
    expectLines("\n" + *text,
                {"Объект: Дача Ивановых", "Адрес: Московская обл., Истринский р-н, СНТ «Берёзка», ул. Садовая, 7",
                 "Заказчик: Иванов Сергей Петрович", "Контакт заказчика: +7 910 123-45-67, s.ivanov@example.ru",
                 "Примечания: Ключ от щитка у соседа, участок 9 (Петров).",
                 "Сирена на фасаде над входом; блок питания и аккумулятор в кладовой.",
                 "1 — Входная дверь 5,0 с нормально замкнут охранный — только под охраной",
                 "3 — Датчик движения, холл 2,0 с нормально замкнут охранный — только под охраной",
                 "6 не используется — —", "1 7 910 123-45-67 Иванов С. П. да да",
                 "2 8 910 765-43-21 Иванова — жена да нет", "3 7 903 111-22-33 Петров — сосед да нет",
                 "4 79160000000 (не изменён) нет нет"});
    EXPECT_NE(text->find("5 — Протечка, ванная"), std::string::npos) << *text;
    const std::optional<std::vector<testing::PdfWord>> words = testing::pdfWords(folder.path() / "sheet.pdf");
    ASSERT_TRUE(words);
    expectNothingOverlaps(*words);
}

// A text of `count` characters: `start`, then `letter` in words of
// `wordLength` letters (0: one word), as wide as such a text can be.
std::string filled(const std::string& start, const std::string& letter, int count, int wordLength)
{
    std::string text = start;
    int characters = static_cast<int>(decodeUtf8(start)->size());
    for (int inWord = 0; characters < count; ++characters)
        if (wordLength > 0 && inWord == wordLength) {
            text += ' ';
            inWord = 0;
        } else {
            text += letter;
            ++inWord;
        }
    return text;
}

// Every text of a site at its longest (kSiteTextTable) in the widest
// letters, with a warning for every number, still fits one page: every text
// whole, down to the signatures, inside the margins and nothing overlapping.
TEST(SheetPdf, EveryFieldAtItsLongestStillFitsOnePage)
{
    struct Letters {
        std::string letter;
        int wordLength; // 0: no spaces, each text one word that has to be broken
        int noteLines;
    };
    const Letters cases[] = {{"Щ", 0, 6}, {"Ш", 7, 6}, {"Ж", 12, 1}, {"W", 5, 6}, {"Ю", 0, 1}};
    Configuration configuration;
    for (std::string& phone : configuration.phones.phones)
        phone = "89101234567";                // ten warnings
    configuration.phones.alarmRecipients = 0; // and one more
    for (const Letters& c : cases) {
        SCOPED_TRACE(c.letter + " in words of " + std::to_string(c.wordLength));
        SiteTexts texts;
        texts.name = filled("Объект", c.letter, kMaxSiteCharacters, c.wordLength);
        texts.address = filled("Адрес", c.letter, 120, c.wordLength);
        texts.customer = filled("Заказчик", c.letter, 120, c.wordLength);
        texts.contact = filled("Контакт", c.letter, 120, c.wordLength);
        // The notes' lines share the characters; the line feeds count as characters.
        const int lineLength = (kMaxNotesCharacters - (c.noteLines - 1)) / c.noteLines;
        for (int line = 0; line < c.noteLines; ++line)
            texts.notes +=
                (line > 0 ? "\n" : "") + filled("П" + std::to_string(line + 1), c.letter, lineLength, c.wordLength);
        for (int index = 0; index < kChannelCount; ++index)
            texts.channelNames[index] =
                filled("К" + std::to_string(index + 1), c.letter, kMaxLabelCharacters, c.wordLength);
        for (int index = 0; index < kPhoneCount; ++index)
            texts.phoneOwners[index] =
                filled("В" + std::to_string(index + 1), c.letter, kMaxLabelCharacters, c.wordLength);
        // Each at its limit, and allowed.
        for (const SiteTextRow& row : kSiteTextTable) {
            const std::string& value = siteText(texts, row.text, 0);
            EXPECT_EQ(checkSiteText(value, row.maxCharacters, row.maxLines).problem, SiteProblem::None) << row.english;
            EXPECT_GE(static_cast<int>(decodeUtf8(value)->size()), row.maxCharacters - c.noteLines) << row.english;
        }

        const SheetPdf pdf = sitePdf(configuration, texts);
        ASSERT_FALSE(pdf.error) << pdf.error->message();
        TempFolder folder;
        const std::optional<std::string> text = writtenText(folder, pdf);
        if (!text)
            GTEST_SKIP() << "pdftotext cannot be run here";
        EXPECT_EQ(pdfPages(folder.path() / "sheet.pdf"), 1);
        const std::string page = squeezed(*text);
        std::vector<std::string> whole{texts.name, texts.address, texts.customer, texts.contact};
        for (const std::string& line : std::vector<std::string>{texts.notes})
            whole.push_back(line);
        whole.insert(whole.end(), texts.channelNames.begin(), texts.channelNames.end());
        whole.insert(whole.end(), texts.phoneOwners.begin(), texts.phoneOwners.end());
        for (const std::string& each : whole)
            EXPECT_NE(page.find(squeezed(each)), std::string::npos) << "not whole on the page: " << each;
        EXPECT_NE(text->find("Номер 10 записан без кода страны"), std::string::npos) << *text;
        EXPECT_NE(text->find("СМС о тревоге не получит никто"), std::string::npos) << *text;
        EXPECT_NE(text->find("Заказчик: ____"), std::string::npos) << *text;
        const std::optional<std::vector<testing::PdfWord>> words = testing::pdfWords(folder.path() / "sheet.pdf");
        ASSERT_TRUE(words);
        expectNothingOverlaps(*words);
    }
}

// Texts longer than a site may hold would need type too small to read: the
// sheet is refused, never cut off at the bottom of the page.
TEST(SheetPdf, TextsPastTheirLimitsAreRefusedNotCut)
{
    SiteTexts texts;
    texts.name = "Склад";
    for (int line = 0; line < 200; ++line)
        texts.notes += filled(line > 0 ? "\n" : "", "Ш", 80, 6);
    const SheetPdf pdf = sitePdf(Configuration{}, texts);
    ASSERT_TRUE(pdf.error);
    EXPECT_EQ(pdf.error->kind, SheetPdfError::Kind::DoesNotFit);
    EXPECT_EQ(pdf.error->message(),
              "the sheet does not fit on one page even in its smallest type: the font's letters are far wider than "
              "they should be, so the font file is likely damaged; reinstall the program or its fonts");
    EXPECT_TRUE(pdf.bytes.empty());
}

// A letter the font lacks in any of the site's texts is refused, and the
// text it is in named; the site line's words stay as they were.
TEST(SheetPdf, ALetterMissingInAnyTextNamesTheText)
{
    struct Missing {
        SiteText text;
        int index;
        std::string where;
    };
    const Missing cases[] = {
        {SiteText::Name, 0, "site line"},
        {SiteText::Address, 0, "address"},
        {SiteText::Customer, 0, "customer"},
        {SiteText::Contact, 0, "customer's contact"},
        {SiteText::Notes, 0, "notes"},
        {SiteText::ChannelName, 4, "channel name 5"},
        {SiteText::PhoneOwner, 9, "phone owner 10"},
    };
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.where);
        SiteTexts texts = testing::sampleSiteTexts();
        siteText(texts, c.text, c.index) += " 中";
        const SheetPdf pdf = sitePdf(Configuration{}, texts);
        ASSERT_TRUE(pdf.error);
        EXPECT_EQ(pdf.error->kind, SheetPdfError::Kind::MissingLetter);
        EXPECT_EQ(pdf.error->text, c.text);
        EXPECT_EQ(pdf.error->textIndex, c.index);
        EXPECT_EQ(pdf.error->message(), "the sheet's font has no letter for '中' (U+4E2D) in the " + c.where +
                                            "; leave it out or write it otherwise");
    }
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
