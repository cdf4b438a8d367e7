// Delays cannot be misread: each trigger delay shows its value in seconds
// beside it, and a value above a field's maximum is said in the status bar
// when the field takes the maximum instead; typed with the keyboard on the
// offscreen platform.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "tests/support/retype.h"
#include "tests/window/window_fixture.h"
#include "window/channel_panel.h"
#include "window/main_window.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"

using namespace velmora;
using velmora::testing::retype;

// Types into the fields of a running window and reads back what the user would see: the field's
// text, the seconds label beside it and the message in the status bar. The fixture supplies the
// window and its panels, and retype does the typing. One test fills the fields from a
// configuration instead, since the label has to follow that path as well.
class DelaySecondsTest : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, not just around each test, so every row
    // begins with a newly shown window.
    void init() { showStartedWindow(); }
    void cleanup() { closeWindow(); }

    void eachDelayShowsItsSeconds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("seconds");
        // An empty `typed` leaves the field alone, so this row checks what the window starts with:
        // 20 tenths, shown as 2,0 с.
        QTest::newRow("default") << QString() << "20" << QStringLiteral("2,0 с");
        QTest::newRow("half a second") << "5"
                                       << "5" << QStringLiteral("0,5 с");
        QTest::newRow("none") << "0"
                              << "0" << QStringLiteral("0,0 с");
        QTest::newRow("the most") << "255"
                                  << "255" << QStringLiteral("25,5 с");
        // 300 is cut to 255, and the label follows the value kept, not the one typed: 25,5 с.
        QTest::newRow("too much") << "300"
                                  << "255" << QStringLiteral("25,5 с");
    }

    void eachDelayShowsItsSeconds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, seconds);
        // The first and the last channel stand for the rest.
        for (int channel : {0, 7}) {
            if (!typed.isEmpty())
                retype(channels()->delayField(channel), typed);
            QCOMPARE(channels()->delayField(channel)->text(), shown);
            QCOMPARE(channels()->secondsLabel(channel)->text(), seconds);
            // Beside the field, before the contact column, on the same row.
            const QRect field = channels()->delayField(channel)->geometry();
            // geometry() is relative to the parent widget, so the comparisons below count on the
            // field, label and contact box sharing one.
            const QRect label = channels()->secondsLabel(channel)->geometry();
            QVERIFY(label.left() > field.right() && label.right() < channels()->contactBox(channel)->geometry().left());
            QCOMPARE(label.top(), field.top());
        }
    }

    void loadedSettingsShowTheirSeconds()
    {
        Configuration settings;
        // 150 tenths are 15,0 с. No key is pressed here; showSettings alone must bring the label
        // up to date.
        settings.channels.triggerDelay[3] = 150;
        channels()->showSettings(settings.channels);
        QCOMPARE(channels()->secondsLabel(3)->text(), QStringLiteral("15,0 с"));
    }

    void aValueAboveTheMaximumIsSaid_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("trigger delay") << "delay"
                                       << "300" << QStringLiteral("300 больше 255: записано 255");
        QTest::newRow("arming delay") << "arming"
                                      << "999" << QStringLiteral("999 больше 255: записано 255");
        // The limit belongs to the field: 12 would pass as a delay but exceeds the 10 recipients.
        QTest::newRow("recipients") << "recipients"
                                    << "12" << QStringLiteral("12 больше 10: записано 10");
    }

    void aValueAboveTheMaximumIsSaid()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The casts give the branches one common pointer type. Any name other than "delay" and
        // "arming" selects the recipients field.
        QLineEdit* edit = field == "delay"    ? static_cast<QLineEdit*>(channels()->delayField(2))
                          : field == "arming" ? static_cast<QLineEdit*>(channels()->armingDelayField())
                                              : static_cast<QLineEdit*>(phones()->alarmRecipientsField());
        // A value within the range comes first and must leave the status bar empty, so the message
        // checked later can only come from the second typing.
        retype(edit, QStringLiteral("1"));
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
        retype(edit, typed);
        QCOMPARE(window->statusBar()->currentMessage(), message);
        // Typed again over the maximum, the text stays the same and it is said again.
        window->statusBar()->clearMessage();
        // The field already holds its maximum, so a message tied to a change of its value would
        // not appear this time.
        retype(edit, typed);
        QCOMPARE(window->statusBar()->currentMessage(), message);
    }
};

QTEST_MAIN(DelaySecondsTest)
#include "delay_seconds_test.moc"
