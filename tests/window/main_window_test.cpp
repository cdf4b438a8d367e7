// Drives the real window with key and mouse events on the offscreen platform.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "tests/support/default_output.h"
#include "tests/support/retype.h"
#include "tests/window/qt_files.h"
#include "tests/window/window_fixture.h"
#include "window/about.h"
#include "window/channel_panel.h"
#include "window/cp1251.h"
#include "window/help_window.h"
#include "window/main_window.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"

using namespace velmora;
using velmora::testing::retype;

namespace {

const QString kDefaultImage = QString::fromStdString(velmora::testing::kDefaultImage);

// Decodes the expected lines from Windows-1251, because the header line is Russian. linesOf()
// decodes the window's lines the same way, so the two lists can be compared whole and a failure
// prints readable text.
QStringList defaultLines()
{
    QStringList lines;
    for (const std::string& line : velmora::testing::kDefaultLines)
        lines << fromCp1251(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    return lines;
}

const QStringList kDefaultLines = defaultLines();

QStringList linesOf(const TClassMainForm_4335C70& window)
{
    QStringList lines;
    for (const std::string& line : window.hexLines().lines())
        lines << fromCp1251(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    return lines;
}

// The byte of the channel block at `index` (0-12), as its two hex digits.
QByteArray blockByte(const TClassChildGroupBox_3EBE4C0& panel, int index)
{
    // A byte takes three characters in the block, two digits and a space: byte 10 starts at
    // character 30. Before the first update the block is empty, and so is the result.
    return panel.Block().mid(3 * index, 2);
}

} // namespace

class MainWindowTest : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    void init() { showStartedWindow(); }
    void cleanup() { closeWindow(); }

    void startsEmptyThenShowsTheDefaultsWithoutUserAction()
    {
        startWindow(); // a new window, before the message loop has run
        QVERIFY(window->codeView()->toPlainText().isEmpty());
        QCOMPARE(window->hexLines().size(), 0u);
        QVERIFY(channels()->Block().isEmpty());
        QCOMPARE(channels()->purposeBox(0)->text(), QStringLiteral("технол"));

        window->show();
        // QTRY_COMPARE runs the event loop while it waits, which lets the delayed start-up updates
        // happen. Both emissions must already carry the complete block, not a partly filled one.
        QTRY_COMPARE(blocks->count(), 2);
        for (const QList<QVariant>& emission : *blocks)
            QCOMPARE(emission.at(0).toByteArray(), QByteArray("14 14 14 14 14 14 14 14 3C 19 78 00 FE "));
        QCOMPARE(images->count(), 2);
        QCOMPARE(window->codeView()->toPlainText(), kDefaultImage);
        QCOMPARE(linesOf(*window), kDefaultLines);
        QCOMPARE(linesOf(*window).first(), QStringLiteral("Замените эти строки в файле прошивки Velmora"));

        // The last block byte is FE: bit 0 is clear, so channel 1 reads "охрана", and the set bits
        // 1-7 make the others "технол". The byte before it is 00, which gives "НЗ" on all eight
        // contacts.
        QCOMPARE(channels()->purposeBox(0)->text(), QStringLiteral("охрана"));
        for (int channel = 1; channel < 8; ++channel)
            QCOMPARE(channels()->purposeBox(channel)->text(), QStringLiteral("технол"));
        for (int channel = 0; channel < 8; ++channel)
            QCOMPARE(channels()->contactBox(channel)->text(), QStringLiteral("НЗ"));
        for (int index = 0; index < 10; ++index)
            QCOMPARE(phones()->phoneField(index)->text(), QStringLiteral("79160000000"));
        QCOMPARE(phones()->alarmRecipientsField()->text(), QStringLiteral("1"));
        QCOMPARE(phones()->powerArmRecipientsField()->text(), QStringLiteral("1"));
    }

    void rebuildBeforeTheTimerGivesTheFullBlock()
    {
        startWindow();
        QVERIFY(channels()->Block().isEmpty());
        // Rebuild() works at once, without the event loop: one call, one emission, and the same 13
        // bytes that the start-up updates arrive at.
        channels()->Rebuild();
        QCOMPARE(blocks->count(), 1);
        QCOMPARE(channels()->Block(), QByteArray("14 14 14 14 14 14 14 14 3C 19 78 00 FE "));
    }

    void byteFieldTyping_data()
    {
        QTest::addColumn<QString>("typed"); // after selecting the whole text
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("byte"); // in the block
        QTest::addColumn<int>("updates");     // one per accepted keystroke

        // clang-format off
        QTest::newRow("0") << "0" << "0" << QByteArray("00") << 1;
        QTest::newRow("7") << "7" << "7" << QByteArray("07") << 1;
        // Leading zeros stay as typed. The value goes 0, 0, 7, and the second keystroke still
        // counts as an update although the byte does not change.
        QTest::newRow("007") << "007" << "007" << QByteArray("07") << 3;
        QTest::newRow("10") << "10" << "10" << QByteArray("0A") << 2;
        QTest::newRow("255") << "255" << "255" << QByteArray("FF") << 3;
        // Typing passes through 2 and 25. The third digit makes 256, which is cut to 255 before
        // the block goes out, so there are three updates and not a fourth for the correction.
        QTest::newRow("256 clamps") << "256" << "255" << QByteArray("FF") << 3;
        // Three digits are the limit. The 4 is dropped without an update, and 123 is 7B.
        QTest::newRow("fourth digit refused") << "1234" << "123" << QByteArray("7B") << 3;
        // clang-format on
    }

    void byteFieldTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, byte);
        QFETCH(int, updates);

