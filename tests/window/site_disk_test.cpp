// A site as the disk has it: opened from the command line or a drop, by its
// folder or its record file; a damaged record refused with the place and
// the reason; and a record another window or program changed since the
// window read it, never written over without asking.
#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include "hex/eeprom_output.h"
#include "tests/support/pdf_text.h"
#include "tests/support/retype.h"
#include "tests/support/sample_history.h"
#include "tests/support/utf8_path.h"
#include "tests/window/site_fixture.h"
#include "window/comparison_dialog.h"
#include "window/numeric_field.h"
#include "window/site_differences.h"
#include "window/startup_file.h"

using namespace velmora;
using velmora::testing::pathFromUtf8;
using velmora::testing::pdfText;
using velmora::testing::PdfTextForm;
using velmora::testing::retype;

class SiteDiskTest : public QObject, protected SiteFixture {
    Q_OBJECT

private:
    void drop(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint where = window->phonePanel()->mapTo(window.get(), QPoint(20, 40));
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
    }

private slots:
    void init() { startWithOwnSitesFolder(); }
    void cleanup() { stopWindow(); }

    void aSiteOpensByItsFolderOrItsRecord_data()
    {
        QTest::addColumn<bool>("dropped"); // else named on the command line
        QTest::addColumn<bool>("record");  // the record file, else the folder
        QTest::newRow("command line, folder") << false << false;
        QTest::newRow("command line, record") << false << true;
        QTest::newRow("drop, folder") << true << false;
        QTest::newRow("drop, record") << true << true;
    }

    void aSiteOpensByItsFolderOrItsRecord()
    {
        QFETCH(bool, dropped);
        QFETCH(bool, record);
        const QString folder = makeSite(firstSite());
        const QString path = record ? QDir(folder).filePath(QString::fromUtf8(kRecordFileName)) : folder;
        if (dropped)
            drop(path);
        else // as main() hands it over
            window->siteActions().open(startupSettingsFile({QStringLiteral("velmora-configurator"), path}));
        QTRY_COMPARE(window->site().folder(), folder);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(shownSettings(), firstSite().settings);
        QCOMPARE(window->site().details().texts, firstSite().texts);
        QCOMPARE(shownTitle(), QStringLiteral("Дача Петровых — ") + kCaption);
    }

    // Any other file still loads its settings, as before there were sites.
    void aHexFileStillLoadsItsSettings()
    {
        const QString file = pathOf(QStringLiteral("Склад.txt"));
        Configuration settings;
        settings.phones.phones[0] = "79101234567";
        writeFile(file, QByteArray::fromStdString(update(settings).lines.fileBytes()));
        drop(file);
        QTRY_COMPARE(shownSettings(), settings);
        QVERIFY(!window->site().hasFolder());
        QCOMPARE(shownTitle(), QStringLiteral("Склад.txt — ") + kCaption);
    }

    void aDamagedRecordIsRefusedWithItsPlace()
    {
        const QString folder = makeSite(firstSite());
        const QString recordFile = QDir(folder).filePath(QString::fromUtf8(kRecordFileName));
        writeFile(recordFile, readFile(recordFile).replace("\"alarmRecipients\": 3", "\"alarmRecipients\": 11"));
        retype(channels()->delayField(0), QStringLiteral("33"));
        window->siteActions().open(folder);
        QCOMPARE(dialogs->warnings.size(), 1);
        QCOMPARE(dialogs->warnings.first(),
                 QStringLiteral("Объект не открыт.\n\nФайл объекта %1 не прочитан: число получателей СМС о сработке "
                                "каналов (/settings/alarmRecipients): 11 вне допустимых значений (0–10).\nФайл не "
                                "изменён. Исправьте его в текстовом редакторе или восстановите из резервной копии.\n\n"
                                "Поля окна не изменены.")
                     .arg(QDir::toNativeSeparators(recordFile)));
        QVERIFY(dialogs->unsavedQuestions.isEmpty()); // refused before anything is asked
        QCOMPARE(channels()->delayField(0)->text(), QStringLiteral("33"));
        QVERIFY(!window->site().hasFolder());

        // Its name alone says it is a record, even one that is no JSON.
        writeFile(recordFile, "{\"format\": ");
        drop(recordFile);
        QTRY_COMPARE(dialogs->warnings.size(), 2);
        QVERIFY2(dialogs->warnings.last().contains(QStringLiteral(" не прочитан: это не текст JSON")),
                 qPrintable(dialogs->warnings.last()));
    }

