// The result of a check that found differences, as its dialog shows it:
// every finding in the installer's words (the settings with the site's
// labels, the EEPROM blank or short, the program and the configuration word
// with the first address, the words read and expected, a blank one
// «пусто», the count, the words not read), another variant's program
// named, and the report opened from it.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "tests/support/sample_history.h"
#include "window/check_result_dialog.h"
#include "window/controls/ui_font.h"

using namespace velmora;

namespace {

using Rows = QList<QStringList>;

SiteTexts petrovs()
{
    SiteTexts texts;
    texts.channelNames[4] = "Протечка, ванная";
    texts.phoneOwners[2] = "Петров — муж";
    return texts;
}

// What the dialog's table shows, row by row.
Rows shownRows(const CheckResultDialog& dialog)
{
    Rows rows;
    const QTableWidget* table = dialog.table();
    for (int row = 0; table && row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells;
    }
    return rows;
}

QStringList shownLines(const CheckResultDialog& dialog)
{
    QStringList lines;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        lines << label->text();
    return lines;
}

CheckFindings programOnly(const AreaComparison& program, const AreaComparison& configuration)
{
    CheckFindings findings;
    findings.chip = ChipComparison{program, configuration};
    findings.reference = "Дача.hex";
    return findings;
}

} // namespace

Q_DECLARE_METATYPE(velmora::CheckFindings)

class CheckResultDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setFont(uiFont()); }

    void everyFindingIsListed_data()
    {
        QTest::addColumn<CheckFindings>("findings");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("notes");

        QTest::newRow("settings, program, configuration word, another variant")
            << velmora::testing::sampleDifference()
            << Rows{{"Канал 5 (Протечка, ванная): нормальное состояние контакта", "нормально разомкнут",
                     "нормально замкнут"},
                    {"Канал 1: задержка срабатывания", "2,0 с", "5,0 с"},
                    {"Задержка активации охраны", "60 с", "90 с"},
                    {"Номер 3 (Петров — муж)", "79160000000", "79031112233"},
                    {"Программа: не совпадают 412 слов, первое — по адресу 0004h", "2805h", "2812h"},
                    {"Программа: не считано 3 слова, первое — по адресу 1FFDh", "не считано", "—"},
                    {"Слово конфигурации (2007h)", "пусто", "3F72h"}}
            << QStringList{"Внимание: в микроконтроллере прошивка Velmora_8ch_pwr_v1, а объект — 5+2.",
                           "Программа сравнивалась с файлом Дача Ивановых 5+2 2027-01-09 16-40.hex."};
        QTest::newRow("a short EEPROM read, no program") << velmora::testing::sampleIncomplete()
                                                         << Rows{{"Настройки EEPROM: считаны не все, первого байта "
                                                                  "нет по адресу 0070h",
                                                                  "не считано", "настройки объекта"}}
                                                         << QStringList{
                                                                "Программа не проверялась: в файле чтения "
                                                                "только EEPROM."};
        CheckFindings blank;
        blank.eeprom = EepromReading::Blank;
        blank.programNotCompared = CheckFindings::NotCompared::NoReference;
        QTest::newRow("an erased EEPROM, nothing to compare the program with")
            << blank << Rows{{"Настройки EEPROM: все байты FFh", "пусто", "настройки объекта"}}
            << QStringList{"Программа не проверялась: у объекта нет подготовленной прошивки."};
        // A value where the firmware sets none: the chip should be blank there.
        QTest::newRow("one word where none should be, the configuration word not read")
            << programOnly({.area = ChipArea::Program,
                            .inReadBack = true,
                            .differing = 1,
                            .firstAddress = 0x1FF0,
                            .firstRead = 0x0123},
                           {.area = ChipArea::Configuration})
            << Rows{{"Программа: не совпадает 1 слово, первое — по адресу 1FF0h", "0123h", "пусто"},
                    {"Слово конфигурации (2007h): нет в файле чтения", "не считано", "—"}}
            << QStringList{"Программа сравнивалась с файлом Дача.hex."};
        CheckFindings foreign;
        foreign.eeprom = EepromReading::NotSettings;
        foreign.eepromAddress = 0x000A;
        foreign.programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
        QTest::newRow("an EEPROM of another program's data")
            << foreign
            << Rows{{"Настройки EEPROM: таких настроек не бывает, первый чужой байт по адресу 000Ah", "не настройки",
                     "настройки объекта"}}
            << QStringList{"Программа не проверялась: в файле чтения только EEPROM."};
        CheckFindings absent = programOnly({.area = ChipArea::Program, .inReadBack = true},
                                           {.area = ChipArea::Configuration, .inReadBack = true});
        absent.eeprom = EepromReading::Absent;
        QTest::newRow("a program-only read")
            << absent << Rows{{"Настройки EEPROM: в файле чтения их нет", "не считано", "настройки объекта"}}
            << QStringList{"Программа сравнивалась с файлом Дача.hex."};
    }

    void everyFindingIsListed()
    {
        QFETCH(CheckFindings, findings);
        QFETCH(Rows, rows);
        QFETCH(QStringList, notes);
        const CheckResultView view =
            checkResultView(findings, petrovs(), FirmwareVariant::Discrete5Thermometers2,
                            QStringLiteral("/home/montazh/чтение.hex"), QStringLiteral("/home/montazh/Акт.pdf"));
        CheckResultDialog dialog(view);
        QCOMPARE(shownRows(dialog), rows);
        QCOMPARE(view.notes, notes);
        const QStringList lines = shownLines(dialog);
        for (const QString& note : notes)
            QVERIFY2(lines.contains(note), qPrintable(note));
        QVERIFY(lines.contains(QStringLiteral("Файл чтения: /home/montazh/чтение.hex")));
        QVERIFY(lines.contains(QStringLiteral("Не совпадает")));
        QVERIFY(lines.contains(QStringLiteral("Акт проверки: /home/montazh/Акт.pdf")));
    }

    // «Открыть акт» opens the report; without one there is no such button.
    void theReportOpensFromIt()
    {
        CheckResultView view;
        view.summary = QStringLiteral("Не совпадает");
        view.report = QStringLiteral("/home/montazh/Объекты/Дача/Акт.pdf");
        CheckResultDialog dialog(view);
        QStringList opened;
        dialog.setReportOpener([&opened](const QString& report) { opened << report; });
        QVERIFY(dialog.reportButton());
        QCOMPARE(dialog.reportButton()->text(), QStringLiteral("&Открыть акт"));
        QTest::mouseClick(dialog.reportButton(), Qt::LeftButton);
        QCOMPARE(opened, QStringList{view.report});

        view.report.clear();
        CheckResultDialog without(view);
        QVERIFY(!without.reportButton());
    }

    // Every cell's text is shown whole: the table is as wide as its texts.
    void nothingIsCutShort()
    {
        CheckResultDialog dialog(checkResultView(velmora::testing::sampleDifference(), petrovs(),
                                                 FirmwareVariant::Discrete5Thermometers2,
                                                 QStringLiteral("/home/montazh/чтение.hex"), QString()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QTableWidget* table = dialog.table();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                const QString text = table->item(row, column)->text();
                QVERIFY2(table->fontMetrics().horizontalAdvance(text) < table->columnWidth(column), qPrintable(text));
            }
        QVERIFY(table->horizontalHeader()->length() + 2 * table->frameWidth() <= table->width());
    }
};

QTEST_MAIN(CheckResultDialogTest)
#include "check_result_dialog_test.moc"