        NumericField* field = channels()->relayOffDelayField();
        field->setFocus();
        // With the default 120 selected, the first key replaces it. Without the selection the
        // field would already be full with three digits.
        field->selectAll();
        for (QChar c : typed) {
            const int before = blocks->count();
            QTest::keyClick(field, c.toLatin1());
            QVERIFY(blocks->count() - before <= 1); // never more than one block per keystroke
        }
        QCOMPARE(field->text(), shown);
        QCOMPARE(blockByte(*channels(), 10), byte);
        // The count has to match exactly: a refused key that still sent a block would pass the
        // check in the loop but fail here.
        QCOMPARE(blocks->count(), updates);
        QCOMPARE(images->count(), updates);
        QCOMPARE(blocks->last().at(0).toByteArray(), channels()->Block());
    }

    // Replacing the text with the clamped value must not throw the caret to the end. It stays
    // behind the typed digit, at 2, where a plain setText() would leave it at 3.
    void clampKeepsTheCaret()
    {
        NumericField* field = channels()->delayField(2);
        field->setFocus();
        field->setCursorPosition(1); // "2|0"
        QTest::keyClick(field, '9'); // "290" -> "255"
        QCOMPARE(field->text(), QStringLiteral("255"));
        QCOMPARE(field->cursorPosition(), 2);
        QCOMPARE(blockByte(*channels(), 2), QByteArray("FF"));
        expectOneUpdate();
    }

    void nonDigitsAreRefusedWithTheCaretPutBack()
    {
        NumericField* field = channels()->delayField(0);
        field->setFocus();
        field->setCursorPosition(1);
        for (char key : {'a', ' ', '-', '+'}) {
            QTest::keyClick(field, key);
            QCOMPARE(field->text(), QStringLiteral("20"));
            QCOMPARE(field->cursorPosition(), 1);
        }
        // A paste with one bad character is refused as a whole; the 5 is not picked out of "x5".
        QApplication::clipboard()->setText(QStringLiteral("x5"));
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), QStringLiteral("20"));
        QCOMPARE(field->cursorPosition(), 1);
        expectNoUpdate();
        QCOMPARE(window->codeView()->toPlainText(), kDefaultImage);
    }

    void emptiedFieldShowsZeroAndIsAnnounced()
    {
        NumericField* field = channels()->armingDelayField();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QStringLiteral("0"));
        QCOMPARE(blockByte(*channels(), 8), QByteArray("00"));
        // Deleting the text and putting the "0" in its place are two changes of the text but must
        // reach the listeners as one update.
        expectOneUpdate();
        QVERIFY(window->codeView()->toPlainText().startsWith(QStringLiteral("14 14 14 14 14 14 14 14 00 19 ")));
    }

    // Cleared as a user clears a field, then typed into: the "0" the emptied
    // field shows reads as 0 at once and gives way to the first digit typed.
    void clearedFieldTakesTheDigitsTypedNext_data()
    {
        QTest::addColumn<bool>("count");     // a recipient count, else the relay-off delay
        QTest::addColumn<bool>("selectAll"); // Ctrl+A and Delete, else Backspace three times
        QTest::addColumn<QString>("typed");
        QTest::addColumn<unsigned>("value");
        QTest::addColumn<QString>("clearedLine"); // the HEX line of EEPROM bytes 8-15
        QTest::addColumn<QString>("typedLine");

        // The data holds each EEPROM byte followed by 00: 3C, 19, the relay-off delay, the contact
        // mask, FE, the two recipient counts and 37, the first digit of phone 1. The last two
        // digits are the checksum, which makes the line's bytes add up to 0 modulo 256. Raising
        // the delay from 00 to B4 (180) therefore lowers it from 12 to 5E.
        const QString relayOffZero = QStringLiteral(":104210003C00190000000000FE0001000100370012");
        const QString relayOff180 = QStringLiteral(":104210003C001900B4000000FE000100010037005E");
        const QString alarmZero = QStringLiteral(":104210003C00190078000000FE000000010037009B");
        const QString alarm10 = QStringLiteral(":104210003C00190078000000FE000A000100370091");
        // clang-format off
        QTest::newRow("byte, Backspace") << false << false << "180" << 180u << relayOffZero << relayOff180;
        QTest::newRow("byte, Ctrl+A Delete") << false << true << "180" << 180u << relayOffZero << relayOff180;
        QTest::newRow("count, Backspace") << true << false << "10" << 10u << alarmZero << alarm10;
        QTest::newRow("count, Ctrl+A Delete") << true << true << "10" << 10u << alarmZero << alarm10;
        // clang-format on
    }

    void clearedFieldTakesTheDigitsTypedNext()
    {
        QFETCH(bool, count);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(unsigned, value);
        QFETCH(QString, clearedLine);
        QFETCH(QString, typedLine);

        NumericField* field = count ? phones()->alarmRecipientsField() : channels()->relayOffDelayField();
        field->setFocus();
        field->end(false);
        if (selectAll) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            // Three presses clear "120". The count field starts as "1", so there the first press
            // already empties it and the other two fall on the "0" shown instead, which has to
            // come back each time.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(field, Qt::Key_Backspace);
        }
        QCOMPARE(field->text(), QStringLiteral("0"));
        QCOMPARE(field->value(), 0u);
        // The "0" is left selected so that the next digit replaces it. With the caret merely
        // behind it, typing 180 would begin with "01" and keep the leading zero.
        QCOMPARE(field->selectedText(), QStringLiteral("0"));
        QCOMPARE(linesOf(*window).at(2), clearedLine);

        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        QCOMPARE(field->value(), value);
        // After the first digit the selection must be gone, or the second digit would replace the
        // first.
        QVERIFY(!field->hasSelectedText());
        QStringList expected = kDefaultLines;
        expected[2] = typedLine;
        QCOMPARE(linesOf(*window), expected);
    }

    void countFieldRule_data()
    {
        QTest::addColumn<QString>("typed"); // typed after the "1" already there
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("group");

        // clang-format off
        QTest::newRow("15 becomes 10") << "5" << "10" << 2 << "0A";
        QTest::newRow("10 stays") << "0" << "10" << 2 << "0A";
        QTest::newRow("letter refused") << "x" << "1" << 1 << "01";
        // clang-format on
    }

    void countFieldRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        QFETCH(QString, group);

        NumericField* field = phones()->alarmRecipientsField();
        field->setFocus();
        field->setCursorPosition(1);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->cursorPosition(), caret);
        // The alarm count is EEPROM byte 13. The image starts with three characters per byte, so
        // its group begins at 3 * 13 = 39.
        QCOMPARE(window->codeView()->toPlainText().mid(39, 3), group + QLatin1Char(' '));
        // A refused letter leaves the "1" and must send nothing; an accepted digit sends one block
        // and one image.
        const int expected = shown == QStringLiteral("1") ? 0 : 1;
        QCOMPARE(images->count(), expected);
        QCOMPARE(blocks->count(), expected);
    }

    void countFieldPasteAndEmpty()
    {
        NumericField* field = phones()->powerArmRecipientsField();
        field->setFocus();
        field->selectAll();
        // The number is too large for 32 bits. It must end at the limit of 10, not at whatever an
        // overflowing conversion leaves.
        QApplication::clipboard()->setText(QStringLiteral("999999999999"));
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), QStringLiteral("10"));
        expectOneUpdate();
        // The power-arm count is EEPROM byte 14, so its group begins at 3 * 14 = 42.
        QCOMPARE(window->codeView()->toPlainText().mid(42, 3), QStringLiteral("0A "));

        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("0"));
        expectOneUpdate();
        QCOMPARE(window->codeView()->toPlainText().mid(42, 3), QStringLiteral("00 "));
    }

    void checkBoxesFollowTheirMasks()
    {
        QCheckBox* contact5 = channels()->contactBox(4);
        QTest::mouseClick(contact5, Qt::LeftButton);
        QCOMPARE(contact5->text(), QStringLiteral("НО"));
        // Channel n has bit n - 1 in the contact mask: channel 5 is bit 4, or 10 in hex. "НО" sets
        // the bit and "НЗ" clears it.
        QCOMPARE(blockByte(*channels(), 11), QByteArray("10"));
        for (int channel = 0; channel < 8; ++channel)
            if (channel != 4)
                QCOMPARE(channels()->contactBox(channel)->text(), QStringLiteral("НЗ"));
        expectOneUpdate();
        QTest::mouseClick(contact5, Qt::LeftButton);
        QCOMPARE(contact5->text(), QStringLiteral("НЗ"));
        QCOMPARE(blockByte(*channels(), 11), QByteArray("00"));
        expectOneUpdate();

        QTest::mouseClick(channels()->contactBox(2), Qt::LeftButton);
        QCOMPARE(blockByte(*channels(), 11), QByteArray("04"));
        // Channel 3 was switched just above (04). It is left out here because a second click would
        // clear its bit again and the mask would end at FB.
        for (int channel = 0; channel < 8; ++channel)
            if (channel != 2)
                QTest::mouseClick(channels()->contactBox(channel), Qt::LeftButton);
        QCOMPARE(blockByte(*channels(), 11), QByteArray("FF"));
        // Drops the updates from the contact clicks, so that the count of 3 below covers the
        // purpose clicks alone.
        resetSpies();

        QCheckBox* purpose8 = channels()->purposeBox(7);
        QTest::mouseClick(purpose8, Qt::LeftButton);
        QCOMPARE(purpose8->text(), QStringLiteral("охрана"));
        // In the purpose mask a clear bit means "охрана". Channel 1 has it by default (FE);
        // clearing bit 7 for channel 8 as well gives 7E.
        QCOMPARE(blockByte(*channels(), 12), QByteArray("7E"));
        QTest::mouseClick(purpose8, Qt::LeftButton);
        QCheckBox* purpose1 = channels()->purposeBox(0);
        QTest::mouseClick(purpose1, Qt::LeftButton);
        QCOMPARE(purpose1->text(), QStringLiteral("технол"));
        // Channel 8 is back to "технол" by now, so switching channel 1 over sets the last clear
        // bit: FE becomes FF.
        QCOMPARE(blockByte(*channels(), 12), QByteArray("FF"));
        QCOMPARE(blocks->count(), 3);

        QTest::keyClick(purpose1, Qt::Key_Space); // the keyboard toggles too
        QCOMPARE(purpose1->text(), QStringLiteral("охрана"));
        QCOMPARE(blockByte(*channels(), 12), QByteArray("FE"));
    }

    // End to end: one keystroke, one changed record. Which record each digit
    // of each phone changes is covered in the app tests.
    void phoneKeystrokeChangesOnlyItsRecord()
    {
        QLineEdit* field = phones()->phoneField(2); // its number fills EEPROM bytes 37-47
        field->setFocus();
        // The phone field is already full with eleven characters. Selecting the first digit lets
        // the 4 replace it; otherwise the key would be refused.
        field->setSelection(0, 1);
        QTest::keyClick(field, '4');
        expectOneUpdate();
        QCOMPARE(channels()->Block(), QByteArray("14 14 14 14 14 14 14 14 3C 19 78 00 FE "));
        QStringList expected = kDefaultLines;
        expected[5] = QStringLiteral(":1042400030003000300030003000340039003100E0"); // record 4, bytes 32-39
        QCOMPARE(linesOf(*window), expected);
    }

    void phoneFieldTakesElevenCharacters()
    {
        QLineEdit* field = phones()->phoneField(0);
        field->setFocus();
        field->end(false);
        QTest::keyClick(field, '5');
        QCOMPARE(field->text(), QStringLiteral("79160000000"));
        expectNoUpdate();
    }

    void invalidPhoneIsMarkedAndShownAsAssembled()
    {
        QLineEdit* field = phones()->phoneField(2);
        const QColor normal = field->palette().color(QPalette::Base);
        // At start a placeholder that gets no SMS: a notice, not an error.
        QVERIFY2(field->toolTip().startsWith(QStringLiteral("Номер 3 не изменён (79160000000): СМС на этот номер")),
                 qPrintable(field->toolTip()));
        const QString notice = field->toolTip();
        retype(field, QStringLiteral("7"));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QString());
        QCOMPARE(images->count(), 2);
        QVERIFY(field->toolTip().contains(QStringLiteral("Номер 3: пусто")));
        QVERIFY(field->palette().color(QPalette::Base) != normal);

        const QString image = window->codeView()->toPlainText();
        QVERIFY(image.contains(QStringLiteral("3739313630303030303030  3739313630303030303030")));
        QCOMPARE(window->hexLines().size(), 16u); // header and records 0-14, no end record

        QTest::keyClicks(field, QStringLiteral("7916000000a"));
        QVERIFY(field->toolTip().contains(QStringLiteral("«a» на месте 11")));
        QVERIFY(window->codeView()->toPlainText().contains(QStringLiteral(" 37393136303030303030a ")));

        field->setSelection(10, 1);
        QTest::keyClick(field, '0');
        QCOMPARE(field->toolTip(), notice);
        QCOMPARE(field->palette().color(QPalette::Base), normal);
        QCOMPARE(linesOf(*window), kDefaultLines);
    }

    void savesTheDefaultLinesByteForByte()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Config_EEPROM_Velmora.txt"));
        writeFile(path, QByteArray(4000, 'x')); // longer than the new content

        // The file names queued here are the answers that the fake dialog gives, one for each time
        // it is asked.
        dialogs->fileNames << path;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->asked, 1);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));

        // The default file's bytes as written out by hand (Windows-1251 header,
        // 18 lines each ended by CR LF); their form is checked in the app tests.
        QCOMPARE(readFile(path),
                 QByteArray::fromStdString(velmora::testing::fileBytes(velmora::testing::kDefaultLines)));

        // A name without an extension is used as typed.
        const QString bare = folder.filePath(QStringLiteral("config"));
        dialogs->fileNames << bare;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QVERIFY(QFile::exists(bare));
        // Exactly two files: saving leaves no temporary file behind and adds no extension to the
        // bare name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    }

    // A Russian file name reaches the engine whole (UTF-8), for saving and
    // for loading, and the window names it in its messages.
    void savesAndLoadsUnderARussianName()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Конфиг объекта.txt"));
        dialogs->fileNames << path;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        // The folder listing is compared, not just the file's existence, so a name garbled on its
        // way to the engine would show up here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Конфиг объекта.txt")});
        QCOMPARE(readFile(path),
                 QByteArray::fromStdString(velmora::testing::fileBytes(velmora::testing::kDefaultLines)));

        // An edit before loading makes the load visible: without it, a load that did nothing would
        // still leave the default lines.
        retype(phones()->phoneField(0), QStringLiteral("79101234567"));
        QVERIFY(linesOf(*window) != kDefaultLines);
        dialogs->fileNames << path;
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->unsavedQuestions.size(), 1); // the changed number, not saved
        QCOMPARE(linesOf(*window), kDefaultLines);
        QCOMPARE(window->codeView()->toPlainText(), kDefaultImage);

        // The folder exists and the file does not, so the load fails on the name itself. The
        // warning must give the full path on a line of its own, with the Russian name intact.
        const QString missing = folder.filePath(QStringLiteral("Нет такого.txt"));
        dialogs->fileNames << missing;
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY2(dialogs->warnings.first().contains(QStringLiteral("Файл: ") + QDir::toNativeSeparators(missing) +
                                                    QLatin1Char('\n')),
                 qPrintable(dialogs->warnings.first()));
    }

    void cancelWritesNothing()
    {
        // Run from an empty folder: a cancelled save must not fall back to the default name there.
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // An empty name is what the dialog returns when the user cancels it.
        dialogs->fileNames << QString();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        // Put back before the checks: a failing check returns at once, and the later tests would
        // run in a temporary folder that is deleted with this scope.
        QDir::setCurrent(previous);
        QCOMPARE(dialogs->asked, 1);
        QVERIFY(dialogs->warnings.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void invalidNumbersAreRefusedBeforeTheDialog()
    {
        retype(phones()->phoneField(2), QStringLiteral("7916"));
        retype(phones()->phoneField(6), QStringLiteral("+7916000000"));
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->asked, 0);
        QCOMPARE(dialogs->warnings.size(), 1);
        const QString& warning = dialogs->warnings.first();
        QVERIFY(warning.contains(QStringLiteral("Номер 3: 4 цифры из 11")));
        QVERIFY(warning.contains(QStringLiteral("Номер 7: «+» на месте 1")));
        QVERIFY(!warning.contains(QStringLiteral("Номер 1:")));
    }

    void saveBeforeTheFirstUpdateIsRefused()
    {
        // The new window has no HEX lines until events are processed, and clicking here does not
        // wait for that. Saving must warn instead of writing an empty file.
        startWindow();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->asked, 0);
        QCOMPARE(dialogs->warnings.size(), 1);
    }

    void failedWriteIsReportedAndKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("no-such-folder/out.txt"));
        dialogs->fileNames << missing;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY(dialogs->warnings.first().contains(QDir::toNativeSeparators(missing)));
        QVERIFY(
            dialogs->warnings.first().contains(QStringLiteral("Причина: такого файла или папки нет\n"
                                                              "Выберите существующую папку.")));
        // Saving does not create the missing folder on the user's behalf.
        QVERIFY(QDir(folder.path()).isEmpty());

        // A folder in place of the file: refused, nothing touched.
        const QString taken = folder.filePath(QStringLiteral("taken"));
        // The folder is given something inside, so the check at the end shows that its content
        // survives the refused save too.
        QVERIFY(QDir().mkpath(taken + QStringLiteral("/inside")));
        dialogs->fileNames << taken;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 2);
        QVERIFY(dialogs->warnings.last().contains(QDir::toNativeSeparators(taken)));
        QVERIFY(QFileInfo(taken + QStringLiteral("/inside")).isDir());
    }

    void helpWindowIsOneWindowShownWhereItWas()
    {
        TClassChildForm_447E7B0* help = window->helpWindow();
        QVERIFY(!help->isVisible());
        QTest::mouseClick(window->helpButton(), Qt::LeftButton);
        QTest::mouseClick(window->helpButton(), Qt::LeftButton);
        QVERIFY(help->isVisible());
        QCOMPARE(window->findChildren<TClassChildForm_447E7B0*>().size(), 1);
        QCOMPARE(help->windowTitle(), QStringLiteral("Справка"));

        const QStringList lines = help->textBox()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 75); // 74 lines, each ended by a line break
        QVERIFY(lines.first().isEmpty());
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Конфигуратор EEPROM для GSM сигнализации Velmora с сайта ")));
        // The original guide first, unchanged; the added section after it.
        QCOMPARE(lines.at(44), QStringLiteral("4. прошейте микроконтроллер измененным НЕХ-файлом."));
        QVERIFY(lines.at(45).isEmpty());
        QCOMPARE(lines.at(46), QStringLiteral("Дополнительные возможности конфигуратора:"));
        const QString added = lines.mid(46).join(QLatin1Char('\n'));
        for (const char* fact : {"Кнопка \"Загрузить настройки из HEX…\"",
                                 "Кнопка \"Записать в файл прошивки…\"",
                                 "Кнопка \"Лист настроек…\"",
                                 "в EEPROM не записывается",
                                 "Кнопка \"Сравнить с файлом…\"",
                                 "\"Настройки EEPROM совпадают\"",
                                 "Программу и слово конфигурации эта кнопка не сравнивает",
                                 "Поля окна при этом не меняются",
                                 "ровно из 11 цифр",
                                 "номер в виде 89101234567",
                                 "номер 79160000000",
                                 "равно 0",
                                 "16 строк области EEPROM",
                                 "\":00000001FF\"",
                                 "\"Замените эти строки в файле прошивки Velmora\" в прошивку не вставляйте",
                                 "слова конфигурации",
                                 "от 0 до 25,5 секунды",
                                 "Ctrl+1",
                                 "Заполнить неизменённые номера номером 1",
                                 "вариант прошивки",
                                 "с объектом и датой",
                                 "Меню \"Объект\"",
                                 "\"Новый объект\" (Ctrl+N)",
                                 "\"Объекты…\" (Ctrl+Shift+O)",
                                 "\"Сохранить объект\" (Ctrl+Shift+S)",
                                 "\"Сохранить как шаблон…\"",
                                 "velmora-site.json",
                                 "\"Подготовить объект…\" (Ctrl+Shift+P)",
                                 "\"Проверить…\" (Ctrl+Shift+K)",
                                 "акт проверки (PDF)",
                                 "\"Экспорт…\""})
            QVERIFY2(added.contains(QString::fromUtf8(fact)), fact);
        QVERIFY(help->textBox()->isReadOnly());

        help->move(help->pos() + QPoint(17, 23));
        const QPoint moved = help->pos();
        help->close();
        QVERIFY(!help->isVisible());
        QTest::mouseClick(window->helpButton(), Qt::LeftButton);
        QVERIFY(help->isVisible());
        QCOMPARE(help->pos(), moved);

        // The main window keeps working while the guide is open.
        retype(channels()->delayField(0), QStringLiteral("5"));
        QVERIFY(window->codeView()->toPlainText().startsWith(QStringLiteral("05 ")));
    }

    void closingTheMainWindowEndsTheProgram()
    {
        // The guide is opened first because Qt ends the program when the last visible window
        // closes. A guide left open would keep the event loop running after the main window is
        // gone.
        window->helpWindow()->Show();
        bool watchdogFired = false;
        // The close is put off until exec() is running; closing before that would give the loop
        // nothing to end on.
        QTimer::singleShot(50, window.get(), [this] { window->close(); });
        QTimer::singleShot(5000, qApp, [&watchdogFired] {
            watchdogFired = true;
            qApp->exit(1);
        });
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!watchdogFired);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->helpWindow()->isVisible());
    }

    void onlyTheExactFirstArgumentAsksForTheAboutBox()
    {
        // The argument counts bare or in a full pair of quotes. Letter case, surrounding spaces
        // and a missing closing quote each make it a different argument.
        QVERIFY(isAboutArgument("/ih"));
        QVERIFY(isAboutArgument("\"/ih\""));
        for (const char* other : {"", "/IH", "/Ih", "/ih ", " /ih", "-ih", "/i", "\"/ih", "/ihh"})
            QVERIFY2(!isAboutArgument(other), other);
    }

    void enterChangesNothing()
    {
        // One field of each kind: a byte, a phone and a count. The casts are needed because the
        // list must have a single element type and the number fields are of a derived class.
        for (QLineEdit* field : {static_cast<QLineEdit*>(channels()->delayField(0)), phones()->phoneField(0),
                                 static_cast<QLineEdit*>(phones()->alarmRecipientsField())}) {
            field->setFocus();
            // Qt tells the main Return key from the Enter key of the number pad, so both are
            // pressed.
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
        }
        expectNoUpdate();
        QCOMPARE(linesOf(*window), kDefaultLines);
    }

    void windowHasFixedSizeAndCentres()
    {
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Centred in the screen's available area, the frame the window system
        // adds (5 pixels across, 40 down with the title bar) taken into
        // account: the same gap to the pixel on either side.
        const QRect screen = window->screen()->availableGeometry();
        const QRect outer(window->pos(), window->size() + QSize(5, 40));
        const int left = outer.left() - screen.left();
        // QRect::right() and bottom() give the last pixel inside the rectangle. Both rectangles
        // are measured that way, so the difference is the true gap.
        const int right = screen.right() - outer.right();
        const int above = outer.top() - screen.top();
        const int below = screen.bottom() - outer.bottom();
        const QString gaps =
            QStringLiteral("%1 left, %2 right, %3 above, %4 below").arg(left).arg(right).arg(above).arg(below);
        // One pixel of difference is allowed, since an odd remainder cannot be split evenly.
        QVERIFY2(left >= 0 && std::abs(left - right) <= 1, qPrintable(gaps));
        QVERIFY2(above >= 0 && std::abs(above - below) <= 1, qPrintable(gaps));
        // Every control fits above the status bar.
        // Places on the client area (the buttons sit in a bar of their own below the fields).
        auto placed = [this](const QWidget* widget) {
            return QRect(widget->mapTo(window->centralWidget(), QPoint(0, 0)), widget->size());
        };
        QVERIFY(placed(window->saveButton()).bottom() < window->centralWidget()->height());
        QVERIFY(placed(window->loadButton()).bottom() < window->centralWidget()->height());
        QCOMPARE(placed(window->firmwareButton()).right(), placed(window->helpButton()).right());
        QCOMPARE(placed(window->saveButton()), QRect(10, 605, 245, 20));
        // The third row, below the file buttons, the same 10 pixels above the status bar.
        QCOMPARE(placed(window->sheetButton()), QRect(10, 655, 245, 20));
        // The sheet button covers 10 to 254 across. This one starts 5 pixels further on, at 260,
        // and ends at 474.
        QCOMPARE(placed(window->comparisonButton()), QRect(260, 655, 215, 20));
        // bottom() is the last row inside the button, 655 + 20 - 1 = 674, hence the extra 1: with
        // a height of 685, 685 - 674 - 1 = 10.
        QCOMPARE(window->centralWidget()->height() - placed(window->sheetButton()).bottom() - 1, 10);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
