// The buttons that read settings from a HEX file and write them into a
// firmware file, driven with the mouse on the offscreen platform.
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <random>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_area.h"
#include "hex/eeprom_output.h"
#include "hex/hex_writer.h"
#include "tests/support/default_output.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/random_configuration.h"
#include "tests/window/qt_files.h"
#include "tests/window/window_fixture.h"
#include "window/channel_panel.h"
#include "window/file_error_text.h"
#include "window/main_window.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"
#include "window/phone_problem_text.h"

using namespace velmora;

namespace {

const QByteArray kFirmware = QByteArray::fromStdString(velmora::testing::kFirmware);

Configuration sampleConfiguration()
{
    // The fixed seed gives the same configuration on each run, so a failure can be repeated.
    std::mt19937 random(630);
    return velmora::testing::randomConfiguration(random);
}

// Every text and check state the window shows, in a fixed order.
QStringList shownState(const QWidget& window)
{
    // findChildren() goes through the object tree in the same order each time, so two snapshots of
    // one window can be compared item by item. The boxes' own text is included because the contact
    // and purpose boxes change it with their state.
    QStringList state;
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        state << field->text();
    for (const QCheckBox* box : window.findChildren<QCheckBox*>())
        state << box->text() + (box->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
    return state;
}

} // namespace

class HexFileButtonsTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> scratch; // a fresh one for every test

    // Only forms the path and creates nothing, so it also serves for copies that must not exist
    // yet.
    QString pathOf(const char* name) const { return scratch->filePath(QString::fromUtf8(name)); }

    // Every field against the configuration, and the update it ran.
    void expectShown(const Configuration& expected)
    {
        // A failing QCOMPARE returns from this helper only: the test is marked as failed, but its
        // caller goes on with the next line.
        const ChannelSettings& c = expected.channels;
        for (int channel = 0; channel < kChannelCount; ++channel) {
            QCOMPARE(channels()->delayField(channel)->text(), QString::number(c.triggerDelay[channel]));
            // Bit n of a mask belongs to channel n, counted from 0. With contactMask 0x81, bits 0
            // and 7 are set, so the first and the last of eight channels show «НО» and the six
            // between them «НЗ».
            const bool open = (c.contactMask >> channel) & 1u;
            const bool technological = (c.purposeMask >> channel) & 1u;
            QCOMPARE(channels()->contactBox(channel)->isChecked(), open);
            QCOMPARE(channels()->contactBox(channel)->text(), open ? QStringLiteral("НО") : QStringLiteral("НЗ"));
            QCOMPARE(channels()->purposeBox(channel)->isChecked(), technological);
            QCOMPARE(channels()->purposeBox(channel)->text(),
                     technological ? QStringLiteral("технол") : QStringLiteral("охрана"));
        }
        QCOMPARE(channels()->armingDelayField()->text(), QString::number(c.armingDelay));
        QCOMPARE(channels()->smsDelayField()->text(), QString::number(c.smsDelay));
        QCOMPARE(channels()->relayOffDelayField()->text(), QString::number(c.relayOffDelay));
        QCOMPARE(phones()->alarmRecipientsField()->text(), QString::number(expected.phones.alarmRecipients));
        QCOMPARE(phones()->powerArmRecipientsField()->text(), QString::number(expected.phones.powerArmRecipients));
        for (int index = 0; index < kPhoneCount; ++index) {
            QCOMPARE(phones()->phoneField(index)->text(), QString::fromStdString(expected.phones.phones[index]));
            // No error mark (a warning, e.g. a domestic number, may be there).
            QVERIFY(!phones()->phoneField(index)->toolTip().contains(phoneRuleText()));
        }
        // Fields that look right are not enough: the window's output has to equal what the engine
        // makes from the same configuration.
        QCOMPARE(window->hexLines().lines(), update(expected).lines.lines());
    }