    // The sheet and the comparison of an opened site speak of it: its
    // texts, each channel's name and each number's owner.
    void theSheetAndTheComparisonNameTheSitesLabels()
    {
        window->siteActions().openSite(makeSite(firstSite()));
        const QString sheet = pathOf(QStringLiteral("Лист.pdf"));
        dialogs->siteAnswers << QStringLiteral("Дача Петровых");
        dialogs->fileNames << sheet;
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QVERIFY(!window->isWindowModified()); // the sheet's answer is what the site says already

        const QString plan = pathOf(QStringLiteral("plan.txt"));
        writeFile(plan, QByteArray::fromStdString(update(Configuration{}).lines.fileBytes()));
        dialogs->fileNames << plan;
        QTest::mouseClick(window->comparisonButton(), Qt::LeftButton);
        QStringList settings;
        for (const ComparisonRow& row : dialogs->comparisons.value(0).rows)
            settings << row.setting;
        QVERIFY2(settings.contains(QStringLiteral("Канал 5 (Протечка, ванная): задержка срабатывания")),
                 qPrintable(settings.join('\n')));
        QVERIFY2(settings.contains(QStringLiteral("Номер 1 (Петров — муж)")), qPrintable(settings.join('\n')));

        const std::optional<std::string> text = pdfText(pathFromUtf8(sheet.toStdString()), PdfTextForm::Raw);
        if (!text)
            QSKIP("pdftotext cannot be run here");
        // A table's cell may break its text in two lines.
        const QString words = QString::fromStdString(*text).simplified();
        for (const char* printed : {"СНТ «Берёзка», участок 12", "Петров Иван", "1 — Входная дверь",
                                    "5 — Протечка, ванная", "Петров — муж", "Собака во дворе"})
            QVERIFY2(words.contains(QString::fromUtf8(printed)), printed);
    }

    // Another program changed the address and channel 1's delay; the window
    // changed channel 2's. Saving asks, showing every difference and who made it.
    // Who changed what since the window read the record, one case each.
    void eachDifferenceSaysWhoMadeIt()
    {
        SiteRecord read = firstSite();
        SiteRecord mine = read;
        SiteRecord theirs = read;
        mine.texts.notes = "мои";
        theirs.texts.notes = "их";
        theirs.variant = FirmwareVariant::Discrete4Thermometers3;
        mine.settings.channels.armingDelay = 30;
        QCOMPARE(siteDifferences(mine, theirs, &read),
                 (QStringList{QStringLiteral("Примечания: в окне «мои», на диске «их» (изменено и в этом окне, и "
                                             "другой программой)"),
                              QStringLiteral("Вариант прошивки: в окне 5+2, на диске 4+3 (изменено другой программой)"),
                              QStringLiteral("Задержка активации охраны: в окне 30 с, на диске 60 с (изменено в этом "
                                             "окне)")}));
        // Without the record as read, only what differs.
        QCOMPARE(siteDifferences(mine, theirs).first(), QStringLiteral("Примечания: в окне «мои», на диске «их»"));
    }

    void aRecordChangedOnDiskIsAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("overwrite") << int(ChangedRecordAnswer::Overwrite);
        QTest::newRow("reload") << int(ChangedRecordAnswer::Reload);
        QTest::newRow("cancel") << int(ChangedRecordAnswer::Cancel);
    }

    void aRecordChangedOnDiskIsAskedAbout()
    {
        QFETCH(int, answer);
        const QString folder = makeSite(firstSite());
        window->siteActions().openSite(folder);
        auto edited = editSite(enginePath(folder), [](SiteRecord& record) -> std::optional<RecordError> {
            record.texts.address = "СНТ «Берёзка», участок 14";
            record.settings.channels.triggerDelay[0] = 99;
            return std::nullopt;
        });
        QVERIFY(std::holds_alternative<SiteReading>(edited));
        retype(channels()->delayField(1), QStringLiteral("55"));

        dialogs->changedRecordAnswer = static_cast<ChangedRecordAnswer>(answer);
        press("Ctrl+Shift+S");
        QCOMPARE(dialogs->changedRecordQuestions,
                 QStringList{QStringLiteral(
                     "Запись объекта «Дача Петровых» изменилась на диске после того, как окно её прочитало: её "
                     "сохранило другое окно или другая программа.\n\nОтличия:\n"
                     "• Адрес: в окне «СНТ «Берёзка», участок 12», на диске «СНТ «Берёзка», участок 14» "
                     "(изменено другой программой)\n"
                     "• Канал 1 (Входная дверь): задержка срабатывания: в окне 2,0 с, на диске 9,9 с "
                     "(изменено другой программой)\n"
                     "• Канал 2 (Окно кухни): задержка срабатывания: в окне 5,5 с, на диске 2,0 с "
                     "(изменено в этом окне)")});
        const SiteRecord onDisk = recordIn(folder);
        switch (static_cast<ChangedRecordAnswer>(answer)) {
        case ChangedRecordAnswer::Overwrite:
            QCOMPARE(onDisk.texts.address, firstSite().texts.address);
            QCOMPARE(onDisk.settings, shownSettings());
            QVERIFY(!window->isWindowModified());
            break;
        case ChangedRecordAnswer::Reload:
            QCOMPARE(shownSettings(), onDisk.settings);
            QCOMPARE(channels()->delayField(0)->text(), QStringLiteral("99"));
            QCOMPARE(window->site().details().texts.address, onDisk.texts.address);
            QVERIFY(!window->isWindowModified());
            break;
        case ChangedRecordAnswer::Cancel:
            QCOMPARE(onDisk.texts.address, "СНТ «Берёзка», участок 14");
            QCOMPARE(onDisk.settings.channels.triggerDelay[1], 20);
            QCOMPARE(channels()->delayField(1)->text(), QStringLiteral("55"));
            QVERIFY(window->isWindowModified());
            break;
        }
        QCOMPARE(onDisk.settings.channels.triggerDelay[0],
                 static_cast<ChangedRecordAnswer>(answer) == ChangedRecordAnswer::Overwrite ? 20 : 99);
    }

    // The history is the site's proof of what its chip was given: whatever
    // the window writes, it takes the history from the disk as last read.
    // Another program checked the site meanwhile: alone, that is no change
    // to ask about; with the address changed too, «Записать мою версию»
    // still keeps the check.
    void theWindowNeverLosesTheHistory_data()
    {
        QTest::addColumn<bool>("addressToo");
        QTest::addColumn<int>("answer");
        QTest::newRow("a check alone") << false << int(ChangedRecordAnswer::Cancel);
        QTest::newRow("a check and the address, mine written") << true << int(ChangedRecordAnswer::Overwrite);
    }

    void theWindowNeverLosesTheHistory()
    {
        QFETCH(bool, addressToo);
        QFETCH(int, answer);
        SiteRecord site = firstSite();
        site.history = {velmora::testing::samplePreparation(), velmora::testing::sampleSheet()};
        const QString folder = makeSite(site);
        window->siteActions().openSite(folder);
        QCOMPARE(window->site().reading()->record.history, site.history);
        auto checked = editSite(enginePath(folder), [addressToo](SiteRecord& record) -> std::optional<RecordError> {
            record.history.push_back(velmora::testing::sampleCheck(velmora::testing::sampleMatch()));
            if (addressToo)
                record.texts.address = "СНТ «Берёзка», участок 14";
            return std::nullopt;
        });
        QVERIFY(std::holds_alternative<SiteReading>(checked));
        const SiteHistory onDisk = std::get<SiteReading>(checked).record.history;
        QCOMPARE(onDisk.size(), 3u);

        retype(channels()->delayField(1), QStringLiteral("55"));
        dialogs->changedRecordAnswer = static_cast<ChangedRecordAnswer>(answer);
        press("Ctrl+Shift+S");
        QCOMPARE(dialogs->changedRecordQuestions.size(), addressToo ? 1 : 0);
        const SiteRecord written = recordIn(folder);
        QCOMPARE(written.settings.channels.triggerDelay[1], 55);
        QCOMPARE(written.texts.address, firstSite().texts.address);
        QCOMPARE(written.history, onDisk);
        QVERIFY(!window->isWindowModified());
        // And the next save starts from that record: nothing asked, nothing lost.
        retype(channels()->delayField(2), QStringLiteral("7"));
        press("Ctrl+Shift+S");
        QCOMPARE(dialogs->changedRecordQuestions.size(), addressToo ? 1 : 0);
        QCOMPARE(recordIn(folder).history, onDisk);
    }
};

QTEST_MAIN(SiteDiskTest)
#include "site_disk_test.moc"
