// The comparison's rows as data, and the read-only dialog that shows them.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <iterator>

#include "window/comparison_dialog.h"

using namespace velmora;

namespace {

// Tests settingsComparison, which turns two configurations into rows of differences, and
// ComparisonDialog, which shows them. The first test reads the rows as data; the others hand a
// view to the dialog and look at its widgets. A view with rows gives a table and no "same" text,
// and a view without rows gives the reverse. The path is only a name to show: the tests create no
// such file.
const QString kFile = QStringLiteral("/home/user/read-back.hex");

// Gathers labels at any depth, so comparing the whole list also proves that the dialog has no
// further label.
QStringList labelTexts(const QDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

class ComparisonDialogTest : public QObject {
    Q_OBJECT

private slots:
    void rowsPutTheWindowFirstInWords()
    {
        // Both sides start from the same defaults, so each of the four assignments below accounts
        // for exactly one expected row. Indexes count from 0 and the shown numbers from 1:
        // phones[9] is «Номер 10».
        Configuration inWindow;
        Configuration inFile;
        // Delays are stored in tenths of a second: 35 is shown as 3,5 с, and the untouched default
        // of 20 in the file as 2,0 с.
        inWindow.channels.triggerDelay[0] = 35;
        inFile.channels.purposeMask = 0xFF;           // channel 1 technological in the file
        inWindow.phones.phones[1] = "7916000000\xE1"; // typed with a Cyrillic "б": Windows-1251
        inWindow.phones.phones[9] = "";
        const SettingsComparisonView view = settingsComparison(kFile, inWindow, inFile);
        QCOMPARE(view.file, kFile);
        QCOMPARE(
            view.rows,
            (QList<ComparisonRow>{
                {QStringLiteral("Канал 1: задержка срабатывания"), QStringLiteral("3,5 с"), QStringLiteral("2,0 с")},
                {QStringLiteral("Канал 1: назначение"), QStringLiteral("охранный"), QStringLiteral("технологический")},
                {QStringLiteral("Номер 2"), QStringLiteral("7916000000б"), QStringLiteral("79160000000")},
                {QStringLiteral("Номер 10"), QStringLiteral("(пусто)"), QStringLiteral("79160000000")},
            }));
        // The window's numbers have no EEPROM bytes, so no fingerprint.
        QVERIFY(view.windowFingerprint.isEmpty());
        // The file's side keeps its fingerprint of eight characters even when the window's side
        // has none.
        QCOMPARE(view.fileFingerprint.size(), 8);
    }

    // With the site's texts each channel and number it names has its label
    // after it; those it does not name, and the settings held once, stay as
    // they were.
    void rowsNameTheSitesChannelsAndNumbers()
    {
        Configuration inWindow;
        Configuration inFile;
        inWindow.channels.triggerDelay[4] = 20;
        inFile.channels.triggerDelay[4] = 5;
        inFile.channels.contactMask = 0x01;
        inFile.channels.armingDelay = 30;
        inWindow.phones.phones[2] = "79101234567";
        inWindow.phones.phones[3] = "79107654321";
        SiteTexts texts;
        texts.channelNames[4] = "Протечка, ванная";
        texts.phoneOwners[2] = "Петров — муж";
        texts.phoneOwners[9] = "Охрана"; // a number that does not differ
        struct Expected {
            const char* withLabels;
            const char* withoutLabels;
            const char* inWindow;
            const char* inFile;
        };
        const Expected rows[] = {
            {"Канал 1: нормальное состояние контакта", "Канал 1: нормальное состояние контакта", "нормально замкнут",
             "нормально разомкнут"},
            {"Канал 5 (Протечка, ванная): задержка срабатывания", "Канал 5: задержка срабатывания", "2,0 с", "0,5 с"},
            {"Задержка активации охраны", "Задержка активации охраны", "60 с", "30 с"},
            {"Номер 3 (Петров — муж)", "Номер 3", "79101234567", "79160000000"},
            {"Номер 4", "Номер 4", "79107654321", "79160000000"},
        };
        const SettingsComparisonView labelled = settingsComparison(kFile, inWindow, inFile, &texts);
        const SettingsComparisonView plain = settingsComparison(kFile, inWindow, inFile);
        QCOMPARE(labelled.rows.size(), qsizetype(std::size(rows)));
        QCOMPARE(plain.rows.size(), qsizetype(std::size(rows)));
        for (qsizetype i = 0; i < labelled.rows.size(); ++i) {
            const Expected& row = rows[i];
            QCOMPARE(labelled.rows[i], (ComparisonRow{QString::fromUtf8(row.withLabels),
                                                      QString::fromUtf8(row.inWindow), QString::fromUtf8(row.inFile)}));
            QCOMPARE(plain.rows[i], (ComparisonRow{QString::fromUtf8(row.withoutLabels),
                                                   QString::fromUtf8(row.inWindow), QString::fromUtf8(row.inFile)}));
        }
        QCOMPARE(labelled.fileFingerprint, plain.fileFingerprint);

        // A label at its longest still shows whole in the dialog.
        texts.channelNames[4] = QStringLiteral("Ш").repeated(kMaxLabelCharacters).toStdString();
        ComparisonDialog dialog(settingsComparison(kFile, inWindow, inFile, &texts));
        QTableWidget* table = dialog.table();
        QVERIFY(table);
        const QString longest = table->item(1, 0)->text();
        QVERIFY(longest.contains(QString::fromStdString(texts.channelNames[4])));
        QVERIFY(table->columnWidth(0) > table->fontMetrics().horizontalAdvance(longest));
    }

    void showsEveryRowReadOnlyAndWhole()
    {
        SettingsComparisonView view{kFile, QStringLiteral("0A1B2C3D"), QStringLiteral("4E5F6071"), {}};
        view.rows << ComparisonRow{QStringLiteral("Число получателей СМС о питании и охране"), QStringLiteral("10"),
                                   QStringLiteral("0")}
                  << ComparisonRow{QStringLiteral("Канал 8: нормальное состояние контакта"),
                                   QStringLiteral("нормально разомкнут"), QStringLiteral("нормально замкнут")};
        ComparisonDialog dialog(view);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Сравнение с файлом"));
        QVERIFY(!dialog.sameText());
        QTableWidget* table = dialog.table();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 3);
        QStringList header;
        for (int column = 0; column < 3; ++column)
            header << table->horizontalHeaderItem(column)->text();
        QCOMPARE(header, (QStringList{"Настройка", "В окне", "В файле"}));
        for (int row = 0; row < 2; ++row) {
            const ComparisonRow& expected = view.rows[row];
            const QString cells[] = {expected.setting, expected.inWindow, expected.inFile};
            for (int column = 0; column < 3; ++column) {
                QTableWidgetItem* item = table->item(row, column);
                QCOMPARE(item->text(), cells[column]);
                QVERIFY(!(item->flags() & Qt::ItemIsEditable));
                // Nothing cut off: each column is wider than its texts.
                QVERIFY2(table->columnWidth(column) > table->fontMetrics().horizontalAdvance(cells[column]),
                         qPrintable(cells[column]));
            }
        }
        QCOMPARE(labelTexts(dialog),
                 (QStringList{QStringLiteral("Файл: ") + kFile,
                              QStringLiteral("Отпечаток настроек: в окне 0A1B2C3D, в файле 4E5F6071"),
                              QStringLiteral("Сравниваются только настройки EEPROM. Программу и слово конфигурации "
                                             "проверяет «Проверить…» в меню «Объект» (Ctrl+Shift+K).")}));

        // The close button has the focus: Enter would close it.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        QVERIFY(static_cast<QPushButton*>(QApplication::focusWidget())->isDefault());

        // No way to edit: a double click or an edit request opens no editor.
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        const QRect cell = table->visualItemRect(table->item(1, 1));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // Qt may warn of its refusal in words of its version ("edit: editing
        // failed"): left out of the log, whatever they are.
        static QtMessageHandler logged = nullptr;
        logged = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type != QtWarningMsg && logged)
                logged(type, context, text);
        });
        table->editItem(table->item(1, 1));
        qInstallMessageHandler(logged);
        QVERIFY(table->findChildren<QLineEdit*>().isEmpty());
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("нормально разомкнут"));
        // Every row shows without scrolling, up to a screenful.
        QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(table->viewport()->rect().contains(table->visualItemRect(table->item(1, 2))));
    }

    void manyRowsScroll()
    {
        Configuration inFile;
        // 5 differs from the default delay of 20, and the number below from the default one, so
        // every delay and every phone gives a row.
        for (auto& delay : inFile.channels.triggerDelay)
            delay = 5;
        for (auto& phone : inFile.phones.phones)
            phone = "79101234567";
        ComparisonDialog dialog(settingsComparison(kFile, Configuration{}, inFile));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // 8 channel delays and 10 phone numbers make 18 rows.
        QCOMPARE(dialog.table()->rowCount(), 18);
        QCOMPARE(dialog.table()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The whole width still shows beside the scroll bar.
        QVERIFY(dialog.table()->horizontalHeader()->length() <= dialog.table()->viewport()->width());
    }

    void theSameSettingsSayTheySame()
    {
        const SettingsComparisonView view = settingsComparison(kFile, Configuration{}, Configuration{});
        QVERIFY(view.rows.isEmpty());
        QCOMPARE(view.windowFingerprint, view.fileFingerprint);
        ComparisonDialog dialog(view);
        QVERIFY(!dialog.table());
        QVERIFY(dialog.findChildren<QTableWidget*>().isEmpty());
        QVERIFY(dialog.sameText());
        QCOMPARE(dialog.sameText()->text(), QStringLiteral("Настройки EEPROM совпадают"));
        // Never a plain «Совпадает»: the program is not what this compares.
        QVERIFY(labelTexts(dialog).contains(
            QStringLiteral("Сравниваются только настройки EEPROM. Программу и слово конфигурации проверяет "
                           "«Проверить…» в меню «Объект» (Ctrl+Shift+K).")));
        QVERIFY(labelTexts(dialog).contains(
            QStringLiteral("Отпечаток настроек: в окне %1, в файле %1").arg(view.fileFingerprint)));
    }
};

QTEST_MAIN(ComparisonDialogTest)
#include "comparison_dialog_test.moc"
