// The status bar as it is painted: a passing message alone in the whole bar,
// never under or over the contact or the warning line, whatever changes while
// it lasts; the line that belongs there once it has passed; a warning line
// longer than the bar shortened, and whole in its tooltip.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "hex/eeprom_output.h"
#include "settings/eeprom_bytes.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/retype.h"
#include "tests/window/qt_files.h"
#include "tests/window/window_fixture.h"
#include "window/numeric_field.h"
#include "window/site_session.h"

using namespace velmora;
using velmora::testing::retype;

namespace {

const QString kContact = QStringLiteral("support@velmora.example  2026");

// A widget's pixels as it paints them now, in one format for comparing.
QImage painted(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bar as Qt paints a message with nothing else in it: same size, font and palette.
QImage messageAlone(const QStatusBar& bar, const QString& message)
{
    QStatusBar alone;
    alone.setSizeGripEnabled(false);
    alone.setFont(bar.font());
    alone.setPalette(bar.palette());
    alone.setFixedSize(bar.size());
    alone.showMessage(message);
    return painted(alone);
}

// The files the window starts with: a saved configuration with every number
// changed or with the defaults (number 1 the placeholder, which gets the
// SMS), or the defaults read back from a chip.
QByteArray startFile(const QString& start)
{
    Configuration configuration;
    if (start.startsWith(QStringLiteral("real")))
        for (int i = 0; i < kPhoneCount; ++i)
            configuration.phones.phones[i] = "791012345" + std::to_string(10 + i);
    if (start.startsWith(QStringLiteral("read-back")))
        return QByteArray::fromStdString(velmora::testing::eepromReadBack(eepromBytesOf(configuration).value(), true));
    return QByteArray::fromStdString(update(configuration).lines.fileBytes());
}

} // namespace

class StatusBarTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    QTemporaryDir scratch;

    QStatusBar* bar() const { return window->statusBar(); }
    QLineEdit* phone(int number) const { return phones()->phoneField(number - 1); }

    QList<QLabel*> visibleLines() const
    {
        QList<QLabel*> shown;
        for (QLabel* label : bar()->findChildren<QLabel*>())
            if (label->isVisible())
                shown << label;
        return shown;
    }

    void fillRealNumbers()
    {
        for (int number = 1; number <= kPhoneCount; ++number)
            retype(phone(number), QStringLiteral("791012345%1").arg(number + 9));
    }

    // What the user sees while `message` lasts: no line of the bar shown, and
    // the bar's pixels those of the message alone; one wider than the bar
    // (Qt leaves 6 pixels before it and 12 after) shortened with "…" and
    // whole in the bar's tooltip.
    void expectAlone(const QString& message)
    {
        QCOMPARE(bar()->currentMessage(), message);
        for (QLabel* label : visibleLines())
            QFAIL(qPrintable(QStringLiteral("shown over the message: ") + label->text()));
        const int room = bar()->width() - 18;
        const bool fits = bar()->fontMetrics().horizontalAdvance(message) <= room;
        const QString shown = fits ? message : bar()->fontMetrics().elidedText(message, Qt::ElideRight, room);
        QCOMPARE(painted(*bar()), messageAlone(*bar(), shown));
        QCOMPARE(bar()->toolTip(), fits ? QString() : message);
    }

    // Once the message has passed: one line, the whole width of the bar, its
    // text painted within it; the warning line when there are warnings.
    void expectLineBack(bool warned)
    {
        bar()->clearMessage();
        QCOMPARE(bar()->toolTip(), QString());
        const QList<QLabel*> shown = visibleLines();
        QCOMPARE(shown.size(), 1);
        QLabel* line = shown.first();
        QCOMPARE(line->autoFillBackground(), warned); // the warning line is coloured
        if (!warned)
            QCOMPARE(line->text(), kContact);
        QVERIFY(line->width() >= bar()->width() - 20);
        QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width(),
                 qPrintable(line->text()));
        QVERIFY(painted(*bar()) != messageAlone(*bar(), QString()));
    }