    void clickLoad(const QString& path)
    {
        // The path is queued before the click, because the dialog is answered while the click is
        // being handled. The file need not exist.
        dialogs->fileNames << path;
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
    }

private slots:
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>();
        // When init() fails, Qt Test skips the test function, so no test runs without its folder.
        QVERIFY(scratch->isValid());
        showStartedWindow();
    }

    void cleanup()
    {
        closeWindow();
        scratch.reset();
    }

    // Both loads go through the same window, so the second also has to replace all that the first
    // one showed.
    void loadsASavedConfigurationAndAPatchedFirmware()
    {
        const Configuration saved = sampleConfiguration();
        const QString savedPath = pathOf("Config_EEPROM_Velmora.txt");
        writeFile(savedPath, QByteArray::fromStdString(update(saved).lines.fileBytes()));
        clickLoad(savedPath);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        expectOneUpdate();
        expectShown(saved);

        // What is not set here keeps its default. A delay or phone left over from the random
        // configuration would therefore fail expectShown(patched).
        Configuration patched;
        patched.channels.contactMask = 0x81;
        patched.phones.phones[0] = "79101234567";
        patched.phones.powerArmRecipients = 0;
        writeFile(pathOf("delivered.hex"), kFirmware);
        // The engine makes the patched file directly, so this test covers loading without
        // depending on the firmware button. A set error means that the patch was refused.
        QVERIFY(
            !patchFirmwareFile(enginePath(pathOf("delivered.hex")), enginePath(pathOf("patched.hex")), patched).error);
        clickLoad(pathOf("patched.hex"));
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        expectOneUpdate();
        expectShown(patched);
    }

    // A programmer's EEPROM read-back at address 0 is loaded and compared,
    // and the window says it was read as one.
    void loadsAndComparesAnEepromReadBack()
    {
        const Configuration saved = sampleConfiguration();
        const QString path = pathOf("eeprom.hex");
        writeFile(path,
                  QByteArray::fromStdString(velmora::testing::eepromReadBack(eepromBytesOf(saved).value(), true)));
        const QString note = QStringLiteral(
            " — копия EEPROM, считанная программатором (128 байт по адресам 0000h–00FFh, за каждым "
            "старший байт)");
        clickLoad(path);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        expectOneUpdate();
        expectShown(saved);
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Настройки загружены: ") + QDir::toNativeSeparators(path) + note);

        dialogs->fileNames << path;
        QTest::mouseClick(window->comparisonButton(), Qt::LeftButton);
        QCOMPARE(dialogs->comparisons.size(), 1);
        QCOMPARE(dialogs->comparisons.front().file, QDir::toNativeSeparators(path) + note);
        QVERIFY(dialogs->comparisons.front().rows.isEmpty());
    }

    // Qt Test runs the function of the same name without _data once for each row, with init() and
    // cleanup() around each run. The row's name also becomes the name of its file.
    void refusedFileLeavesEveryFieldUnchanged_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        QByteArray badChecksum = QByteArray::fromStdString(update(Configuration{}).lines.fileBytes());
        // Only the checksum is changed. The record's bytes add up to 10h + 42h + 8 × 14h = F2h,
        // and 100h - F2h = 0Eh, so 0Fh is wrong by one.
        badChecksum.replace(":10420000140014001400140014001400140014000E",
                            ":10420000140014001400140014001400140014000F");
        QTest::newRow("bad checksum") << badChecksum
                                      << QStringLiteral("Причина: строка 2: контрольная сумма 0Fh, а должна быть 0Eh");
        // Built as an image and written by writeIntelHex(), so the checksums are right and the
        // count is the one thing to refuse.
        HexContents twelve;
        placeEepromArea(twelve.image, eepromBytesOf(Configuration{}).value());
        // Each EEPROM byte takes two addresses from 4200h on: 421Ah - 4200h = 1Ah = 26, and 26 / 2
        // = 13, the byte number in the expected message.
        twelve.image[0x421A] = 12; // the alarm recipient count
        QTest::newRow("count above 10") << QByteArray::fromStdString(writeIntelHex(twelve))
                                        << QStringLiteral(
                                               "Причина: байт EEPROM 13 (число получателей СМС о сработке каналов): "
                                               "0Ch — это 12, больше 10 номеров");
        // The "-" tells the test to write no file at all. An empty QByteArray, as in the last row,
        // does write a file, with nothing in it.
        QTest::newRow("missing file") << QByteArray("-") << QStringLiteral("Причина: такого файла или папки нет");
        // The firmware is a well-formed HEX file, but none of its data lies in the EEPROM area, so
        // it holds no settings to load.
        QTest::newRow("no EEPROM area") << kFirmware
                                        << QStringLiteral(
                                               "Причина: в файле нет данных EEPROM (ничего по адресам 4200h–42F9h)");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("Причина: файл пуст");
    }

    void refusedFileLeavesEveryFieldUnchanged()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTest::keyClicks(channels()->delayField(3), QStringLiteral("5")); // a state that is not the defaults
        // Takes the typed digit's update off the count, so expectNoUpdate() after the load speaks
        // of the load alone.
        expectOneUpdate();
        const QStringList before = shownState(*window);
        const auto linesBefore = window->hexLines().lines();

        const QString path = scratch->filePath(QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".hex"));
        if (contents != "-")
            writeFile(path, contents);
        clickLoad(path);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY2(dialogs->warnings.first().contains(QDir::toNativeSeparators(path)),
                 qPrintable(dialogs->warnings.first()));
        QVERIFY2(dialogs->warnings.first().contains(reason), qPrintable(dialogs->warnings.first()));
        // A refused file must not be applied in part: no update has run, and both the fields and
        // the HEX lines are as they were before the click.
        expectNoUpdate();
        QCOMPARE(shownState(*window), before);
        QCOMPARE(window->hexLines().lines(), linesBefore);
    }

    void writesTheSettingsIntoACopyOfTheFirmware()
    {
        const QString delivered = pathOf("delivered.hex");
        writeFile(delivered, kFirmware);
        QTest::mouseClick(channels()->contactBox(7), Qt::LeftButton);
        expectOneUpdate();
        QTest::keyClicks(phones()->alarmRecipientsField(), QStringLiteral("0"));
        expectOneUpdate();
        const Configuration shown{channels()->settings(), phones()->settings()};
        QCOMPARE(shown.channels.contactMask, 0x80);
        QCOMPARE(shown.phones.alarmRecipients, 10u);

        // Offered beside the delivered file, with the date (no site was given yet).
        const QString copy = pathOf("delivered_") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".hex");
        dialogs->fileNames << delivered << copy;
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->asked, 2);
        QCOMPARE(dialogs->suggestions, QStringList{copy});
        QCOMPARE(dialogs->informations.size(), 1);
        QVERIFY(dialogs->informations.first().contains(QDir::toNativeSeparators(copy)));
        QVERIFY(!dialogs->informations.first().contains(QStringLiteral("Внимание")));

        const SettingsFileReading written = readSettingsFile(enginePath(copy));
        QVERIFY2(!written.error, written.error ? qPrintable(fileErrorText(*written.error)) : "");
        QVERIFY(written.configuration == shown);
        QVERIFY(readFile(copy).startsWith(QByteArray::fromStdString(velmora::testing::kFirmwareOpening)));
        QCOMPARE(readFile(delivered), kFirmware);
        expectNoUpdate(); // writing changes nothing in the window
    }

    // The delivered firmware is never offered as the copy's name; chosen as
    // it, a question whose default is «Нет» says it will be replaced.
    void theDeliveredFirmwareIsReplacedOnlyWhenTheUserSaysSo()
    {
        const QString delivered = pathOf("Velmora_8ch_pwr_v1.hex");
        writeFile(delivered, kFirmware);
        // A site given for the sheet names the copy.
        dialogs->siteAnswers << QStringLiteral("Дача: дом/2");
        dialogs->fileNames << QString();
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);

        dialogs->fileNames << delivered << delivered;
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->suggestions, QStringList{pathOf("Velmora_8ch_pwr_v1_Дача_дом_2.hex")});
        QCOMPARE(dialogs->replaceQuestions.size(), 1);
        QVERIFY2(dialogs->replaceQuestions.first().contains(QStringLiteral("будет заменена")),
                 qPrintable(dialogs->replaceQuestions.first()));
        QVERIFY(dialogs->informations.isEmpty());
        QCOMPARE(readFile(delivered), kFirmware);

        // The same file under another name (a link) is the same file. On
        // Windows QFile::link makes a shortcut, a file of its own: no such name.
        int asked = 1;
