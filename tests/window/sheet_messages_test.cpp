// The settings sheet's messages: a site line that cannot be used, and a
// sheet that cannot be made.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstring>

#include "window/sheet_messages.h"

using namespace velmora;

// QTest::addColumn and QFETCH carry values through Qt's metatype system, which has to know
// SiteProblem first. The macro specialises a global Qt template, so it stands outside any
// namespace and spells the type in full.
Q_DECLARE_METATYPE(velmora::SiteProblem)

namespace {

// Where the fonts come from on each system.
#ifdef _WIN32
const char* const kFontStep =
    "Шрифты должны лежать в папке fonts рядом с программой: распакуйте архив программы заново.";
#else
// One branch is compiled, so the expected font messages follow the system the test is built for.
// The bytes are UTF-8 and go through QString::fromUtf8 below.
const char* const kFontStep = "Установите пакет fonts-dejavu-core.";
#endif

} // namespace

class SheetMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void siteProblemsSayWhatToDo_data()
    {
        QTest::addColumn<SiteProblem>("problem");
        QTest::addColumn<QString>("text");
        QTest::newRow("too long") << SiteProblem::TooLong
                                  << QStringLiteral("Название объекта длиннее 120 знаков. Сократите его.");
        QTest::newRow("control character")
            << SiteProblem::ControlCharacter
            << QStringLiteral("В названии объекта есть управляющий знак (например, табуляция). Уберите его.");
        QTest::newRow("not UTF-8") << SiteProblem::NotUtf8
                                   << QStringLiteral("В названии объекта есть недопустимые знаки. Исправьте его.");
        // No problem gives no message; a null QString and an empty one compare equal.
        QTest::newRow("none") << SiteProblem::None << QString();
    }

    void siteProblemsSayWhatToDo()
    {
        QFETCH(SiteProblem, problem);
        QFETCH(QString, text);
        QCOMPARE(siteProblemText(problem), text);
    }

    // The character is named by its code: it cannot be seen.
    void anInvisibleCharacterIsNamedByItsCode()
    {
        QCOMPARE(siteProblemText(SiteProblem::InvisibleCharacter, 0x202E),
                 QStringLiteral("В названии объекта есть невидимый знак U+202E (знак направления текста или знак "
                                "нулевой ширины): на листе его не видно, но скопированный с листа текст окажется "
                                "переставленным. Уберите его."));
        // U+FEFF shows that the code comes from the argument and is not fixed text. The rest of
        // the sentence is checked by the comparison above.
        QVERIFY(siteProblemText(SiteProblem::InvisibleCharacter, 0xFEFF).contains(QStringLiteral("знак U+FEFF (")));
    }

    // A right-to-left letter is named by its code and shown: it can be seen.
    void aRightToLeftLetterIsNamed()
    {
        QCOMPARE(siteProblemText(SiteProblem::RightToLeft, 0x05E9),
                 QStringLiteral("В названии объекта есть буква U+05E9 («ש») письменности, в которой пишут справа "
                                "налево (иврит, арабское письмо и другие): лист печатает строку объекта слева "
                                "направо, и такие слова вышли бы перевёрнутыми. Напишите название русскими или "
                                "латинскими буквами."));
    }

    void pdfErrorsNameTheFontOrTheLibrarysCode_data()
    {
        // An index into the kinds array of the test function: 0 is FontUnreadable, 1 is PdfFailed,
        // 2 is MissingLetter.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason"); // the system's words, as the sheet reports them
        QTest::addColumn<int>("systemError");
        QTest::addColumn<unsigned>("code");
        QTest::addColumn<QString>("text");
        const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        // The path gets the system's own form, such as a drive letter and backslashes on Windows.
        // Each font row puts its reason in place of %1.
        const QString fontLines = QStringLiteral("Лист настроек не составлен: не удалось прочитать шрифт.\nФайл: ") +
                                  QDir::toNativeSeparators(QFileInfo(font).absoluteFilePath()) +
                                  QStringLiteral("\nПричина: %1\n\n") + QString::fromUtf8(kFontStep);
        QTest::newRow("no rights") << 0 << QString::fromUtf8(std::strerror(EACCES)) << EACCES << 0u
                                   << fontLines.arg(QStringLiteral("нет прав доступа"));
        // An error number without wording of its own lets the reason through unchanged, while
        // EACCES above is reported in Russian.
        QTest::newRow("error not in the table") << 0 << QStringLiteral("Unknown error 9999") << 9999 << 0u
                                                << fontLines.arg(QStringLiteral("Unknown error 9999"));
        QTest::newRow("no font") << 0 << QStringLiteral("it is not a TrueType font file") << 0 << 0u
                                 << fontLines.arg(QStringLiteral("файл повреждён или это не шрифт TrueType"));
        // With no system error, the details of a damaged font are dropped: this reason and the one
        // above give the same sentence.
        QTest::newRow("damaged font") << 0
                                      << QStringLiteral(
                                             "its head table gives 0 units per em, where 16 to 16384 are valid")
                                      << 0 << 0u
                                      << fontLines.arg(QStringLiteral("файл повреждён или это не шрифт TrueType"));
        // The letter comes from the reason and its number from the code: 0x4E2D is written as
        // U+4E2D.
        QTest::newRow("missing letter")
            << 2 << QStringLiteral("中") << 0 << 0x4E2Du
            << QStringLiteral(
                   "Лист настроек не составлен: в шрифте листа нет знака «中» (U+4E2D) из названия "
                   "объекта. Уберите или замените этот знак.");
        // The library's code is printed in hexadecimal, 0x1015 as 1015h; a code of 0 selects the
        // sentence without a code in the next row.
        QTest::newRow("library") << 1 << QString() << 0 << 0x1015u
                                 << QStringLiteral(
                                        "Лист настроек не составлен: ошибка библиотеки PDF (libharu, код 1015h).");
        QTest::newRow("library without a code")
            << 1 << QString() << 0 << 0u
            << QStringLiteral(
                   "Лист настроек не составлен: библиотека PDF (libharu) не справилась и не сообщила причину.");
    }

    void pdfErrorsNameTheFontOrTheLibrarysCode()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QFETCH(int, systemError);
        QFETCH(unsigned, code);
        QFETCH(QString, text);
        const SheetPdfError::Kind kinds[] = {SheetPdfError::Kind::FontUnreadable, SheetPdfError::Kind::PdfFailed,
                                             SheetPdfError::Kind::MissingLetter};
        // The font's path is the one the expected text was built from, so the two literals must
        // stay equal. The code stands before the system error here, the reverse of the columns.
        const SheetPdfError error{kinds[kind], kind == 0 ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "",
                                  reason.toStdString(), code, systemError};
        QCOMPARE(sheetPdfErrorText(error), text);
    }

    // A letter the font lacks in another of the site's texts names the field
    // as the site's details caption it; texts too long for the page say so.
    void theSitesOtherTextsAreNamedByTheirCaptions()
    {
        const struct {
            SiteText text;
            int index;
            const char* field;
        } cases[] = {
            {SiteText::Address, 0, "Адрес"},
            {SiteText::Notes, 0, "Примечания"},
            {SiteText::ChannelName, 4, "Название канала 5"},
            {SiteText::PhoneOwner, 9, "Владелец номера 10"},
        };
        for (const auto& c : cases) {
            SheetPdfError error{SheetPdfError::Kind::MissingLetter, "", "中", 0x4E2D, 0};
            error.text = c.text;
            error.textIndex = c.index;
            QCOMPARE(sheetPdfErrorText(error),
                     QStringLiteral("Лист настроек не составлен: в шрифте листа нет знака «中» (U+4E2D) в поле «%1». "
                                    "Уберите или замените этот знак.")
                         .arg(QString::fromUtf8(c.field)));
        }
        const SheetPdfError tooLong{SheetPdfError::Kind::DoesNotFit, "", "", 0, 0};
        QCOMPARE(sheetPdfErrorText(tooLong),
                 QStringLiteral("Лист настроек не составлен: он не помещается на одну страницу даже самым мелким "
                                "шрифтом — буквы шрифта листа намного шире, чем должны быть, файл шрифта, видимо, "
                                "повреждён. Переустановите программу."));
    }
};

QTEST_MAIN(SheetMessagesTest)
#include "sheet_messages_test.moc"
