// Files as a technician handles them: the dialogs start where the last file
// was, save offers a name next to a loaded file, a save is confirmed in the
// status bar, a file dropped on the window or named on the command line loads.
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include "hex/eeprom_output.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/retype.h"
#include "tests/window/qt_files.h"
#include "tests/window/window_fixture.h"
#include "window/startup_file.h"

using namespace velmora;
using velmora::testing::retype;

namespace {

// A saved configuration whose phone 1 is 79101234567.
QByteArray savedConfiguration()
{
    // The file text comes from update() and fileBytes(), so the tests load what the engine itself
    // writes. Everything except phone 1 keeps the values of a default Configuration.
    Configuration configuration;
    configuration.phones.phones[0] = "79101234567";
    return QByteArray::fromStdString(update(configuration).lines.fileBytes());
}

// Fields are counted from 0, so phone 1 is field 0, the same index savedConfiguration() fills.
QString phoneOne(const TClassChildGroupBox_447C760& panel)
{
    return panel.phoneField(0)->text();
}

} // namespace

class FileFeedbackTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    // Made anew in init() and dropped in cleanup(), so no test finds another's files; its
    // destructor removes the folder with its contents.
    std::unique_ptr<QTemporaryDir> scratch;

    QString makeFolder(const char* name) const
    {
        const QString path = scratch->filePath(QString::fromUtf8(name));
        QDir().mkpath(path);
        return path;
    }

    // Drags `paths` over the window and drops them; true when the window took the drag.
    bool drop(const QStringList& paths)
    {
        // The events keep only a pointer to this local object. That works because sendEvent()
        // delivers the event before it returns.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // Event positions are relative to the receiving widget, so a point on the phone panel is
        // mapped to the window's own coordinates.
        const QPoint where = window->phonePanel()->mapTo(window.get(), QPoint(20, 40));
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // Qt sends no drop to a widget that refused the drag's enter event, so none is sent here
        // either.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        return dropped.isAccepted();
    }

