// A file's name or text that looks like HTML is shown as it is, in every
// place of the window that shows one: never a heading, a colour or an image.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "window/comparison_dialog.h"
#include "window/user_dialogs.h"

using namespace velmora;

namespace {

// A name that, read as HTML, says the settings match in big green letters
// and loads an image.
const QString kFile = QStringLiteral("/tmp/<h1><font color=green>SAME SETTINGS<br>Совпадает<img src=x>.hex");

struct Shown {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool seen = false;
};

// Runs `open`, which opens a modal message box, and reads that box before
// closing it.
Shown messageBoxOf(const std::function<void()>& open)
{
    Shown shown;
    std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, look);
            return;
        }
        shown = {box->text(), box->textFormat(), true};
        box->reject();
    };
    QTimer::singleShot(0, look);
    open();
    return shown;
}

} // namespace

class PlainTextNamesTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxesShowTheTextAsItIs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("warning") << 0;
        QTest::newRow("information") << 1;
        QTest::newRow("question") << 2;
    }

    void messageBoxesShowTheTextAsItIs()
    {
        QFETCH(int, kind);
        QtUserDialogs dialogs;
        const QString text = QStringLiteral("Настройки не загружены.\n\nФайл: ") + kFile;
        const Shown shown = messageBoxOf([&] {
            if (kind == 0)
                dialogs.showWarning(nullptr, QStringLiteral("Загрузка"), text);
            else if (kind == 1)
                dialogs.showInformation(nullptr, QStringLiteral("Запись"), text);
            else
                dialogs.askToContinue(nullptr, QStringLiteral("Сохранение"), text);
        });
        QVERIFY(shown.seen);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.format, Qt::PlainText);
    }

    void theComparisonShowsTheFileNameAsItIs()
    {
        Configuration inFile;
        inFile.phones.phones[0] = "79101234567";
        const ComparisonDialog dialog(settingsComparison(kFile, Configuration{}, inFile));
        QVERIFY(dialog.table()); // a difference, and no "Совпадает"
        QVERIFY(!dialog.sameText());
        const QLabel* fileLine = nullptr;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("SAME SETTINGS")))
                fileLine = label;
            else // no other line carries the name; none of them renders HTML either
                QVERIFY2(label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()),
                         qPrintable(label->text()));
        }
        QVERIFY(fileLine);
        QCOMPARE(fileLine->text(), QStringLiteral("Файл: ") + kFile);
        QCOMPARE(fileLine->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(PlainTextNamesTest)
#include "plain_text_names_test.moc"