private slots:
    void init() { QVERIFY(scratch.isValid()); }
    void cleanup() { closeWindow(); }

    void aMessageIsPaintedAloneWhileItLasts_data()
    {
        QTest::addColumn<QString>(
            "start"); // "fresh": number 1 the placeholder; "real": every number changed; "... file": loaded at start
        QTest::addColumn<QString>("action");    // what shows the message
        QTest::addColumn<QString>("meanwhile"); // what changes while it lasts
        QTest::addColumn<bool>("warnedAfter");

        // clang-format off
        QTest::newRow("a delay over 255 beside a warning") << "fresh" << "300" << "" << true;
        QTest::newRow("a delay over 255 without warnings") << "real" << "300" << "" << false;
        QTest::newRow("started with a file that has warnings") << "fresh file" << "" << "" << true;
        QTest::newRow("started with a file without warnings") << "real file" << "" << "" << false;
        QTest::newRow("started with a read-back: wider than the bar") << "read-back file" << "" << "real" << false;
        QTest::newRow("a warning comes while it lasts") << "real" << "300" << "placeholder" << true;
        QTest::newRow("the warnings go while it lasts") << "fresh" << "300" << "real" << false;
        QTest::newRow("a wrong number while a file's message lasts") << "real file" << "" << "short" << true;
        QTest::newRow("an edit after Ctrl+1") << "real" << "Ctrl+1" << "placeholder" << true;
        QTest::newRow("a refused paste") << "fresh" << "paste" << "" << true;
        // clang-format on
    }

    void aMessageIsPaintedAloneWhileItLasts()
    {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, meanwhile);
        QFETCH(bool, warnedAfter);

        QString message;
        if (start.endsWith(QStringLiteral(" file"))) {
            // As "Open with" starts it: the file loads once the window runs.
            const QString path = scratch.filePath(QStringLiteral("site.txt"));
            writeFile(path, startFile(start));
            startWindow();
            window->show();
            QTimer::singleShot(0, window.get(), [this, path] { window->fileActions().loadSettingsFrom(path); });
            // The load's update and the start-up's two, in whichever order they come.
            QTRY_COMPARE(blocks->count(), 3);
            QVERIFY(!bar()->currentMessage().isEmpty());
            message = QStringLiteral("Настройки загружены: ") + QDir::toNativeSeparators(path);
            if (start.startsWith(QStringLiteral("read-back")))
                message += QStringLiteral(
                    " — копия EEPROM, считанная программатором (128 байт по адресам "
                    "0000h–00FFh, за каждым старший байт)");
        } else {
            showStartedWindow();
            if (start == QStringLiteral("real"))
                fillRealNumbers();
        }
        if (action == QStringLiteral("300")) {
            retype(channels()->delayField(2), QStringLiteral("300"));
            QCOMPARE(channels()->delayField(2)->text(), QStringLiteral("255"));
            message = QStringLiteral("300 больше 255: записано 255");
        } else if (action == QStringLiteral("Ctrl+1")) {
            for (int number = 2; number <= kPhoneCount; ++number)
                retype(phone(number), QStringLiteral("79160000000"));
            QTest::keySequence(phone(1), QKeySequence(Qt::CTRL | Qt::Key_1));
            message = QStringLiteral("Номера 2–10 заполнены номером 1 (79101234510).");
        } else if (action == QStringLiteral("paste")) {
            QApplication::clipboard()->setText(QStringLiteral("+7 (9100) 123-45-67"));
            phone(2)->setFocus();
            phone(2)->selectAll();
            QTest::keySequence(phone(2), QKeySequence::Paste);
            message = QStringLiteral("Вставка в номер 2 отменена: получилось бы 12 цифр, а нужно 11.");
        }
        expectAlone(message);
        if (QTest::currentTestFailed())
            return;

        if (meanwhile == QStringLiteral("placeholder"))
            retype(phone(1), QStringLiteral("79160000000"));
        else if (meanwhile == QStringLiteral("real"))
            fillRealNumbers();
        else if (meanwhile == QStringLiteral("short"))
            retype(phone(3), QStringLiteral("7916"));
        expectAlone(message);
        if (QTest::currentTestFailed())
            return;

        expectLineBack(warnedAfter);
    }

    // A message about a row names it with the site's label: the number with
    // its owner, the channel with its name; painted as every message is.
    void aRowsMessageNamesItsLabel_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("a refused paste") << "paste"
                                         << "Вставка в номер 2 (Петрова — жена) отменена: получилось бы 12 цифр, а "
                                            "нужно 11.";
        QTest::newRow("a delay over 255") << "300"
                                          << "Канал 3 (Окно кухни): 300 больше 255: записано 255";
    }

    void aRowsMessageNamesItsLabel()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        showStartedWindow();
        fillRealNumbers();
        SiteDetails details;
        details.texts.phoneOwners[1] = "Петрова — жена";
        details.texts.phoneOwners[2] = "Петров — муж";
        details.texts.channelNames[2] = "Окно кухни";
        window->site().setDetails(details);

        // The warning line too, as it is painted.
        retype(phone(3), QStringLiteral("89101234567"));
        QCOMPARE(visibleLines().size(), 1);
        QCOMPARE(visibleLines().first()->text(),
                 QStringLiteral("Внимание: номер 3 (Петров — муж) записан без кода страны 7"));

        if (action == QStringLiteral("paste")) {
            QApplication::clipboard()->setText(QStringLiteral("+7 (9100) 123-45-67"));
            phone(2)->setFocus();
            phone(2)->selectAll();
            QTest::keySequence(phone(2), QKeySequence::Paste);
        } else {
            retype(channels()->delayField(2), QStringLiteral("300"));
        }
        expectAlone(message);
    }

    // A message that ends by its time brings the line back by itself.
    void theLineComesBackWhenTheMessageTimesOut()
    {
        showStartedWindow();
        bar()->showMessage(QStringLiteral("проба"), 50);
        QVERIFY(visibleLines().isEmpty());
        QTRY_COMPARE(visibleLines().size(), 1);
        QVERIFY(visibleLines().first()->autoFillBackground());
    }

    // The warning line at the start is longer than the bar: shortened to fit,
    // whole in its tooltip (and in the fields' marks).
    void aLongWarningLineFitsAndIsWholeInItsTooltip()
    {
        showStartedWindow();
        const QList<QLabel*> shown = visibleLines();
        QCOMPARE(shown.size(), 1);
        QLabel* line = shown.first();
        const QString whole = QStringLiteral(
            "Внимание: номер 1 не изменён, но получает СМС; номера 2–10 не изменены (Ctrl+1 — заполнить номером 1).");
        QVERIFY(line->toolTip().startsWith(whole));
        QVERIFY(line->fontMetrics().horizontalAdvance(whole) > line->contentsRect().width());
        QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width(),
                 qPrintable(line->text()));
        QVERIFY(line->text().endsWith(QChar(0x2026)));
        QVERIFY(whole.startsWith(line->text().chopped(1)));
    }
};

QTEST_MAIN(StatusBarTest)
#include "status_bar_test.moc"
