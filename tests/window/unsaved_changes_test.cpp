// The window knows whether its settings are saved: its title says so, and
// closing it, loading a file or dropping one with unsaved changes asks
// first, driven with keys and the mouse on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <memory>

#include "hex/eeprom_output.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/retype.h"
#include "tests/window/qt_files.h"
#include "tests/window/window_fixture.h"
#include "window/channel_panel.h"
#include "window/main_window.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"

using namespace velmora;
using Answer = UserDialogs::UnsavedChanges;
using velmora::testing::retype;

namespace {

// The title's fixed part. The tests add "[*]", Qt's placeholder for the modified mark:
// windowTitle() returns it as written, whether or not the mark is showing.
const QString kCaption = QStringLiteral("Конфигуратор EEPROM для GSM сигнализации www.velmora.example");
const QString kQuestion = QStringLiteral("Настройки в окне изменены и не сохранены.\n\nСохранить изменения?");

} // namespace

class UnsavedChangesTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> scratch;

    QString pathOf(const char* name) const { return scratch->filePath(QString::fromUtf8(name)); }
    // Channel 0's delay stands at 20 after start-up and in the saved file, so 20 means unchanged
    // and other values mean a change.
    QLineEdit* firstDelay() const { return channels()->delayField(0); }

    // A saved configuration with phone 1 set, to load: it differs from the
    // start-up settings, so the window can only be unmodified after loading
    // it when the loaded settings became the saved ones.
    QString savedFile()
    {
        const QString path = pathOf("Склад.txt");
        Configuration configuration;
        configuration.phones.phones[0] = "79101234567";
        writeFile(path, QByteArray::fromStdString(update(configuration).lines.fileBytes()));
        return path;
    }

    QLineEdit* phoneOne() const { return phones()->phoneField(0); }

    // The title as the window system shows it: Qt puts "*" for the mark
    // "[*]" while the settings are not saved, and nothing once they are.
    QString shownTitle() const { return window->windowHandle()->title(); }

    // Closes the window as Alt+F4 would; whether it closed.
    bool closeAsked()
    {
        // close() can be refused by the window, which then stays visible. The fixture still owns
        // the window after a successful close, so it can be asked.
        window->close();
        QCoreApplication::processEvents();
        return !window->isVisible();
    }

