// «Подготовить объект…» and «Проверить…» through the dialogs seam, over a
// sites folder of the test's own: a whole site from «Новый объект» to a
// prepared folder in at most two dialogs besides its details, the result
// said in the status bar and kept in the site's history, the remembered
// firmware gone, changed or another variant's said plainly, and a
// programmer's read-back checked: a match in the status bar alone,
// differences listed in a dialog with the check's report.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <utility>

#include "files/firmware_patch.h"
#include "hex/record_writer.h"
#include "settings/eeprom_bytes.h"
#include "settings/fingerprint.h"
#include "sites/firmware_store.h"
#include "sites/template_store.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/retype.h"
#include "tests/window/painted_message.h"
#include "tests/window/site_fixture.h"
#include "window/numeric_field.h"

using namespace velmora;
using velmora::testing::retype;

namespace {

const char* const k52Firmware = "Velmora_5ch_2ds_pwr_v1.hex";
const char* const k8Firmware = "Velmora_8ch_pwr_v1.hex";

// A delivered firmware of the 8-channel variant: other program words than kFirmware's.
std::string eightChannelFirmware()
{
    const std::uint8_t words[] = {0x01, 0x30, 0x8B, 0x00};
    std::string text = ":020000040000FA\n";
    appendRecord(text, RecordType::Data, 0x0000, words, 4, "\n");
    return text + ":02400E00213F50\n:00000001FF\n";
}

SiteDetails detailsNamed(const char* name, FirmwareVariant variant = FirmwareVariant::Discrete5Thermometers2)
{
    SiteDetails details;
    details.texts.name = name;
    details.variant = variant;
    return details;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class SiteJobsTest : public QObject, protected SiteFixture {
    Q_OBJECT

private:
    QString firmware(const char* name, const std::string& text = velmora::testing::kFirmware)
    {
        const QString path = pathOf(QStringLiteral("Поставка/") + QString::fromUtf8(name));
        QDir().mkpath(folderOf(path));
        writeFile(path, QByteArray::fromStdString(text));
        return path;
    }

    static QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

    // «Новый объект», the site's numbers typed, then «Подготовить объект…»
    // with its details answered; the dialogs it took besides the details.
    int prepareNewSite(const SiteDetails& details)
    {
        const int before = dialogs->dialogCount() - static_cast<int>(dialogs->siteDetailsTitles.size());
        press("Ctrl+N");
        for (int number = 0; number < kPhoneCount; ++number)
            retype(phones()->phoneField(number), QStringLiteral("791076543%1").arg(10 + number));
        dialogs->siteDetailsAnswers << details;
        press("Ctrl+Shift+P");
        return dialogs->dialogCount() - static_cast<int>(dialogs->siteDetailsTitles.size()) - before;
    }

    // The newest entries of the site's history, their actions in order.
    QList<HistoryAction> actionsIn(const QString& folder)
    {
        QList<HistoryAction> actions;
        for (const HistoryEntry& entry : recordIn(folder).history)
            actions << entry.action;
        return actions;
    }

    QString preparedCopy(const QString& folder)
    {
        const SiteHistory history = recordIn(folder).history;
        const HistoryEntry* preparation = lastPreparation(history);
        return preparation ? QDir(folder).filePath(QString::fromStdString(preparation->file)) : QString();
    }

    // The chip read back as a programmer saves it: the copy's records with
    // line ends of its own, never the copy's very bytes.
    static QByteArray programmerRead(const QString& copy)
    {
        QFile file(copy);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray text = file.readAll();
        return text.contains("\r\n") ? QByteArray(text).replace("\r\n", "\n") : QByteArray(text).replace("\n", "\r\n");
    }

private slots:
    void init() { startWithOwnSitesFolder(); }
    void cleanup() { stopWindow(); }

    // The count the installer sees: the first site of a variant asks for its
    // firmware once; a later one asks nothing. With templates, «Новый
    // объект» asks which one first.
    void aWholeSiteTakesAtMostTwoDialogsBesidesItsDetails_data()
    {
        QTest::addColumn<bool>("templates");
        QTest::addColumn<int>("firstSite");
        QTest::addColumn<int>("laterSite");
        QTest::newRow("no templates") << false << 1 << 0;
        QTest::newRow("a template to choose") << true << 2 << 1;
    }

    void aWholeSiteTakesAtMostTwoDialogsBesidesItsDetails()
    {
        QFETCH(bool, templates);
        QFETCH(int, firstSite);
        QFETCH(int, laterSite);
        if (templates) {
            SiteTemplate dacha;
            dacha.name = "Дача";
            dacha.variant = FirmwareVariant::Discrete5Thermometers2;
            QVERIFY(std::holds_alternative<std::string>(saveTemplate(enginePath(root()), dacha, false)));
        }
        dialogs->fileNames << firmware(k52Firmware);
        QCOMPARE(prepareNewSite(detailsNamed("Дача Петровых")), firstSite);
        QVERIFY2(dialogs->warnings.isEmpty() && dialogs->offerTexts.isEmpty(),
                 qPrintable(dialogs->warnings.join('\n') + dialogs->offerTexts.join('\n')));
        const QString first = window->site().folder();
        QCOMPARE(actionsIn(first), (QList<HistoryAction>{HistoryAction::Preparation, HistoryAction::Sheet}));
        QCOMPARE(prepareNewSite(detailsNamed("Дача Ивановых")), laterSite);
        QVERIFY(window->site().folder() != first);
        QCOMPARE(actionsIn(window->site().folder()),
                 (QList<HistoryAction>{HistoryAction::Preparation, HistoryAction::Sheet}));
        QCOMPARE(dialogs->titles.count(
                     QStringLiteral("Выберите файл прошивки для варианта 5+2 (Velmora_5ch_2ds_pwr_v1.hex)")),
                 1);
    }

    // Nothing in the way: no box; the status bar names both files and the
    // fingerprint, alone, until the window's site changes; the title unmarked.
    void aPreparedSiteIsSaidInTheStatusBarUntilItChanges()
    {
        dialogs->fileNames << firmware(k52Firmware);
        prepareNewSite(detailsNamed("Дача Петровых"));
        const QString folder = window->site().folder();
        const SiteRecord record = recordIn(folder);
        QCOMPARE(record.history.size(), 2u);
        const HistoryEntry& copy = record.history[0];
        const HistoryEntry& sheet = record.history[1];
        QStringList expected{QString::fromStdString(copy.file), QString::fromStdString(sheet.file),
                             QString::fromUtf8(kRecordFileName)};
        QStringList there = filesIn(folder);
        expected.sort();
        there.sort();
        QCOMPARE(there, expected);
        const QString message = QStringLiteral("Объект подготовлен, отпечаток %1; прошивка запомнена для 5+2.")
                                    .arg(QString::fromStdString(copy.fingerprint));
        QVERIFY(dialogs->informations.isEmpty());
        QVERIFY2(paintsAlone(*window->statusBar(), message), qPrintable(window->statusBar()->currentMessage()));
        // Read whole at the window's own width, without hovering for the tooltip.
        QVERIFY(fitsWhole(*window->statusBar(), message));
        // Not timed out, as «Новый объект»'s message before it was: no timer of the bar's runs.
        for (const QTimer* timer : window->statusBar()->findChildren<QTimer*>())
            QVERIFY(!timer->isActive());
        QVERIFY(!window->isWindowModified());
        QCOMPARE(shownTitle(), QStringLiteral("Дача Петровых — ") + kCaption);

        // The details list what was done, newest first in their dialog.
        press("F2");
        QCOMPARE(dialogs->siteDetailsHistories.last(), record.history);

        // A change makes the message stale: it goes with it.
        retype(channels()->delayField(0), QStringLiteral("7"));
        QCOMPARE(window->statusBar()->currentMessage(), QString());
    }

    // What is prepared is the site's record: a site opened and changed is saved first.
    void theWindowsChangesAreSavedBeforeThePreparation()
    {
        dialogs->fileNames << firmware(k52Firmware);
        const QString folder = makeSite(firstSite());
        window->siteActions().openSite(folder);
        retype(channels()->delayField(0), QStringLiteral("42"));
        press("Ctrl+Shift+P");
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QVERIFY(dialogs->siteDetailsTitles.isEmpty()); // it has a name
        QCOMPARE(recordIn(folder).settings.channels.triggerDelay[0], 42u);
        const SettingsFileReading copy = readSettingsFile(enginePath(preparedCopy(folder)));
        QVERIFY(!copy.error);
        QCOMPARE(copy.configuration, shownSettings());
        QVERIFY(!window->isWindowModified());
    }

    // Numbers that cannot be written are refused before anything; phone
    // warnings are asked as the firmware write asks them.
    void theNumbersAreCheckedFirst_data()
    {
        QTest::addColumn<QString>("number2");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("a number too short") << "7910" << true << false;
        QTest::newRow("a warning, declined") << "89107654321" << false << false;
        QTest::newRow("a warning, taken") << "89107654321" << true << true;
    }

    void theNumbersAreCheckedFirst()
    {
        QFETCH(QString, number2);
        QFETCH(bool, goOn);
        QFETCH(bool, prepared);
        const QString folder = makeSite(firstSite());
        window->siteActions().openSite(folder);
        dialogs->fileNames << firmware(k52Firmware);
        retype(phones()->phoneField(1), number2);
        dialogs->continueAnswer = goOn;
        press("Ctrl+Shift+P");
        if (number2.size() < 11) {
            QCOMPARE(dialogs->warnings.size(), 1);
            QVERIFY2(dialogs->warnings.first().startsWith(
                         QStringLiteral("Объект не подготовлен: в списке есть неверные номера.")),
                     qPrintable(dialogs->warnings.first()));
        } else {
            QCOMPARE(dialogs->questions.size(), 1);
            QVERIFY2(dialogs->questions.first().endsWith(QStringLiteral("Подготовить объект всё равно?")),
                     qPrintable(dialogs->questions.first()));
        }
        QCOMPARE(recordIn(folder).history.size(), prepared ? 2u : 0u);
        QCOMPARE(filesIn(folder).size(), prepared ? 3 : 1);
    }

    // The remembered firmware that went or changed is said so, and another file offered.
    void aRememberedFirmwareGoneOrChangedIsSaid_data()
    {
        QTest::addColumn<bool>("changed"); // else removed
        QTest::addColumn<bool>("chooseAnother");
        QTest::addColumn<QString>("headline");
        const QString gone = QStringLiteral("Запомненная исходная прошивка для варианта 5+2 не открывается:");
        const QString changed =
            QStringLiteral("Запомненная исходная прошивка для варианта 5+2 изменилась с тех пор, как её запомнили:");
        QTest::newRow("gone, another chosen") << false << true << gone;
        QTest::newRow("gone, cancelled") << false << false << gone;
        QTest::newRow("changed, another chosen") << true << true << changed;
        QTest::newRow("changed, cancelled") << true << false << changed;
    }

    void aRememberedFirmwareGoneOrChangedIsSaid()
    {
        QFETCH(bool, changed);
        QFETCH(bool, chooseAnother);
        QFETCH(QString, headline);
        const QString delivered = firmware(k52Firmware);
        dialogs->fileNames << delivered;
        prepareNewSite(detailsNamed("Дача Петровых"));
        QVERIFY(QFile::exists(delivered));
        if (changed)
            writeFile(delivered, QByteArray::fromStdString(velmora::testing::kFirmwareWithShortEepromArea));
        else
            QVERIFY(QFile::remove(delivered));

        const QString again = firmware("Velmora_5ch_2ds_pwr_v1 (новая).hex");
        dialogs->offerAnswer = chooseAnother;
        dialogs->fileNames << again;
        prepareNewSite(detailsNamed("Дача Ивановых"));
        QCOMPARE(dialogs->offerTexts.size(), 1);
        QVERIFY2(
            dialogs->offerTexts.first().startsWith(headline + QLatin1Char('\n') + QDir::toNativeSeparators(delivered)),
            qPrintable(dialogs->offerTexts.first()));
        QCOMPARE(dialogs->offerButtons.first(), QStringLiteral("Выбрать файл прошивки…"));
        const QString second = window->site().folder();
        QCOMPARE(recordIn(second).history.size(), chooseAnother ? 2u : 0u);
        if (!chooseAnother)
            return;
        // Asked where the firmware was chosen last; the one chosen is remembered in its place.
        QCOMPARE(dialogs->folders.last(), folderOf(delivered));
        const auto store = readFirmwareStore(enginePath(root()));
        QVERIFY(std::holds_alternative<FirmwareStore>(store));
        const RememberedFirmware* remembered =
            rememberedFor(std::get<FirmwareStore>(store), FirmwareVariant::Discrete5Thermometers2);
        QVERIFY(remembered);
        QCOMPARE(QDir::fromNativeSeparators(QString::fromStdString(remembered->path)), again);
    }

    // A firmware of another variant, by its name or by its bytes, is refused naming both.
    void anotherVariantsFirmwareIsRefused_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("by its name") << QString::fromUtf8(k8Firmware)
                                     << "Файл Velmora_8ch_pwr_v1.hex — прошивка для варианта 8, а объект — 5+2.\n";
        QTest::newRow("by its bytes") << "прошивка.hex"
                                      << "Файл прошивка.hex — прошивка для варианта 8, а объект — 5+2.\n"
                                         "По содержимому это прошивка, запомненная для варианта 8:\n";
    }

    void anotherVariantsFirmwareIsRefused()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, refusal);
        // The 8-channel firmware is remembered by a site of its own.
        dialogs->fileNames << firmware(k8Firmware, eightChannelFirmware());
        prepareNewSite(detailsNamed("Склад", FirmwareVariant::Discrete8));
        QCOMPARE(recordIn(window->site().folder()).history.size(), 2u);

