// «Объект…», driven directly: what it shows is what it gives back, a text
// that cannot be kept is refused with its field and reason, the keyboard
// reaches every field, and it fits a laptop's screen.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "tests/support/sample_history.h"
#include "window/controls/ui_font.h"
#include "window/site_details_dialog.h"

using namespace velmora;

namespace {

const QString kTitle = QStringLiteral("Объект");

SiteDetails petrovs()
{
    SiteDetails details;
    details.texts.name = "Дача Петровых";
    details.texts.address = "СНТ «Берёзка», уч. 12";
    details.texts.customer = "Петров Пётр Ильич";
    details.texts.contact = "+7 910 123-45-67";
    details.texts.notes = "Ключ у соседа (уч. 14).\nСобака во дворе.";
    const char* const channels[] = {"Входная дверь", "Окно, кухня", "", "Гараж", "Протечка, ванная", "", "", ""};
    for (int index = 0; index < kChannelCount; ++index)
        details.texts.channelNames[index] = channels[index];
    details.texts.phoneOwners[0] = "Петров — муж";
    details.texts.phoneOwners[1] = "Петрова — жена";
    details.texts.phoneOwners[9] = "Охрана СНТ";
    details.variant = FirmwareVariant::Discrete5Thermometers2;
    return details;
}

std::array<QString, kPhoneCount> petrovsPhones()
{
    std::array<QString, kPhoneCount> phones;
    phones.fill(QStringLiteral("79160000000"));
    phones[0] = QStringLiteral("79101234567");
    phones[1] = QStringLiteral("79107654321");
    return phones;
}

// The cell of label `index` of the table `table` ("channels", "owners").
QTableWidgetItem* labelCell(SiteDetailsDialog& dialog, const QString& table, int index)
{
    QTableWidget* widget = table == QStringLiteral("channels") ? dialog.channelTable() : dialog.phoneTable();
    return widget->item(index, widget->columnCount() - 1);
}

// Puts `text` where `field` says: "name", "address", "customer", "contact",
// "notes", "channel N" or "owner N" (N from 1).
void fill(SiteDetailsDialog& dialog, const QString& field, const QString& text)
{
    const SiteText lines[] = {SiteText::Name, SiteText::Address, SiteText::Customer, SiteText::Contact};
    const QString names[] = {"name", "address", "customer", "contact"};
    for (int at = 0; at < 4; ++at)
        if (field == names[at])
            return dialog.textField(lines[at])->setText(text);
    if (field == QStringLiteral("notes"))
        return dialog.notesField()->setPlainText(text);
    const QStringList words = field.split(QLatin1Char(' '));
    labelCell(dialog, words[0] == QStringLiteral("channel") ? QStringLiteral("channels") : QStringLiteral("owners"),
              words[1].toInt() - 1)
        ->setText(text);
}

// Types `text` where the keyboard is, letter by letter: QTest::keyClicks
// takes ASCII only.
void typeText(const QString& text)
{
    for (const QChar letter : text) {
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

QStringList headerTexts(const QTableWidget* table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            texts << table->horizontalHeaderItem(column)->text();
    return texts;
}

QStringList columnTexts(const QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

} // namespace

class SiteDetailsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setFont(uiFont()); }

    void showsWhatItIsGivenAndGivesItBack()
    {
        const SiteDetails offered = petrovs();
        SiteDetailsDialog dialog(kTitle, offered, petrovsPhones());
        QCOMPARE(dialog.windowTitle(), kTitle);
        QCOMPARE(dialog.textField(SiteText::Name)->text(), QStringLiteral("Дача Петровых"));
        QCOMPARE(dialog.notesField()->toPlainText(), QStringLiteral("Ключ у соседа (уч. 14).\nСобака во дворе."));
        QCOMPARE(dialog.variantChoice()->currentText(),
                 QStringLiteral("5 дискретных каналов + 2 термометра (Velmora_5ch_2ds_pwr_v1)"));
        QCOMPARE(headerTexts(dialog.channelTable()), (QStringList{"Канал", "Что подключено"}));
        QCOMPARE(headerTexts(dialog.phoneTable()), (QStringList{"Номер", "Телефон", "Владелец"}));
        QCOMPARE(columnTexts(dialog.channelTable(), 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QCOMPARE(columnTexts(dialog.phoneTable(), 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(dialog.phoneTable()->item(1, 1)->text(), QStringLiteral("79107654321"));
        QCOMPARE(dialog.phoneTable()->item(1, 2)->text(), QStringLiteral("Петрова — жена"));
        // The numbers are the window's: shown, never changed here.
        QVERIFY(!(dialog.phoneTable()->item(1, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(dialog.phoneTable()->item(1, 2)->flags() & Qt::ItemIsEditable);
        QCOMPARE(dialog.details(), offered);
    }

    void withoutNumbersNoNumberColumn()
    {
        SiteDetailsDialog dialog(kTitle, petrovs());
        QCOMPARE(headerTexts(dialog.phoneTable()), (QStringList{"Номер", "Владелец"}));
    }

    void whatIsTypedComesBackTrimmed()
    {
        SiteDetailsDialog dialog(kTitle, SiteDetails{});
        const SiteDetails wanted = petrovs();
        fill(dialog, QStringLiteral("name"), QStringLiteral("  Дача Петровых\u00A0"));
        fill(dialog, QStringLiteral("address"), QString::fromStdString(wanted.texts.address));
        fill(dialog, QStringLiteral("customer"), QString::fromStdString(wanted.texts.customer));
        fill(dialog, QStringLiteral("contact"), QString::fromStdString(wanted.texts.contact));
        fill(dialog, QStringLiteral("notes"), QString::fromStdString(wanted.texts.notes) + QStringLiteral("\n\n"));
        for (int index = 0; index < kChannelCount; ++index)
            fill(dialog, QStringLiteral("channel %1").arg(index + 1),
                 QString::fromStdString(wanted.texts.channelNames[index]) + QLatin1Char(' '));
        for (int index = 0; index < kPhoneCount; ++index)
            fill(dialog, QStringLiteral("owner %1").arg(index + 1),
                 QString::fromStdString(wanted.texts.phoneOwners[index]));
        dialog.variantChoice()->setCurrentIndex(2);
        QCOMPARE(dialog.details(), wanted);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.refusal(), QString());
    }

    void refusesATextThatCannotBeKept_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no name") << "name"
                                 << "   "
                                 << "Название объекта: не заполнено. Введите название: по нему объект находят в "
                                    "списке объектов, и из него составляется имя папки объекта.";
        QTest::newRow("a long name") << "name" << QString(121, QChar(0x0429))
                                     << "Название объекта: длиннее 120 знаков. Сократите текст.";
        QTest::newRow("a name at its longest") << "name" << QString(120, QChar(0x0429)) << "";
        QTest::newRow("a tab in the address")
            << "address"
            << "ул. Садовая,\t7"
            << "Адрес: в тексте есть управляющий знак (например, табуляция или перевод строки). Уберите его.";
        QTest::newRow("a reversing mark in the customer")
            << "customer" << QStringLiteral("Петров\u202EПётр")
            << "Заказчик: в тексте есть невидимый знак U+202E (знак направления текста или знак нулевой ширины): его "
               "не видно, но скопированный текст окажется переставленным. Уберите его.";
        QTest::newRow("Hebrew in the contact")
            << "contact" << QStringLiteral("\u05D0\u05D1")
            << "Контакт заказчика: в тексте есть буква U+05D0 («\u05D0») письменности, в которой пишут справа "
               "налево (иврит, арабское письмо и другие): лист настроек печатает строку слева направо, и такие "
               "слова вышли бы перевёрнутыми. Напишите текст русскими или латинскими буквами.";
        QTest::newRow("seven lines of notes") << "notes"
                                              << "1\n2\n3\n4\n5\n6\n7"
                                              << "Примечания: больше 6 строк. Сократите текст.";
        QTest::newRow("six lines of notes") << "notes"
                                            << "1\n2\n3\n4\n5\n6"
                                            << "";
        QTest::newRow("long notes") << "notes" << QString(401, QLatin1Char('x'))
                                    << "Примечания: длиннее 400 знаков. Сократите текст.";
        QTest::newRow("a long channel name")
            << "channel 3" << QString(41, QChar(0x0416)) << "Название канала 3: длиннее 40 знаков. Сократите текст.";
        QTest::newRow("a channel name at its longest") << "channel 8" << QString(40, QChar(0x0416)) << "";
        QTest::newRow("a line feed in an owner")
            << "owner 10"
            << "Петров\nмуж"
            << "Владелец номера 10: в тексте есть управляющий знак (например, табуляция или перевод строки). Уберите "
               "его.";
    }

    void refusesATextThatCannotBeKept()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        SiteDetailsDialog dialog(kTitle, petrovs());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        fill(dialog, field, text);
        QTest::keyClick(dialog.textField(SiteText::Address), Qt::Key_Return); // Enter is OK
        QCOMPARE(dialog.refusal(), refusal);
        if (refusal.isEmpty()) {
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            return;
        }
        QVERIFY(dialog.isVisible());
        // Said on the dialog, beside the buttons.
        bool shown = false;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            shown = shown || (label->isVisible() && label->text() == refusal);
        QVERIFY(shown);
        // The field at fault has the keyboard.
        QWidget* focus = QApplication::focusWidget();
        if (field.contains(QLatin1Char(' '))) {
            const QStringList words = field.split(QLatin1Char(' '));
            QTableWidget* table = words[0] == QStringLiteral("channel") ? dialog.channelTable() : dialog.phoneTable();
            QCOMPARE(focus, table);
            QCOMPARE(table->currentRow(), words[1].toInt() - 1);
        } else if (field == QStringLiteral("notes")) {
            QCOMPARE(focus, dialog.notesField());
        } else {
            QVERIFY(qobject_cast<QLineEdit*>(focus));
            QCOMPARE(static_cast<QLineEdit*>(focus)->text(), text);
        }
        // Put right, it is taken.
        fill(dialog, field, QStringLiteral("Склад"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void escapeCancels()
    {
        SiteDetailsDialog dialog(kTitle, petrovs());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        fill(dialog, QStringLiteral("name"), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Tab goes down the texts, the notes (a tab is no text of a site's), the
    // variant, the two tables and the buttons.
    void tabReachesEveryFieldInOrder()
    {
        SiteDetailsDialog dialog(kTitle, petrovs(), petrovsPhones());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QList<QWidget*> expected{dialog.textField(SiteText::Name),
                                 dialog.textField(SiteText::Address),
                                 dialog.textField(SiteText::Customer),
                                 dialog.textField(SiteText::Contact),
                                 dialog.notesField(),
                                 dialog.variantChoice(),
                                 dialog.channelTable(),
                                 dialog.phoneTable()};
        QCOMPARE(QApplication::focusWidget(), expected[0]);
        for (int at = 1; at < expected.size(); ++at) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[at]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* ok = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("ОК"));
        QCOMPARE(dialog.notesField()->toPlainText(), QString::fromStdString(petrovs().texts.notes));
    }

    // In a table a channel's name is typed straight away, Enter keeps it, and
    // Enter again is OK.
    void aChannelNameIsTypedFromTheKeyboard()
    {
        SiteDetailsDialog dialog(kTitle, petrovs());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTableWidget* channels = dialog.channelTable();
        channels->setFocus();
        QTest::keyClick(channels, Qt::Key_Down);
        QTest::keyClick(channels, Qt::Key_Down);
        QCOMPARE(channels->currentRow(), 2);
        typeText(QStringLiteral("Д"));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != channels);
        typeText(QStringLiteral("вижение, холл"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the table keeps what was typed once the key is handled
        QCOMPARE(channels->item(2, 1)->text(), QStringLiteral("Движение, холл"));
        QVERIFY(dialog.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.details().texts.channelNames[2], "Движение, холл");
    }

    // The history below the rest, newest first, each row's firmware and
    // fingerprints in its tooltip; it is read, not changed.
    void showsTheHistoryNewestFirst()
    {
        const SiteHistory history = velmora::testing::sampleHistory();
        SiteDetailsDialog dialog(kTitle, petrovs(), petrovsPhones(), nullptr, history);
        QTableWidget* table = dialog.historyTable();
        QVERIFY(table);
        QStringList header;
        for (int column = 0; column < table->columnCount(); ++column)
            header << table->horizontalHeaderItem(column)->text();
        QCOMPARE(header, (QStringList{"Когда", "Что", "Файл", "Результат"}));
        const auto local = [](const char* time) {
            return QDateTime::fromString(QString::fromUtf8(time), Qt::ISODate)
                .toLocalTime()
                .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        };
        const QList<QStringList> expected{
            {local("2027-01-10T09:05:00Z"), "Проверка", "/home/u/Чтение/read-back.hex", "не совпадает"},
            {local("2027-01-10T09:05:00Z"), "Проверка", "/home/u/Чтение/read-back.hex", "не совпадает"},
            {local("2027-01-10T09:05:00Z"), "Проверка", "/home/u/Чтение/read-back.hex", "совпадает"},
            {local("2027-01-09T16:40:13+03:00"), "Лист настроек", "Дача Ивановых 5+2 2027-01-09 16-40.pdf",
             "отпечаток 3A5F09C2"},
            {local("2027-01-09T16:40:12+03:00"), "Подготовка", "Дача Ивановых 5+2 2027-01-09 16-40.hex",
             "отпечаток 3A5F09C2"}};
        QCOMPARE(table->rowCount(), static_cast<int>(expected.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            QCOMPARE(cells, expected[row]);
            QVERIFY(!(table->item(row, 0)->flags() & Qt::ItemIsEditable));
        }
        const QString tip = table->item(4, 0)->toolTip();
        QVERIFY2(tip.contains(QStringLiteral("Прошивка: Velmora_5ch_2ds_pwr_v1.hex")) &&
                     tip.contains(QStringLiteral("Отпечаток настроек: 3A5F09C2")),
                 qPrintable(tip));
        QVERIFY(
            table->item(1, 0)->toolTip().contains(QStringLiteral("Акт проверки: Акт проверки 2027-01-10 09-05.pdf")));
        // A site never prepared says so instead.
        SiteDetailsDialog none(kTitle, petrovs());
        QVERIFY(!none.historyTable());
        QStringList texts;
        for (const QLabel* label : none.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("История объекта пуста: его ещё не подготавливали и не проверяли.")));
    }

    // A laptop's 1366 x 768 at a scale factor of 1.25 leaves 1092 x 614
    // pixels of the program's, less a taskbar; with a history too.
    void fitsALaptopScreenAtScaleOnePointTwoFive_data()
    {
        QTest::addColumn<bool>("history");
        QTest::newRow("no history") << false;
        QTest::newRow("a history") << true;
    }

    void fitsALaptopScreenAtScaleOnePointTwoFive()
    {
        QFETCH(bool, history);
        SiteDetails longest = petrovs();
        for (std::string& name : longest.texts.channelNames)
            name = std::string(40, 'W');
        SiteDetailsDialog dialog(kTitle, longest, petrovsPhones(), nullptr,
                                 history ? velmora::testing::sampleHistory() : SiteHistory{});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QSize size = dialog.frameGeometry().size();
        QVERIFY2(size.width() <= 1092 && size.height() <= 574,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        // No caption cut short.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        QVERIFY(dialog.variantChoice()->width() >= dialog.variantChoice()->sizeHint().width());
        // Every row of both tables shows without scrolling.
        for (QTableWidget* table : {dialog.channelTable(), dialog.phoneTable()}) {
            const int last = table->rowCount() - 1;
            QVERIFY(table->visualItemRect(table->item(last, 0)).bottom() <= table->viewport()->height());
        }
    }
};

QTEST_MAIN(SiteDetailsDialogTest)
#include "site_details_dialog_test.moc"