#ifndef Q_OS_WIN
        QVERIFY(QFile::link(delivered, pathOf("link.hex")));
        dialogs->fileNames << delivered << pathOf("link.hex");
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->replaceQuestions.size(), ++asked);
        QCOMPARE(readFile(delivered), kFirmware);
#endif

        dialogs->replaceAnswer = true;
        dialogs->fileNames << delivered << delivered;
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->replaceQuestions.size(), ++asked);
        QCOMPARE(dialogs->informations.size(), 1);
        QVERIFY(readFile(delivered) != kFirmware);
        QVERIFY(readFile(delivered).startsWith(QByteArray::fromStdString(velmora::testing::kFirmwareOpening)));
    }

    // Written again from a copy marked before: the offer starts from the
    // maker's name, and its site keeps to what a command line takes unquoted.
    void aMarkedCopyIsOfferedTheMakersNameWithTheNewSite()
    {
        const QString marked = pathOf("Velmora_8ch_pwr_v1_Дача_Петров.hex");
        writeFile(marked, kFirmware);
        dialogs->siteAnswers << QStringLiteral("Дача Петрова, СНТ «Берёзка», уч. 12");
        dialogs->fileNames << QString();
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);

        dialogs->fileNames << marked << QString();
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->suggestions, QStringList{pathOf("Velmora_8ch_pwr_v1_Дача_Петрова_СНТ_Берёзка_уч._12.hex")});
    }

    void saysWhenTheFirmwareHasNoConfigurationWord()
    {
        // Still written: a paste that replaced one line too many leaves such a file.
        const QString delivered = pathOf("delivered.hex");
        writeFile(delivered, QByteArray::fromStdString(velmora::testing::kProgramOnlyFirmware));
        const QString copy = pathOf("copy.hex");
        dialogs->fileNames << delivered << copy;
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->informations.size(), 1);
        // The success line comes first and the caution last, so the user learns that the file was
        // written before being told to check it.
        const QStringList lines = dialogs->informations.first().split('\n');
        QCOMPARE(lines.first(), QStringLiteral("Файл прошивки записан и проверен:"));
        QCOMPARE(lines.last(), QStringLiteral("Внимание: в файле нет слова конфигурации (адреса 400Eh–400Fh). "
                                              "Проверьте, что это полный файл прошивки."));
        QVERIFY(QFile::exists(copy));
    }

    // A target that cannot be written: the error, then the copy's name asked
    // for again (not both questions from the start); the delivered file kept.
    void anUnwritableTargetIsAskedForAgain_data()
    {
        QTest::addColumn<bool>("readOnly"); // a read-only folder, else one that is not there
        QTest::addColumn<bool>("retry");    // a writable name given the second time, else a cancel
        QTest::newRow("missing folder, then another") << false << true;
        QTest::newRow("missing folder, then cancel") << false << false;
        QTest::newRow("read-only folder, then another") << true << true;
    }

    void anUnwritableTargetIsAskedForAgain()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, retry);
        const QString delivered = pathOf("Velmora_8ch_pwr_v1.hex");
        writeFile(delivered, kFirmware);
        const QString folder = pathOf("target");
        if (readOnly) {
#ifdef Q_OS_UNIX
            if (::geteuid() == 0)
                QSKIP("root writes into a read-only folder");
#else
            QSKIP("a read-only folder is still writable here");
#endif
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString unwritable = folder + QStringLiteral("/copy.hex");
        const QString copy = pathOf("copy.hex");
        dialogs->fileNames << delivered << unwritable << (retry ? copy : QString());
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        if (readOnly)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(dialogs->titles, (QStringList{QStringLiteral("Выберите файл прошивки"),
                                               QStringLiteral("firmware copy"), QStringLiteral("firmware copy")}));
        QCOMPARE(dialogs->suggestions.size(), 2);
        QCOMPARE(dialogs->suggestions.last(), unwritable); // offered as chosen, to change its folder or name
        QCOMPARE(dialogs->warnings.size(), 1);
        const QString warning = dialogs->warnings.first();
        QVERIFY2(warning.startsWith(QStringLiteral("Файл прошивки не записан.")), qPrintable(warning));
        QVERIFY2(warning.contains(QDir::toNativeSeparators(unwritable)), qPrintable(warning));
        QCOMPARE(dialogs->informations.size(), retry ? 1 : 0);
        QCOMPARE(QFile::exists(copy), retry);
        QVERIFY(!QFile::exists(unwritable));
        QCOMPARE(readFile(delivered), kFirmware);
    }

    void firmwareRefusalsWriteNothing()
    {
        const QString copy = pathOf("copy.hex");

        // A number that is not 11 digits: refused before any dialog.
        QLineEdit* phone = phones()->phoneField(4);
        phone->setFocus();
        phone->selectAll();
        QTest::keyClicks(phone, QStringLiteral("7916"));
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->asked, 0);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY(dialogs->warnings.first().contains(QStringLiteral("Номер 5")));
        phone->selectAll();
        QTest::keyClicks(phone, QStringLiteral("79160000000"));

        // A broken firmware, a saved settings file, a text that is not HEX:
        // each refused as soon as it is chosen, with its path and reason,
        // and the firmware asked for again; the copy's name is never asked.
        const QString broken = pathOf("broken.hex");
        writeFile(broken, QByteArray::fromStdString(velmora::testing::kFirmwareWithBadChecksum));
        const QString settings = pathOf("settings.txt");
        writeFile(settings, QByteArray::fromStdString(velmora::testing::fileBytes(velmora::testing::kDefaultLines)));
        const QString text = pathOf("notes.txt");
        writeFile(text, "Дача: НЗ на канале 3\n");
        const struct {
            QString file;
            QString reason;
        } refusals[] = {
            {broken, QStringLiteral("Причина: строка 2: контрольная сумма 51h, а должна быть 50h")},
            {settings, QStringLiteral("Причина: в файле нет программы (ничего по адресам 0000h–3FFFh): похоже, это "
                                      "файл настроек или содержимое EEPROM, считанное программатором, а не файл "
                                      "прошивки.\nВыберите")},
            {text, QStringLiteral("Причина: строка 1: ")},
        };
        for (const auto& refusal : refusals) {
            dialogs->titles.clear();
            dialogs->warnings.clear();
            dialogs->fileNames << refusal.file << QString();
            QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
            QCOMPARE(dialogs->titles,
                     (QStringList{QStringLiteral("Выберите файл прошивки"), QStringLiteral("Выберите файл прошивки")}));
            QCOMPARE(dialogs->warnings.size(), 1);
            const QString warning = dialogs->warnings.first();
            QVERIFY2(warning.startsWith(QStringLiteral("Этот файл не подходит в качестве исходной прошивки:\n") +
                                        QDir::toNativeSeparators(refusal.file) + QLatin1Char('\n')),
                     qPrintable(warning));
            QVERIFY2(warning.contains(refusal.reason), qPrintable(warning));
            // The file is named once, above its reason, which ends as a sentence.
            QCOMPARE(warning.count(QDir::toNativeSeparators(refusal.file)), 1);
            QVERIFY2(warning.section(QLatin1Char('\n'), 3, 3).endsWith(QLatin1Char('.')), qPrintable(warning));
            QVERIFY2(warning.endsWith(QStringLiteral("\n\nКопия прошивки не записана.")), qPrintable(warning));
            QCOMPARE(dialogs->folders.last(), scratch->path()); // asked again where the file was
        }
        QVERIFY(!QFile::exists(copy));

        // Chosen again after a refusal, the delivered file goes on to the copy's name.
        dialogs->titles.clear();
        dialogs->warnings.clear();
        writeFile(pathOf("delivered.hex"), kFirmware);
        dialogs->fileNames << settings << pathOf("delivered.hex") << copy;
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->titles,
                 (QStringList{QStringLiteral("Выберите файл прошивки"), QStringLiteral("Выберите файл прошивки"),
                              QStringLiteral("firmware copy")}));
        QCOMPARE(dialogs->warnings.size(), 1);
        QCOMPARE(dialogs->informations.size(), 1);
        QVERIFY(QFile::remove(copy));
        dialogs->informations.clear();
        dialogs->warnings.clear();

        // Cancelled at the second question: nothing written.
        writeFile(pathOf("delivered.hex"), kFirmware);
        dialogs->fileNames << pathOf("delivered.hex") << QString();
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY(dialogs->warnings.isEmpty());
        QVERIFY(dialogs->informations.isEmpty());
        QCOMPARE(QDir(scratch->path()).entryList(QDir::Files),
                 (QStringList{"broken.hex", "delivered.hex", "notes.txt", "settings.txt"}));
    }

    // Saving the HEX lines or the sheet onto a firmware is refused before
    // anything is written; the firmware write is offered where the file
    // holds a program. The program's own lines, a read-back, an earlier
    // sheet and a file that is not HEX are replaced as before.
    void savesNeverReplaceAFirmware_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("outcome"); // 0 saved, 1 refused with the firmware write offered, 2 refused

        std::vector<std::string> earlier = velmora::testing::kDefaultLines;
        earlier[1] = ":10420000150014001400140014001400140014000D"; // channel 1's delay at 21
        const QByteArray ownLines = QByteArray::fromStdString(velmora::testing::fileBytes(earlier));
        const QByteArray readBack = QByteArray::fromStdString(velmora::testing::eepromReadBack(EepromBytes{}, false));
        const QByteArray configurationWord(":02400E00213F50\n:00000001FF\n");
        const QByteArray damaged(":020000040000FA\n:0400000000308A0043\n:00000001FF\n"); // a bad checksum
        const QByteArray text("the firmware of last week\r\n");
        const QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n%%EOF\n");
        for (const bool sheet : {false, true}) {
            const char* what = sheet ? "sheet onto " : "lines onto ";
            QTest::addRow("%sa firmware", what) << sheet << kFirmware << 1;
            QTest::addRow("%sa configuration word alone", what) << sheet << configurationWord << 2;
            QTest::addRow("%sa damaged firmware", what) << sheet << damaged << 2;
            QTest::addRow("%sthe program's own lines", what) << sheet << ownLines << 0;
            QTest::addRow("%sa read-back", what) << sheet << readBack << 0;
            QTest::addRow("%stext that is not HEX", what) << sheet << text << 0;
            QTest::addRow("%san earlier sheet", what) << sheet << pdf << 0;
        }
    }

    void savesNeverReplaceAFirmware()
    {
        QFETCH(bool, sheet);
        QFETCH(QByteArray, contents);
        QFETCH(int, outcome);
        const QString target = pathOf("victim.hex");
        writeFile(target, contents);
        dialogs->fileNames << target;
        if (sheet) {
            dialogs->siteAnswers << QStringLiteral("Дача");
            QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        }
        QCOMPARE(dialogs->asked, 1);
        QCOMPARE(dialogs->offerTexts.size(), outcome == 1 ? 1 : 0);
        QCOMPARE(dialogs->warnings.size(), outcome == 2 ? 1 : 0);
        if (outcome == 0) {
            if (sheet)
                QVERIFY(readFile(target).startsWith("%PDF-"));
            else
                QCOMPARE(readFile(target),
                         QByteArray::fromStdString(velmora::testing::fileBytes(velmora::testing::kDefaultLines)));
            QVERIFY(window->statusBar()->currentMessage().contains(QDir::toNativeSeparators(target)));
            return;
        }
        QCOMPARE(readFile(target), contents);
        QCOMPARE(QDir(scratch->path()).entryList(QDir::Files), QStringList{"victim.hex"});
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
        QVERIFY(dialogs->informations.isEmpty());
        const QString shown = outcome == 1 ? dialogs->offerTexts.first() : dialogs->warnings.first();
        QVERIFY2(shown.startsWith(QStringLiteral("Файл не записан:\n") + QDir::toNativeSeparators(target)),
                 qPrintable(shown));
        if (outcome == 1)
            QCOMPARE(dialogs->offerButtons, QStringList{QStringLiteral("Записать в файл прошивки…")});
    }

    // The refusals' words, in full.
    void theRefusalSaysWhatWouldBeLostAndWhatToDo()
    {
        const QString firmware = pathOf("fw.hex");
        writeFile(firmware, kFirmware);
        const QString head =
            QStringLiteral("Файл не записан:\n") + QDir::toNativeSeparators(firmware) +
            QStringLiteral("\n\nПричина: это файл прошивки — в нём есть программа (данные по адресу 0000h).\n");
        const QString offer = QStringLiteral(
            "\n\nЧтобы записать настройки в прошивку из этого файла, нажмите «Записать в файл прошивки…»: будет "
            "сохранена её копия с текущими настройками в области EEPROM.\n");
        const QString tail = QStringLiteral("\n\nФайл на диске не изменён.");

        dialogs->fileNames << firmware;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        dialogs->fileNames << firmware;
        dialogs->siteAnswers << QStringLiteral("Дача");
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->offerTexts,
                 (QStringList{head +
                                  QStringLiteral("HEX-код настроек (18 строк) заменил бы этот файл целиком, и "
                                                 "прошивка была бы потеряна.") +
                                  offer + QStringLiteral("Чтобы сохранить HEX-код, выберите другое имя файла.") + tail,
                              head +
                                  QStringLiteral("Лист настроек (PDF) заменил бы этот файл целиком, и прошивка была "
                                                 "бы потеряна.") +
                                  offer + QStringLiteral("Чтобы сохранить лист настроек, выберите другое имя файла.") +
                                  tail}));

        const QString other = pathOf("word.hex");
        writeFile(other, QByteArray(":02400E00213F50\n:00000001FF\n"));
        dialogs->fileNames << other;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->warnings,
                 QStringList{QStringLiteral("Файл не записан:\n") + QDir::toNativeSeparators(other) +
                             QStringLiteral("\n\nПричина: в файле есть данные вне области EEPROM (по адресу 400Eh) — "
                                            "это не HEX-код настроек и не копия EEPROM, считанная программатором.\n"
                                            "HEX-код настроек (18 строк) заменил бы этот файл целиком, и его данные "
                                            "были бы потеряны.\n\nЧтобы сохранить HEX-код, выберите другое имя "
                                            "файла.") +
                             tail});
        QCOMPARE(readFile(firmware), kFirmware);
        QCOMPARE(readFile(other), QByteArray(":02400E00213F50\n:00000001FF\n"));
    }

    // Taken, the offer writes a copy of that firmware with the settings, as
    // «Записать в файл прошивки…» does, without asking for the firmware
    // again; the phone warnings the save listed are not asked about twice.
    void theOfferWritesACopyOfThatFirmware()
    {
        const QString delivered = pathOf("delivered.hex");
        writeFile(delivered, kFirmware);
        QLineEdit* phone = phones()->phoneField(0);
        phone->setFocus();
        phone->selectAll();
        QTest::keyClicks(phone, QStringLiteral("89101234567")); // a domestic number: a warning
        const Configuration shown{channels()->settings(), phones()->settings()};
        dialogs->offerAnswer = true;

        const QString copy = pathOf("delivered_") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".hex");
        dialogs->fileNames << delivered << copy;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->titles, (QStringList{"save", "firmware copy"}));
        QCOMPARE(dialogs->suggestions, QStringList{copy});
        QCOMPARE(dialogs->questions.size(), 1);
        QVERIFY(dialogs->questions.first().endsWith(QStringLiteral("Сохранить файл всё равно?")));
        QCOMPARE(dialogs->informations.size(), 1);
        QVERIFY(dialogs->informations.first().startsWith(QStringLiteral("Файл прошивки записан и проверен:")));
        QCOMPARE(readFile(delivered), kFirmware);
        const SettingsFileReading written = readSettingsFile(enginePath(copy));
        QVERIFY2(!written.error, written.error ? qPrintable(reasonText(*written.error)) : "");
        QVERIFY(written.configuration == shown);
        QVERIFY(!window->isWindowModified());

        // From the sheet, which lists no warnings before it is saved, the
        // firmware write asks about them.
        QFile::remove(copy);
        dialogs->fileNames << delivered << copy;
        dialogs->siteAnswers << QStringLiteral("Дача");
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->questions.size(), 2);
        QVERIFY(dialogs->questions.last().endsWith(QStringLiteral("Записать файл прошивки всё равно?")));
        QCOMPARE(dialogs->informations.size(), 2);
        QVERIFY(QFile::exists(copy));
        QCOMPARE(readFile(delivered), kFirmware);
    }
};

QTEST_MAIN(HexFileButtonsTest)
#include "hex_file_buttons_test.moc"