private slots:
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>();
        showStartedWindow();
    }
    void cleanup()
    {
        // The window goes first, while the folder with the files it used is still there.
        closeWindow();
        scratch.reset();
    }

    // The steps build on each other. The remembered folder moves from the current one to sites,
    // outputs and firmwares, while the offered base name stays "house 12" from the first load on,
    // whatever is saved or patched later.
    void dialogsFollowTheLastFileAndSaveOffersANameNextToIt()
    {
        // Nothing chosen yet: the program's folder and the default name.
        dialogs->fileNames << QString();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->proposals.last(),
                 QDir::current().absoluteFilePath(QStringLiteral("Config_EEPROM_Velmora.txt")));

        const QString sites = makeFolder("sites");
        const QString loaded = sites + QStringLiteral("/house 12.hex");
        writeFile(loaded, savedConfiguration());
        dialogs->fileNames << loaded;
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(phoneOne(*phones()), QStringLiteral("79101234567"));

        dialogs->fileNames << QString();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        // Folder and base name come from the loaded file, and .hex becomes .txt, so the offer is a
        // new name beside the loaded file.
        QCOMPARE(dialogs->proposals.last(), sites + QStringLiteral("/house 12.txt"));

        const QString outputs = makeFolder("outputs");
        dialogs->fileNames << outputs + QStringLiteral("/saved.txt");
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QVERIFY(QFile::exists(outputs + QStringLiteral("/saved.txt")));

        // The load is cancelled because only the folder it opened in matters: the save has moved
        // it from sites to outputs.
        dialogs->fileNames << QString();
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(dialogs->folders.last(), outputs);

        // The firmware's own dialog starts there too; the written copy's folder comes next.
        const QString firmwares = makeFolder("firmwares");
        writeFile(firmwares + QStringLiteral("/fw.hex"), QByteArray::fromStdString(velmora::testing::kFirmware));
        // The firmware button asks twice, first for the delivered file and then for the copy, so
        // two answers are queued in that order.
        dialogs->fileNames << firmwares + QStringLiteral("/fw.hex") << firmwares + QStringLiteral("/fw_EEPROM.hex");
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->folders.last(), outputs);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        dialogs->fileNames << QString();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        // The folder is that of the written copy, but the name still comes from the last loaded
        // settings: "fw" is not taken over.
        QCOMPARE(dialogs->proposals.last(), firmwares + QStringLiteral("/house 12.txt"));

        // A refused load changes neither the folder nor the offered name.
        dialogs->fileNames << sites + QStringLiteral("/missing.hex") << QString();
        // Answers are used in order: the missing file goes to this load, the empty name to the
        // save after it.
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->proposals.last(), firmwares + QStringLiteral("/house 12.txt"));
    }

    void aSaveIsConfirmedInTheStatusBarWithItsFullPath()
    {
        const QString path = makeFolder("out") + QStringLiteral("/site2.txt");
        dialogs->fileNames << path;
        // A key shortcut works only in the active window, so the test waits for activation before
        // it presses Ctrl+S.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(path));
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Файл сохранён: ") + QDir::toNativeSeparators(path));
        QVERIFY(dialogs->informations.isEmpty());
        QVERIFY(dialogs->warnings.isEmpty());
    }

    void aDroppedFileLoadsWithTheSameChecks()
    {
        const QString good = scratch->filePath(QStringLiteral("good.txt"));
        writeFile(good, savedConfiguration());
        QVERIFY(drop({good}));
        // The load runs from the event loop after drop() has returned, so the check has to keep
        // the loop running until the number appears.
        QTRY_COMPARE(phoneOne(*phones()), QStringLiteral("79101234567"));
        expectOneUpdate();
        QVERIFY(dialogs->warnings.isEmpty());

        // Two files, or no file at all, are not taken: nothing loads once the event loop has run.
        retype(phones()->phoneField(0), QStringLiteral("79101234588"));
        // Retyping the number can run updates of its own; they are cleared so that
        // expectNoUpdate() speaks of the drop alone.
        resetSpies();
        QVERIFY(!drop({good, good}));
        expectNoUpdate();
        // The typed number differs from the one in good.txt, so a load that did happen would show
        // here.
        QCOMPARE(phoneOne(*phones()), QStringLiteral("79101234588"));

        const QString broken = scratch->filePath(QStringLiteral("broken.hex"));
        writeFile(broken, QByteArray("not a HEX file\r\n"));
        retype(phones()->phoneField(0), QStringLiteral("79101234599"));
        resetSpies();
        QVERIFY(drop({broken}));
        // The contents play no part in accepting the drop. The broken file is taken and refused
        // only when it is read, again from the event loop.
        QTRY_COMPARE(dialogs->warnings.size(), 1);
        QVERIFY2(dialogs->warnings.first().contains(QStringLiteral("Файл: ") + QDir::toNativeSeparators(broken)),
                 qPrintable(dialogs->warnings.first()));
        QVERIFY(dialogs->warnings.first().startsWith(QStringLiteral("Настройки не загружены.")));
        QCOMPARE(phoneOne(*phones()), QStringLiteral("79101234599"));
        expectNoUpdate();
    }

    void theCommandLineNamesTheFileToLoad()
    {
        QCOMPARE(startupSettingsFile({QStringLiteral("velmora-configurator")}), QString());
        QCOMPARE(startupSettingsFile({QStringLiteral("velmora-configurator"), QStringLiteral("site2.txt")}),
                 QDir::current().absoluteFilePath(QStringLiteral("site2.txt")));
        QCOMPARE(startupSettingsFile(
                     {QStringLiteral("velmora-configurator"), QStringLiteral("/a/b.hex"), QStringLiteral("/c.hex")}),
                 QFileInfo(QStringLiteral("/a/b.hex")).absoluteFilePath());

        // A relative name is reported with its full folder, never "./site2.txt".
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(scratch->path()));
        window->fileActions().loadSettingsFrom(QStringLiteral("./site2.txt"));
        writeFile(QStringLiteral("site3.txt"), savedConfiguration());
        window->fileActions().loadSettingsFrom(
            startupSettingsFile({QStringLiteral("velmora-configurator"), QStringLiteral("site3.txt")}));
        QDir::setCurrent(previous);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY2(dialogs->warnings.first().contains(QStringLiteral("Файл: ") +
                                                    QDir::toNativeSeparators(scratch->path() + "/site2.txt") + '\n'),
                 qPrintable(dialogs->warnings.first()));
        QVERIFY(!dialogs->warnings.first().contains(QStringLiteral("./")));
        QCOMPARE(phoneOne(*phones()), QStringLiteral("79101234567"));
    }
};

QTEST_MAIN(FileFeedbackTest)
#include "file_feedback_test.moc"
