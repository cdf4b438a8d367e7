// The buttons that save the settings sheet as PDF and compare the fields
// with a HEX file, driven with the mouse on the offscreen platform.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

#include "hex/eeprom_output.h"
#include "settings/fingerprint.h"
#include "sheet/sheet_fonts.h"
#include "tests/sheet/font_edits.h"
#include "tests/support/erased_read_back.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/pdf_text.h"
#include "tests/support/retype.h"
#include "tests/support/utf8_path.h"
#include "tests/window/qt_files.h"
#include "tests/window/window_fixture.h"
#include "window/numeric_field.h"
#include "window/sheet_details_dialog.h"

using namespace velmora;
using velmora::testing::pathFromUtf8;
using velmora::testing::pdfText;
using velmora::testing::PdfTextForm;
using velmora::testing::retype;

// Clicks the sheet, comparison, save and load buttons of a started window and checks the written
// files, the messages and what the dialogs were given. Answers are queued in `dialogs` before a
// click, because the whole sequence of questions runs inside that click. For a sheet, wrong
// numbers are refused first, then the site is asked for, and the fonts must be readable before a
// file name is requested. Comparison tests save the fields as a plan, or write a file themselves,
// and check that comparing leaves the fields alone. The macro lets a ComparisonRow travel through
// a test data column.
Q_DECLARE_METATYPE(velmora::ComparisonRow)

class SheetButtonsTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    // Held by pointer so that init() can make a new folder and cleanup() can delete it while the
    // test object itself lives on.
    std::unique_ptr<QTemporaryDir> scratch; // a fresh one for every test

    // Builds the path without creating anything, so a test can also name a file that is not there.
    QString pathOf(const QString& name) const { return scratch->filePath(name); }

    // Reads the fields as they are now. The result is a snapshot: later edits do not change it,
    // which lets a test compare before and after.
    Configuration shownConfiguration() const { return {channels()->settings(), phones()->settings()}; }

    // Lists files directly in the scratch folder and leaves out subfolders. An empty list
    // therefore means that a refused or cancelled action left no file there, not even a partial
    // one.
    QStringList scratchFiles() const { return QDir(scratch->path()).entryList(QDir::Files); }

    // Saves the fields with the save button, as a technician keeps a plan.
    QString savePlan()
    {
        const QString path = pathOf(QStringLiteral("plan.txt"));
        // The name must be queued before the click, as the file dialog is answered while the click
        // is being handled.
        dialogs->fileNames << path;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        return path;
    }

    void clickCompare(const QString& path)
    {
        // As with saving, the name waits in the queue before the button is pressed.
        dialogs->fileNames << path;
        QTest::mouseClick(window->comparisonButton(), Qt::LeftButton);
    }