        dialogs->fileNames << firmware(chosen.toUtf8().constData(), eightChannelFirmware());
        prepareNewSite(detailsNamed("Дача Петровых"));
        QCOMPARE(dialogs->offerTexts.size(), 1);
        QVERIFY2(dialogs->offerTexts.first().startsWith(refusal), qPrintable(dialogs->offerTexts.first()));
        QVERIFY2(dialogs->offerTexts.first().endsWith(
                     QStringLiteral("Выберите прошивку для варианта 5+2 или исправьте вариант объекта в окне "
                                    "«Объект…» (F2).")),
                 qPrintable(dialogs->offerTexts.first()));
        QCOMPARE(filesIn(window->site().folder()), QStringList{QString::fromUtf8(kRecordFileName)});
    }

    // «Записать в файл прошивки…» for a saved site refuses another variant's
    // firmware, by its name or by its bytes, as preparing does, and never
    // makes that variant the site's.
    void theFirmwareWriteOfASavedSiteKeepsItsVariant_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("by its name") << QString::fromUtf8(k8Firmware)
                                     << "Файл прошивки не записан.\n\nФайл Velmora_8ch_pwr_v1.hex — прошивка для "
                                        "варианта 8, а объект — 5+2.\n";
        QTest::newRow("by its bytes") << "прошивка.hex"
                                      << "Файл прошивки не записан.\n\nФайл прошивка.hex — прошивка для варианта "
                                         "8, а объект — 5+2.\nПо содержимому это прошивка, запомненная для варианта 8:";
    }

    void theFirmwareWriteOfASavedSiteKeepsItsVariant()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, refusal);
        // The 8-channel firmware is remembered by a site of its own.
        dialogs->fileNames << firmware(k8Firmware, eightChannelFirmware());
        prepareNewSite(detailsNamed("Склад", FirmwareVariant::Discrete8));
        const QString folder = makeSite(firstSite()); // 5+2
        window->siteActions().openSite(folder);
        const QString other = firmware(chosen.toUtf8().constData(), eightChannelFirmware());
        const QStringList before = filesIn(QFileInfo(other).absolutePath());
        dialogs->fileNames << other << pathOf("копия.hex");
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY2(dialogs->warnings.first().startsWith(refusal), qPrintable(dialogs->warnings.first()));
        QCOMPARE(window->site().details().variant, FirmwareVariant::Discrete5Thermometers2);
        QVERIFY(!window->isWindowModified());
        QCOMPARE(filesIn(QFileInfo(other).absolutePath()), before);
    }

    // A sheet saved for a site is in its history too: by its name in the
    // site's folder, else by its path; the window's unsaved change stays.
    void aSheetGoesIntoTheHistory_data()
    {
        QTest::addColumn<bool>("inSiteFolder");
        QTest::newRow("in the site's folder") << true;
        QTest::newRow("elsewhere") << false;
    }

    void aSheetGoesIntoTheHistory()
    {
        QFETCH(bool, inSiteFolder);
        const QString folder = makeSite(firstSite());
        window->siteActions().openSite(folder);
        retype(channels()->delayField(3), QStringLiteral("12"));
        const QString sheet = inSiteFolder ? QDir(folder).filePath(QStringLiteral("Лист.pdf")) : pathOf("Лист.pdf");
        dialogs->siteAnswers << QStringLiteral("Дача Петровых");
        dialogs->fileNames << sheet;
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        const SiteRecord record = recordIn(folder);
        QCOMPARE(record.history.size(), 1u);
        const HistoryEntry& entry = record.history.front();
        QCOMPARE(entry.action, HistoryAction::Sheet);
        QCOMPARE(QDir::fromNativeSeparators(QString::fromStdString(entry.file)),
                 inSiteFolder ? QStringLiteral("Лист.pdf") : sheet);
        QCOMPARE(entry.fingerprint, fingerprintText(fingerprintOf(shownSettings()).value()));
        QCOMPARE(record.settings, firstSite().settings); // the change is not saved by the sheet
        QVERIFY(window->isWindowModified());
        press("Ctrl+Shift+S");
        QVERIFY(dialogs->changedRecordQuestions.isEmpty());
        QCOMPARE(recordIn(folder).history, record.history);
    }

    // A site never saved has nothing to check yet.
    void aNewSiteHasNothingToCheck()
    {
        press("Ctrl+Shift+K");
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY(dialogs->warnings.first().startsWith(QStringLiteral("Проверять пока нечего: объект не сохранён.")));
        QVERIFY(dialogs->readBackOffers.isEmpty());
    }

    // The offer: the newest HEX file of the site's folder and of the folder
    // the last read-back came from.
    void theNewestReadBackIsOffered_data()
    {
        QTest::addColumn<bool>("siteNewer");
        QTest::newRow("the site's folder's is newer") << true;
        QTest::newRow("the last read-back's folder's is newer") << false;
    }

    void theNewestReadBackIsOffered()
    {
        QFETCH(bool, siteNewer);
        dialogs->fileNames << firmware(k52Firmware);
        prepareNewSite(detailsNamed("Дача Петровых"));
        const QString folder = window->site().folder();
        const QString copy = preparedCopy(folder);
        // The programmer's folder, told once by a check made from it.
        const QString programmer = pathOf(QStringLiteral("Программатор/чтение.hex"));
        QDir().mkpath(folderOf(programmer));
        writeFile(programmer, programmerRead(copy));
        dialogs->fileNames << programmer;
        press("Ctrl+Shift+K");
        QCOMPARE(dialogs->readBackOffers.size(), 1);

        const QString inSite = QDir(folder).filePath(QStringLiteral("чтение с объекта.hex"));
        writeFile(inSite, programmerRead(copy));
        const QDateTime now = QDateTime::currentDateTime();
        for (const auto& [path, age] :
             {std::pair{inSite, siteNewer ? 10 : 60}, std::pair{programmer, siteNewer ? 60 : 10}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime));
        }
        // The copy just prepared is newer than either: it is no read-back, never offered.
        press("Ctrl+Shift+K");
        QCOMPARE(dialogs->readBackOffers.value(1), siteNewer ? inSite : programmer);
    }

    // A match is said in the status bar alone, and whether the program was
    // compared too; the check is in the site's history either way.
    void aMatchIsSaidInTheStatusBar_data()
    {
        QTest::addColumn<bool>("wholeChip");
        QTest::addColumn<QString>("what");
        QTest::newRow("the whole chip") << true << "Проверка: совпадает всё (EEPROM, программа, конфигурация).";
        QTest::newRow("the EEPROM alone") << false << "Проверка: совпадает только EEPROM — программы в файле нет.";
    }

    void aMatchIsSaidInTheStatusBar()
    {
        QFETCH(bool, wholeChip);
        QFETCH(QString, what);
        dialogs->fileNames << firmware(k52Firmware);
        prepareNewSite(detailsNamed("Дача Петровых"));
        const QString folder = window->site().folder();
        const QString readBack = pathOf(QStringLiteral("чтение.hex"));
        if (wholeChip)
            writeFile(readBack, programmerRead(preparedCopy(folder)));
        else
            writeFile(readBack, QByteArray::fromStdString(
                                    velmora::testing::eepromReadBack(eepromBytesOf(shownSettings()).value(), false)));
        const int before = dialogs->dialogCount();
        dialogs->fileNames << readBack;
        press("Ctrl+Shift+K");
        QCOMPARE(dialogs->dialogCount() - before, 1); // the file alone
        const SiteRecord record = recordIn(folder);
        QCOMPARE(record.history.size(), 3u);
        const HistoryEntry& check = record.history.back();
        QCOMPARE(check.action, HistoryAction::Check);
        QVERIFY(check.check && check.check->result == CheckResult::Match);
        QVERIFY(QFile::exists(QDir(folder).filePath(QString::fromStdString(check.check->report))));
        QVERIFY2(paintsAlone(*window->statusBar(), what), qPrintable(window->statusBar()->currentMessage()));
        QVERIFY(fitsWhole(*window->statusBar(), what));
        // The window's reading is the record with the check: saving asks nothing.
        QVERIFY(!window->isWindowModified());
        retype(channels()->delayField(0), QStringLiteral("9"));
        press("Ctrl+Shift+S");
        QVERIFY(dialogs->changedRecordQuestions.isEmpty());
        QCOMPARE(recordIn(folder).history, record.history);
    }

    // Differences: every finding in a dialog, the report named; the status bar keeps the result.
    void differencesAreListedWithTheReport_data()
    {
        QTest::addColumn<bool>("otherVariant"); // else the site's program with another delay
        QTest::addColumn<QString>("finding");
        QTest::newRow("a setting") << false << "Канал 1: задержка срабатывания";
        QTest::newRow("another variant's program")
            << true << "Программа: не совпадают 2 слова, первое — по адресу 0000h";
    }

    void differencesAreListedWithTheReport()
    {
        QFETCH(bool, otherVariant);
        QFETCH(QString, finding);
        const QString eight = firmware(k8Firmware, eightChannelFirmware());
        dialogs->fileNames << eight;
        prepareNewSite(detailsNamed("Склад", FirmwareVariant::Discrete8));
        dialogs->fileNames << firmware(k52Firmware);
        prepareNewSite(detailsNamed("Дача Петровых"));
        const QString folder = window->site().folder();
        const QString readBack = pathOf(QStringLiteral("чтение.hex"));
        Configuration chip = shownSettings();
        if (!otherVariant)
            chip.channels.triggerDelay[0] = 33;
        QVERIFY(!patchFirmwareFile(enginePath(otherVariant ? eight : preparedCopy(folder)), enginePath(readBack), chip)
                     .error);
        dialogs->fileNames << readBack;
        press("Ctrl+Shift+K");
        QCOMPARE(dialogs->checkResults.size(), 1);
        const CheckResultView& result = dialogs->checkResults.first();
        QCOMPARE(result.summary, QStringLiteral("Не совпадает"));
        QCOMPARE(result.readBack, QDir::toNativeSeparators(readBack));
        QStringList whats;
        for (const CheckFindingRow& row : result.rows)
            whats << row.what;
        QVERIFY2(whats.contains(finding), qPrintable(whats.join('\n')));
        QCOMPARE(result.notes.contains(
                     QStringLiteral("Внимание: в микроконтроллере прошивка Velmora_8ch_pwr_v1, а объект — 5+2.")),
                 otherVariant);
        const HistoryEntry check = recordIn(folder).history.back();
        QVERIFY(check.check && check.check->result == CheckResult::Differs);
        QCOMPARE(result.report,
                 QDir::toNativeSeparators(QDir(folder).filePath(QString::fromStdString(check.check->report))));
        QVERIFY(QFile::exists(result.report));
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Проверка: не совпадает — все различия в окне «Результат проверки»."));
        QVERIFY(fitsWhole(*window->statusBar(), window->statusBar()->currentMessage()));
    }
};

QTEST_MAIN(SiteJobsTest)
#include "site_jobs_test.moc"
