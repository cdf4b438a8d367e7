// File names whose bytes are not UTF-8, as Russian names from a Windows stick
// mounted without the right charset look on Linux: the window opens, saves
// and writes them under their own bytes and shows them with U+FFFD.
#include <QDate>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "hex/eeprom_output.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/window/window_fixture.h"
#include "window/local_path.h"
#include "window/startup_file.h"
#include "window/user_dialogs.h"

using namespace velmora;

namespace {

// A saved configuration whose phone 1 is 79101234567.
std::string savedConfiguration()
{
    // Phone 1 is the one value set; the rest stays at its defaults. The comparison test counts on
    // that when it expects a single differing row.
    Configuration configuration;
    configuration.phones.phones[0] = "79101234567";
    return update(configuration).lines.fileBytes();
}

// Narrow paths are the name's bytes on Linux.
void writeBytes(const std::string& path, const std::string& content)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read right after. It creates the file but no folders: those must exist first.
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened gives an empty string, so a test that looks for content fails on a
// missing file too.
std::string readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A shown name has one of these for each byte that cannot be decoded: "cfg\xff\xfe.hex" is shown
// as cfg, two marks, .hex.
const QChar kReplacement = QChar::ReplacementCharacter;

} // namespace

class ByteFileNamesTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    // Set by init() and emptied by cleanup(), so the path helpers work only while a test runs.
    std::unique_ptr<QTemporaryDir> scratch;

    // A file in the scratch folder, as bytes.
    std::string bytePath(const std::string& name) const
    {
        // Only the folder goes through encodeName(); the name is appended as raw bytes afterwards,
        // since a trip through QString could change them.
        return QFile::encodeName(scratch->path()).toStdString() + '/' + name;
    }

    // The same file as the user reads its name.
    QString shownName(const QString& name) const { return scratch->path() + QLatin1Char('/') + name; }

    // Read from the field on screen, so a check on it covers the way from the file to the window.
    QString phoneOne() const { return phones()->phoneField(0)->text(); }

    // Warnings are checked first, so a refused file fails with the window's own message. A failed
    // check returns from this helper only: the test is marked as failed, but its next lines still
    // run.
    void expectLoaded()
    {
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(phoneOne(), QStringLiteral("79101234567"));
    }

private slots:
    void init()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names are UTF-16; there are no bytes to keep");