private slots:
    // Qt Test runs this before each test function and each data row. If the folder cannot be made,
    // QVERIFY returns before a window exists, which is why cleanup checks for one.
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        showStartedWindow();
    }

    void cleanup()
    {
        if (window)
            dialogs->unsavedAnswer = Answer::Discard; // let the fixture close it
        // The window goes before the folder, whose destructor deletes the files in it.
        closeWindow();
        scratch.reset();
    }

    void aValueTypedBackIsNoChange()
    {
        QCOMPARE(window->windowTitle(), kCaption + QStringLiteral("[*]"));
        QVERIFY(!window->isWindowModified());
        retype(firstDelay(), QStringLiteral("25"));
        QVERIFY(window->isWindowModified());
        // Typing the starting value back clears the mark, so the window compares values and does
        // not just remember that something was edited.
        retype(firstDelay(), QStringLiteral("20"));
        QVERIFY(!window->isWindowModified());
        QVERIFY(closeAsked());
        QVERIFY(dialogs->unsavedQuestions.isEmpty());
    }

    void closingWithChangesAsksFirst_data()
    {
        // The answer travels as an int, since its enum is not declared to the metatype system
        // here; the test casts it back.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the save dialog's answer; empty is a cancel
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("cancel keeps everything") << int(Answer::Cancel) << QString() << false << false;
        QTest::newRow("do not save") << int(Answer::Discard) << QString() << true << false;
        QTest::newRow("save") << int(Answer::Save) << QStringLiteral("saved.txt") << true << true;
        // Choosing to save is not enough: with the file dialog cancelled nothing is written, so
        // the window must stay open.
        QTest::newRow("save, then cancel its dialog") << int(Answer::Save) << QString() << false << false;
    }

    void closingWithChangesAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        retype(firstDelay(), QStringLiteral("25"));
        dialogs->unsavedAnswer = static_cast<Answer>(answer);
        // Queued for every row, though the rows that cancel or discard have no file to write. An
        // empty name stands for a cancelled dialog.
        dialogs->fileNames << (saveAs.isEmpty() ? QString() : scratch->filePath(saveAs));
        QCOMPARE(closeAsked(), closes);
        QCOMPARE(dialogs->unsavedQuestions, QStringList{kQuestion});
        // The name is fixed rather than taken from saveAs, which is empty in the rows where no
        // file may appear.
        QCOMPARE(QFile::exists(scratch->filePath(QStringLiteral("saved.txt"))), written);
        if (!closes) {
            QCOMPARE(firstDelay()->text(), QStringLiteral("25"));
            QVERIFY(window->isWindowModified());
        }
    }

    void loadingWithChangesAsksFirstAndConfirmsTheLoad()
    {
        const QString file = savedFile();
        retype(firstDelay(), QStringLiteral("25"));
        resetSpies();

        // Cancel: the fields keep what was typed.
        dialogs->unsavedAnswer = Answer::Cancel;
        dialogs->fileNames << file;
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(dialogs->unsavedQuestions.size(), 1);
        QCOMPARE(firstDelay()->text(), QStringLiteral("25"));
        expectNoUpdate();

        // Do not save: the file's settings, confirmed, and the title names the file.
        dialogs->unsavedAnswer = Answer::Discard;
        dialogs->fileNames << file;
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(dialogs->unsavedQuestions.size(), 2);
        QCOMPARE(firstDelay()->text(), QStringLiteral("20"));
        QCOMPARE(phoneOne()->text(), QStringLiteral("79101234567"));
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Настройки загружены: ") + QDir::toNativeSeparators(file));
        QCOMPARE(window->windowTitle(), QStringLiteral("Склад.txt[*] — ") + kCaption);
        QVERIFY(!window->isWindowModified());
        QCOMPARE(shownTitle(), QStringLiteral("Склад.txt — ") + kCaption);

        // Nothing unsaved: nothing asked.
        dialogs->fileNames << file;
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(dialogs->unsavedQuestions.size(), 2);
    }

    // After a load the file's settings are the saved ones: a change to them
    // is marked, and so is going back to the start-up settings.
    void theLoadedSettingsAreTheSavedOnes()
    {
        QCOMPARE(shownTitle(), kCaption);
        dialogs->fileNames << savedFile();
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(phoneOne()->text(), QStringLiteral("79101234567"));
        QCOMPARE(shownTitle(), QStringLiteral("Склад.txt — ") + kCaption);

        retype(phoneOne(), QStringLiteral("79160000000"));
        QCOMPARE(shownTitle(), QStringLiteral("Склад.txt* — ") + kCaption);
        retype(phoneOne(), QStringLiteral("79101234567"));
        QCOMPARE(shownTitle(), QStringLiteral("Склад.txt — ") + kCaption);
        QVERIFY(closeAsked());
        QVERIFY(dialogs->unsavedQuestions.isEmpty());
    }

    void aDroppedFileAsksTheSame()
    {
        const QString file = savedFile();
        retype(firstDelay(), QStringLiteral("25"));
        dialogs->unsavedAnswer = Answer::Cancel;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        // The events are sent straight to the window, so a point inside the phone panel is
        // converted to the window's coordinates.
        const QPoint where = window->phonePanel()->mapTo(window.get(), QPoint(20, 40));
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        // The drop is handled through the event loop, so the question may come after sendEvent has
        // returned; QTRY_COMPARE keeps running events until it does.
        QTRY_COMPARE(dialogs->unsavedQuestions.size(), 1);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(firstDelay()->text(), QStringLiteral("25"));
    }

    void aSavedFileAndAWrittenFirmwareCountAsSaved()
    {
        retype(firstDelay(), QStringLiteral("25"));
        dialogs->fileNames << pathOf("Дача.txt");
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window->windowTitle(), QStringLiteral("Дача.txt[*] — ") + kCaption);
        QVERIFY(!window->isWindowModified());

        retype(firstDelay(), QStringLiteral("30"));
        writeFile(pathOf("fw.hex"), QByteArray::fromStdString(velmora::testing::kFirmware));
        dialogs->fileNames << pathOf("fw.hex") << pathOf("fw_Дача.hex");
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(window->windowTitle(), QStringLiteral("fw_Дача.hex[*] — ") + kCaption);
        QVERIFY(!window->isWindowModified());
        QVERIFY(closeAsked());
        QVERIFY(dialogs->unsavedQuestions.isEmpty());
    }

    // A PDF cannot be loaded back: after a sheet the changes are still
    // unsaved, and closing asks as usual. The sheet's site line is the
    // site's name, which the title gives from then on; the site, not kept
    // anywhere yet, is what closing asks about.
    void aSheetDoesNotCountAsSaved()
    {
        retype(firstDelay(), QStringLiteral("25"));
        dialogs->fileNames << pathOf("Дача.txt");
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window->windowTitle(), QStringLiteral("Дача.txt[*] — ") + kCaption);

        retype(firstDelay(), QStringLiteral("35"));
        dialogs->siteAnswers << QStringLiteral("Дача");
        dialogs->fileNames << pathOf("sheet.pdf");
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QVERIFY(QFile::exists(pathOf("sheet.pdf")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Дача[*] — ") + kCaption);
        QVERIFY(window->isWindowModified());

        dialogs->unsavedAnswer = Answer::Cancel;
        QVERIFY(!closeAsked());
        QCOMPARE(dialogs->unsavedQuestions,
                 QStringList{QStringLiteral("Объект «Дача» изменён и не сохранён.\n\nСохранить изменения?")});
        QCOMPARE(firstDelay()->text(), QStringLiteral("35"));
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(UnsavedChangesTest)
#include "unsaved_changes_test.moc"