private slots:
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>();
        // A failed check leaves init() at once, and Qt Test then skips the test function, so no
        // test runs without its folder.
        QVERIFY(scratch->isValid());
        showStartedWindow();
    }

    void cleanup()
    {
        // The window closes before its folder is deleted, so that it never outlives the files it
        // worked with.
        closeWindow();
        scratch.reset();
    }

    void theSheetIsSavedAsPdfWithTheSettingsInWords()
    {
        QTest::mouseClick(channels()->contactBox(4), Qt::LeftButton); // channel 5 normally open
        const Configuration shown = shownConfiguration();
        QCOMPARE(shown.channels.contactMask, 0x10);

        const QString site = QStringLiteral("Дом 12, ул. Лесная");
        const QString path = pathOf(QStringLiteral("Лист.pdf"));
        dialogs->siteAnswers << QStringLiteral("  ") + site + QStringLiteral(" "); // spaces around are dropped
        dialogs->fileNames << path;
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->siteOffers, QStringList{QString()});
        // The site and the date in the name, so that the next site's sheet does not replace it.
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(dialogs->proposals, QStringList{QDir::current().absoluteFilePath(
                                         QStringLiteral("Лист_настроек_Дом 12, ул. Лесная_") + date + ".pdf")});
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Лист настроек сохранён: ") + QDir::toNativeSeparators(path));

        QVERIFY(readFile(path).startsWith("%PDF-"));
        const std::optional<std::string> extracted = pdfText(pathFromUtf8(path.toStdString()), PdfTextForm::Layout);
        if (!extracted)
            QSKIP("pdftotext cannot be run here");
        const QString text = QString::fromStdString(*extracted);
        QVERIFY2(text.contains(QStringLiteral("Объект: ") + site), qPrintable(text));
        const QString fingerprint = QString::fromStdString(fingerprintText(fingerprintOf(shown).value()));
        QVERIFY2(text.contains(fingerprint), qPrintable(text));
        // Channel 5's row, and only it, says normally open.
        QCOMPARE(text.count(QStringLiteral("нормально разомкнут")), 1);
        const QString row = text.section(QStringLiteral("нормально разомкнут"), 0, 0).section('\n', -1).trimmed();
        QVERIFY2(row.startsWith(QStringLiteral("5 ")), qPrintable(row));
        QCoreApplication::processEvents();
        QCOMPARE(blocks->count(), 1); // only the click; the sheet changes nothing

        // The next sheet offers the same site and the folder just used.
        dialogs->siteAnswers << site;
        dialogs->fileNames << QString();
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->siteOffers.last(), site);
        QCOMPARE(dialogs->proposals.last(),
                 pathOf(QStringLiteral("Лист_настроек_Дом 12, ул. Лесная_") + date + ".pdf"));

        // Without a site, the date alone; a character a file system refuses becomes '_'.
        dialogs->siteAnswers << QString() << QStringLiteral("Дача: дом/2");
        dialogs->fileNames << QString() << QString();
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->proposals.mid(2),
                 (QStringList{pathOf(QStringLiteral("Лист_настроек_") + date + ".pdf"),
                              pathOf(QStringLiteral("Лист_настроек_Дача_ дом_2_") + date + ".pdf")}));
    }

    // A firmware whose name names its variant makes it the sheet's choice;
    // the sheet then marks the channels that variant does not use.
    void theVariantIsOfferedFromTheFirmwareNameAndPrinted()
    {
        const QString firmware = pathOf(QStringLiteral("Velmora_5ch_2ds_pwr_v1.hex"));
        writeFile(firmware, QByteArray::fromStdString(velmora::testing::kFirmware));
        dialogs->fileNames << firmware << pathOf(QStringLiteral("copy.hex"));
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));

        const QString path = pathOf(QStringLiteral("sheet.pdf"));
        dialogs->siteAnswers << QStringLiteral("Дача");
        dialogs->fileNames << path;
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->variantOffers, QList<FirmwareVariant>{FirmwareVariant::Discrete5Thermometers2});
        const std::optional<std::string> extracted = pdfText(pathFromUtf8(path.toStdString()), PdfTextForm::Layout);
        if (!extracted)
            QSKIP("pdftotext cannot be run here");
        const QString text = QString::fromStdString(*extracted);
        QVERIFY2(text.contains(QStringLiteral("Вариант прошивки: 5 дискретных каналов + 2 термометра")),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("не используется")), 3);

        // The installer's own choice is kept for the next sheet; a file whose
        // name names no variant changes nothing.
        dialogs->siteAnswers << QStringLiteral("Дача");
        dialogs->variantAnswers << FirmwareVariant::Discrete8;
        dialogs->fileNames << QString();
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        const QString plan = savePlan();
        dialogs->unsavedAnswer = UserDialogs::UnsavedChanges::Discard;
        window->fileActions().loadSettingsFrom(plan);
        dialogs->fileNames << QString();
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->variantOffers.last(), FirmwareVariant::Discrete8);
    }

    // The real question, with the keyboard alone: the site typed, the variant
    // chosen with the arrow keys, Enter to go on.
    void theSheetQuestionAnswersFromTheKeyboard()
    {
        SheetDetailsDialog dialog({QStringLiteral("Склад"), FirmwareVariant::Discrete6Thermometers1}, window.get());
        QCOMPARE(dialog.variantChoice()->count(), 4);
        QCOMPARE(dialog.variantChoice()->currentText(),
                 QStringLiteral("6 дискретных каналов + 1 термометр (Velmora_6ch_1ds_pwr_v1)"));
        QWidget* firstFocus = nullptr;
        QWidget* secondFocus = nullptr;
        QTimer::singleShot(0, &dialog, [&] {
            firstFocus = dialog.focusWidget();
            QTest::keyClicks(firstFocus, QStringLiteral("Lenina 12")); // over the selected offer
            QTest::keyClick(firstFocus, Qt::Key_Tab);
            secondFocus = dialog.focusWidget();
            QTest::keyClick(secondFocus, Qt::Key_Down);
            QTest::keyClick(secondFocus, Qt::Key_Return);
            if (dialog.isVisible())
                dialog.reject(); // the keys missed: end the test, not hang it
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(firstFocus, dialog.siteField());
        QCOMPARE(secondFocus, dialog.variantChoice());
        QCOMPARE(dialog.details().site, QStringLiteral("Lenina 12"));
        QCOMPARE(dialog.details().variant, FirmwareVariant::Discrete5Thermometers2);
    }

    void siteLinesThatCannotBeUsedAreAskedForAgain_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("warning"); // empty: taken at once
        QTest::newRow("120 letters") << QString(120, QChar(0x0436)) << QString();
        QTest::newRow("121 letters") << QString(121, QChar(0x0436))
                                     << QStringLiteral("Название объекта длиннее 120 знаков. Сократите его.");
        QTest::newRow("tab") << QStringLiteral("Дом\t12")
                             << QStringLiteral(
                                    "В названии объекта есть управляющий знак (например, табуляция). Уберите его.");
        const QString invisible = QStringLiteral(
            "В названии объекта есть невидимый знак %1 (знак направления текста или знак нулевой ширины): на листе "
            "его не видно, но скопированный с листа текст окажется переставленным. Уберите его.");
        QTest::newRow("right-to-left override") << QStringLiteral("Склад \u202E2 ДОМ") << invisible.arg("U+202E");
        QTest::newRow("zero-width space") << QStringLiteral("Склад\u200B2") << invisible.arg("U+200B");
        QTest::newRow("Hebrew") << QStringLiteral("Дача שלום 12")
                                << QStringLiteral(
                                       "В названии объекта есть буква U+05E9 («ש») письменности, в которой пишут "
                                       "справа налево (иврит, арабское письмо и другие): лист печатает строку объекта "
                                       "слева направо, и такие слова вышли бы перевёрнутыми. Напишите название "
                                       "русскими или латинскими буквами.");
        QTest::newRow("white space round it") << QStringLiteral("\u3000\u00A0\tДом 12\u2003") << QString();
    }

    void siteLinesThatCannotBeUsedAreAskedForAgain()
    {
        QFETCH(QString, site);
        QFETCH(QString, warning);
        const QString path = pathOf(QStringLiteral("sheet.pdf"));
        // The second answer is used when the first is refused. For accepted rows it stays in the
        // queue.
        dialogs->siteAnswers << site << QStringLiteral("Дом 12");
        dialogs->fileNames << path;
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        if (warning.isEmpty()) {
            QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
            // A single offer proves that the question was not repeated.
            QCOMPARE(dialogs->siteOffers, QStringList{QString()});
        } else {
            QCOMPARE(dialogs->warnings, QStringList{warning});
            // The refused line comes back unchanged as the second offer, so the technician can
            // correct it instead of typing it again.
            QCOMPARE(dialogs->siteOffers, (QStringList{QString(), site})); // to be corrected
        }
        // Holds for both kinds of row: after a refusal, the corrected answer leads to a finished
        // sheet in the same click.
        QVERIFY(QFile::exists(path));
    }

    void sheetRefusalsAndCancelsWriteNothing()
    {
        // A number that is not 11 digits: refused before anything is asked.
        retype(phones()->phoneField(4), QStringLiteral("7916"));
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY2(dialogs->warnings.first().startsWith(
                     QStringLiteral("Лист настроек не составлен: в списке есть неверные номера.\nНомер 5")),
                 qPrintable(dialogs->warnings.first()));
        // The wrong number stops the sheet before the site question, so nothing is typed in vain.
        QVERIFY(dialogs->siteOffers.isEmpty());
        // Eleven digits again, which lifts the refusal for the steps that follow.
        retype(phones()->phoneField(4), QStringLiteral("79160000000"));

        // Cancelled at the site question, then at the file dialog.
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->siteOffers.size(), 1);
        QCOMPARE(dialogs->asked, 0);
        dialogs->siteAnswers << QStringLiteral("Склад");
        // This time the site is given and the empty file name cancels one step later, which raises
        // `asked` to 1.
        dialogs->fileNames << QString();
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->asked, 1);

        // A file that cannot be written: the same words as for the HEX lines.
        const QString unwritable = pathOf(QStringLiteral("no folder/sheet.pdf"));
        dialogs->siteAnswers << QStringLiteral("Склад");
        dialogs->fileNames << unwritable;
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        // One warning came from the wrong number and one from this write; the two cancels added
        // none.
        QCOMPARE(dialogs->warnings.size(), 2);
        const QStringList lines = dialogs->warnings.last().split('\n');
        QCOMPARE(lines.mid(0, 2),
                 (QStringList{QStringLiteral("Не удалось записать файл:"), QDir::toNativeSeparators(unwritable)}));
        // Matches a whole line, wherever it stands between the fixed beginning and the fixed end
        // of the message.
        QVERIFY2(lines.contains(QStringLiteral("Причина: такого файла или папки нет")),
                 qPrintable(dialogs->warnings.last()));
        QCOMPARE(lines.last(), QStringLiteral("Файл на диске не изменён."));

        QVERIFY(scratchFiles().isEmpty());
        // The status bar announces a saved sheet, so it must stay empty after four attempts
        // without one.
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
    }

    void aMissingFontIsNamedBeforeAFileIsAskedFor()
    {
        const QString missing = pathOf(QStringLiteral("DejaVuSans.ttf"));
        // Just the regular font is replaced; the bold one stays readable, so the message must name
        // the missing file.
        window->setSheetFonts({missing.toStdString(), sheetFonts().bold});
        dialogs->siteAnswers << QString();
        dialogs->fileNames << pathOf(QStringLiteral("sheet.pdf"));
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        // Then where the fonts come from on this system (sheet_messages_test).
        QCOMPARE(dialogs->warnings.first().section('\n', 0, 3),
                 QStringLiteral("Лист настроек не составлен: не удалось прочитать шрифт.\nФайл: ") +
                     QDir::toNativeSeparators(missing) + QStringLiteral("\nПричина: такого файла или папки нет\n"));
        // A missing font is found before the file dialog, so no name is chosen for a sheet that
        // cannot be made.
        QCOMPARE(dialogs->asked, 0);
        QVERIFY(scratchFiles().isEmpty());
    }

    // A font in the fonts folder damaged so that the PDF library would
    // divide by zero (0 units per em): the window says so and stays.
    void aDamagedFontIsRefusedWithAMessage()
    {
        // The damaged font gets a folder of its own. In the scratch folder it would be listed by
        // scratchFiles(), and the last check would fail.
        QTemporaryDir fonts;
        QVERIFY(fonts.isValid());
        const QString damaged = fonts.filePath(QStringLiteral("DejaVuSans.ttf"));
        // Starting from a real font keeps the file recognisable as TrueType, so the refusal has to
        // come from the changed field.
        const std::string bytes =
            testing::withField(testing::readFile(sheetFonts().regular), "head", 18, 0); // units per em
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Closing writes out what QFile still buffers; the window must find the complete font on
        // disk.
        file.close();
        window->setSheetFonts({damaged.toStdString(), sheetFonts().bold});
        dialogs->siteAnswers << QString();
        dialogs->fileNames << pathOf(QStringLiteral("sheet.pdf"));
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        QCOMPARE(dialogs->warnings.first().section('\n', 0, 3),
                 QStringLiteral("Лист настроек не составлен: не удалось прочитать шрифт.\nФайл: ") +
                     QDir::toNativeSeparators(damaged) +
                     QStringLiteral("\nПричина: файл повреждён или это не шрифт TrueType\n"));
        QCOMPARE(dialogs->asked, 0);
        QVERIFY(scratchFiles().isEmpty());
    }

    void theComparisonListsExactlyTheChangedSetting_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<ComparisonRow>("row");
        // The columns are the setting, the window's value and the file's value. The delay is typed
        // in tenths of a second, so 35 is shown as 3,5, while the file keeps the starting 2,0.
        QTest::newRow("a delay") << "delay"
                                 << ComparisonRow{QStringLiteral("Канал 3: задержка срабатывания"),
                                                  QStringLiteral("3,5 с"), QStringLiteral("2,0 с")};
        QTest::newRow("a contact") << "contact"
                                   << ComparisonRow{QStringLiteral("Канал 5: нормальное состояние контакта"),
                                                    QStringLiteral("нормально разомкнут"),
                                                    QStringLiteral("нормально замкнут")};
        QTest::newRow("a count") << "count"
                                 << ComparisonRow{QStringLiteral("Число получателей СМС о сработке каналов"),
                                                  QStringLiteral("3"), QStringLiteral("1")};
        // Field index 2 is number 3. The file's side shows the placeholder, as the plan is saved
        // before the edit.
        QTest::newRow("a phone") << "phone"
                                 << ComparisonRow{QStringLiteral("Номер 3"), QStringLiteral("79101234567"),
                                                  QStringLiteral("79160000000")};
    }

    void theComparisonListsExactlyTheChangedSetting()
    {
        QFETCH(QString, change);
        QFETCH(ComparisonRow, row);
        // The plan is saved before the edit, so the file holds the starting settings and the
        // window differs in one place.
        const QString plan = savePlan();
        const Configuration planned = shownConfiguration();
        if (change == QStringLiteral("delay"))
            retype(channels()->delayField(2), QStringLiteral("35"));
        else if (change == QStringLiteral("contact"))
            QTest::mouseClick(channels()->contactBox(4), Qt::LeftButton);
        else if (change == QStringLiteral("count"))
            retype(phones()->alarmRecipientsField(), QStringLiteral("3"));
        else
            retype(phones()->phoneField(2), QStringLiteral("79101234567"));
        const Configuration changed = shownConfiguration();
        // Makes sure the edit took effect. Without a change, a missing row would be blamed on the
        // comparison.
        QVERIFY(changed != planned);
        // Clears the updates caused by saving and editing, so that expectNoUpdate() below judges
        // the comparison alone.
        resetSpies();

        clickCompare(plan);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->titles.last(), QStringLiteral("Сравнение с файлом"));
        QCOMPARE(dialogs->comparisons.size(), 1);
        const SettingsComparisonView& shown = dialogs->comparisons.first();
        QCOMPARE(shown.file, QDir::toNativeSeparators(plan));
        // Compares the complete list, so an extra row for an untouched setting fails as surely as
        // a missing one.
        QCOMPARE(shown.rows, QList<ComparisonRow>{row});
        // Window and file must not be swapped: the changed settings belong to the window, the
        // planned ones to the file.
        QCOMPARE(shown.windowFingerprint, QString::fromStdString(fingerprintText(fingerprintOf(changed).value())));
        QCOMPARE(shown.fileFingerprint, QString::fromStdString(fingerprintText(fingerprintOf(planned).value())));
        // The fields stay as they are.
        expectNoUpdate();
        QVERIFY(shownConfiguration() == changed);
    }

    void theSameSettingsCompareAsTheSame()
    {
        const QString plan = savePlan();
        // A folder other than the one just saved to. The last check can then tell the compared
        // file's folder from the saved file's.
        const QString readBacks = pathOf(QStringLiteral("read-backs"));
        QVERIFY(QDir().mkpath(readBacks));
        const QString copy = readBacks + QStringLiteral("/chip 1.hex");
        QVERIFY(QFile::copy(plan, copy));
        clickCompare(copy);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->comparisons.size(), 1);
        QVERIFY(dialogs->comparisons.first().rows.isEmpty());
        // The copy has another name and folder, so equal fingerprints show that the settings alone
        // count.
        QCOMPARE(dialogs->comparisons.first().windowFingerprint, dialogs->comparisons.first().fileFingerprint);
        // The next file dialog starts in the compared file's folder.
        dialogs->fileNames << QString();
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(dialogs->folders.last(), readBacks);
    }

    void aFileThatCannotBeReadIsRefusedAsLoadingRefusesIt_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        QTest::newRow("erased read-back") << QByteArray::fromStdString(velmora::testing::kErasedReadBack)
                                          << QStringLiteral(
                                                 "Причина: область EEPROM пуста (все байты FFh): "
                                                 "микросхема стёрта или её EEPROM не записывалась");
        QByteArray damaged = QByteArray::fromStdString(update(Configuration{}).lines.fileBytes());
        // Changes the checksum and leaves the data intact. The bytes 10h + 42h + 8 × 14h add up to
        // F2h, and 100h - F2h = 0Eh, so the reader must report 0Fh as found and 0Eh as expected.
        // If this line ever changes in the output, nothing is replaced and the row fails.
        damaged.replace(":10420000140014001400140014001400140014000E", ":10420000140014001400140014001400140014000F");
        QTest::newRow("damaged") << damaged
                                 << QStringLiteral("Причина: строка 2: контрольная сумма 0Fh, а должна быть 0Eh");
    }

    void aFileThatCannotBeReadIsRefusedAsLoadingRefusesIt()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        const QString path = pathOf(QStringLiteral("read-back.hex"));
        writeFile(path, contents);
        clickCompare(path);
        QVERIFY(dialogs->comparisons.isEmpty());
        QCOMPARE(dialogs->warnings.size(), 1);
        const QString refusal = dialogs->warnings.first();
        // The first line names the failed action and is the part that differs from a refused load.
        QVERIFY2(
            refusal.startsWith(QStringLiteral("Сравнение не выполнено.\n\nФайл: ") + QDir::toNativeSeparators(path)),
            qPrintable(refusal));
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        QVERIFY(refusal.endsWith(QStringLiteral("\n\nПоля окна не изменены.")));

        // Word for word what loading the file says, below the first line.
        dialogs->fileNames << path;
        // The same file now goes through the load button, which gives the second refusal to
        // compare with.
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 2);
        // section('\n', 1) drops the first line of both messages and compares the rest, including
        // the reason and the closing sentence.
        QCOMPARE(dialogs->warnings.last().section('\n', 1), refusal.section('\n', 1));
        // Covers both attempts: neither the refused comparison nor the refused load may touch the
        // fields.
        expectNoUpdate();
    }
};

QTEST_MAIN(SheetButtonsTest)
#include "sheet_buttons_test.moc"