#endif
        scratch = std::make_unique<QTemporaryDir>();
        showStartedWindow();
    }
    void cleanup()
    {
        closeWindow();
        // Qt does not list names that are not UTF-8, so it cannot remove them.
        std::filesystem::remove_all(QFile::encodeName(scratch->path()).toStdString());
        // Comes last because path() is needed above; by now the folder is gone from disk.
        scratch.reset();
    }

    // Qt's own save dialog shows the offered name with U+FFFD; kept as
    // offered, it is the offered name's bytes that are written, and a file
    // there is replaced only when the user says so (Qt's dialog looked for
    // the shown name and did not ask).
    void qtsSaveDialogKeepsTheOfferedBytes_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("taken");
        // With no file there no question is expected, so the reply is not used.
        QTest::newRow("a new file") << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("a file there, replaced") << true << int(QMessageBox::Yes) << true;
        QTest::newRow("a file there, kept") << true << int(QMessageBox::No) << false;
    }

    void qtsSaveDialogKeepsTheOfferedBytes()
    {
        QFETCH(bool, exists);
        QFETCH(int, reply);
        QFETCH(bool, taken);
        if (exists)
            writeBytes(bytePath("cfg\xff\xfe.txt"), "saved before");
        // Qt's own dialog, whatever platform theme the machine has.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QtUserDialogs real;
        const QString offered = pathFromEngine(bytePath("cfg\xff\xfe.txt"));
        QStringList shownInDialog;
        QStringList questions;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                shownInDialog << dialog->selectedFiles().value(0);
                static_cast<QDialog*>(dialog)->accept(); // the Save button
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                questions << box->text();
                box->button(static_cast<QMessageBox::StandardButton>(reply))->click();
            }
        });
        answer.start();
        const QString chosen = real.askSaveFileName(window.get(), offered);
        answer.stop();
        QCOMPARE(shownInDialog, QStringList{shownPath(offered)});
        QCOMPARE(enginePath(chosen), taken ? bytePath("cfg\xff\xfe.txt") : std::string());
        if (exists)
            QCOMPARE(questions,
                     QStringList{shownPath(offered) + QStringLiteral(" уже существует.\nХотите заменить его?")});
        else
            QVERIFY(questions.isEmpty());
    }

    void theCommandLineOpensIt()
    {
        const std::string file = bytePath("cfg\xff\xfe.hex");
        writeBytes(file, savedConfiguration());
        std::string program = "velmora-configurator";
        std::string argument = file;
        char* argv[] = {program.data(), argument.data()};
        window->fileActions().loadSettingsFrom(startupSettingsFile(commandLineArguments(2, argv)));
        expectLoaded();
    }

    void aRelativeArgumentOpensIt()
    {
        writeBytes(bytePath("cfg\xff\xfe.hex"), savedConfiguration());
        std::string program = "velmora-configurator";
        std::string argument = "cfg\xff\xfe.hex";
        char* argv[] = {program.data(), argument.data()};
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(QFile::encodeName(scratch->path()).toStdString());
        const QString file = startupSettingsFile(commandLineArguments(2, argv));
        std::filesystem::current_path(previous);
        window->fileActions().loadSettingsFrom(file);
        expectLoaded();
    }

    void aDropOpensIt()
    {
        writeBytes(bytePath("cfg\xff\xfe.hex"), savedConfiguration());
        // As a file manager drags it: the bytes percent-encoded.
        QMimeData data;
        // The slashes are left unencoded so that the folder remains a path; %FF%FE are the name's
        // two bytes, and each entry of a uri-list ends with CR LF.
        data.setData(QStringLiteral("text/uri-list"),
                     "file://" + QFile::encodeName(scratch->path()).toPercentEncoding("/") + "/cfg%FF%FE.hex\r\n");
        // The events are sent to the window itself, so the point over the phone panel is converted
        // to window coordinates.
        const QPoint where = window->phonePanel()->mapTo(window.get(), QPoint(20, 40));
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        // Waits, as the load may finish only after the drop event has been handled.
        QTRY_COMPARE(phoneOne(), QStringLiteral("79101234567"));
        expectLoaded();
    }

    void theLoadButtonOpensItAndSaveOffersANameNextToIt()
    {
        writeBytes(bytePath("cfg\xff\xfe.hex"), savedConfiguration());
        dialogs->fileNames << pathFromEngine(bytePath("cfg\xff\xfe.hex"));
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        expectLoaded();

        // An empty name is a cancelled dialog: only the proposal matters here.
        dialogs->fileNames << QString();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        // Folder and stem come from the loaded file, with .hex replaced by .txt.
        QCOMPARE(enginePath(dialogs->proposals.last()), bytePath("cfg\xff\xfe.txt"));
    }

    void aSaveWritesThatNameAndShowsItWithReplacementCharacters()
    {
        dialogs->fileNames << pathFromEngine(bytePath("out\xff\xfe.txt"));
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QVERIFY(std::filesystem::exists(bytePath("out\xff\xfe.txt")));
        QVERIFY(readBytes(bytePath("out\xff\xfe.txt")) == window->hexLines().fileBytes());
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Файл сохранён: ") +
                     shownName(QStringLiteral("out") + kReplacement + kReplacement + QStringLiteral(".txt")));
        // The next save starts in that folder.
        dialogs->fileNames << QString();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        // Unlike after a load, the proposal is the default name; only the folder comes from the
        // last save.
        QCOMPARE(enginePath(dialogs->proposals.last()), bytePath("Config_EEPROM_Velmora.txt"));
    }

    void aFolderNamedSoIsKept()
    {
        const std::string folder = bytePath("\xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8"); // "Настройки" in Windows-1251
        std::filesystem::create_directory(folder);
        writeBytes(folder + "/cfg.hex", savedConfiguration());
        // Answers are used in order: the load takes the file, the save gets the empty name.
        dialogs->fileNames << pathFromEngine(folder + "/cfg.hex") << QString();
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        expectLoaded();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(enginePath(dialogs->proposals.last()), folder + "/cfg.txt");
    }

    void theFirmwareIsReadAndWrittenUnderItsName()
    {
        const std::string firmware = bytePath("fw\xff\xfe.hex");
        writeBytes(firmware, velmora::testing::kFirmware);
        // The copy's name: the delivered file's, with the date (no site was
        // given yet); the offer has '_' for bytes no one can type, the copy
        // is written under the bytes chosen.
        const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
        const std::string copy = bytePath("fw\xff\xfe_" + date + ".hex");
        dialogs->fileNames << pathFromEngine(firmware) << pathFromEngine(copy);
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(enginePath(dialogs->suggestions.last()), bytePath("fw_" + date + ".hex"));
        QVERIFY(std::filesystem::exists(copy));
        QCOMPARE(dialogs->informations.size(), 1);
        const QString written = shownName(QStringLiteral("fw") + kReplacement + kReplacement + QLatin1Char('_') +
                                          QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".hex"));
        const QString source = shownName(QStringLiteral("fw") + kReplacement + kReplacement + QStringLiteral(".hex"));
        QVERIFY2(dialogs->informations.first().contains(QLatin1Char('\n') + written + QLatin1Char('\n')),
                 qPrintable(dialogs->informations.first()));
        QVERIFY2(dialogs->informations.first().endsWith(QLatin1Char('\n') + source),
                 qPrintable(dialogs->informations.first()));
    }

    void theSheetIsSavedUnderThatName()
    {
        dialogs->siteAnswers << QStringLiteral("Дом 12");
        dialogs->fileNames << pathFromEngine(bytePath("\xcb\xe8\xf1\xf2.pdf")); // "Лист" in Windows-1251
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QVERIFY(readBytes(bytePath("\xcb\xe8\xf1\xf2.pdf")).starts_with("%PDF-"));
        // Four bytes in the name, so four marks before .pdf.
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Лист настроек сохранён: ") +
                     shownName(QString(4, kReplacement) + QStringLiteral(".pdf")));
    }

    void theComparisonReadsItAndShowsTheName()
    {
        writeBytes(bytePath("cfg\xff\xfe.hex"), savedConfiguration());
        dialogs->fileNames << pathFromEngine(bytePath("cfg\xff\xfe.hex"));
        QTest::mouseClick(window->comparisonButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->comparisons.size(), 1);
        QCOMPARE(dialogs->comparisons.first().file,
                 shownName(QStringLiteral("cfg") + kReplacement + kReplacement + QStringLiteral(".hex")));
        // The window still holds its starting values, as comparing does not load the file.
        QCOMPARE(dialogs->comparisons.first().rows.size(), 1); // phone 1 differs
    }

    void aRefusalShowsTheNameWithReplacementCharacters()
    {
        writeBytes(bytePath("bad\xff\xfe.hex"), "not a HEX file\r\n");
        window->fileActions().loadSettingsFrom(pathFromEngine(bytePath("bad\xff\xfe.hex")));
        QCOMPARE(dialogs->warnings.size(), 1);
        const QString name = shownName(QStringLiteral("bad") + kReplacement + kReplacement + QStringLiteral(".hex"));
        QVERIFY2(dialogs->warnings.first().contains(QStringLiteral("Файл: ") + name + QLatin1Char('\n')),
                 qPrintable(dialogs->warnings.first()));
        // The file was read: the refusal is about its text, not a missing file.
        QVERIFY2(dialogs->warnings.first().contains(QStringLiteral("Файл не удалось прочитать как HEX-файл.")),
                 qPrintable(dialogs->warnings.first()));
    }
};

// QTEST_MAIN sets up the QApplication the widgets need. The .moc include has to follow the class,
// because a Q_OBJECT class defined in a .cpp gets its generated code from there.
QTEST_MAIN(ByteFileNamesTest)
#include "byte_file_names_test.moc"
