// The window used from the keyboard alone, and on screens too small for it.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <cstdlib>

#include "tests/window/window_fixture.h"
#include "window/channel_panel.h"
#include "window/help_window.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"

using namespace velmora;

class KeyboardScreenTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    void activate()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Every widget the keyboard reaches, in the visual order.
    QList<QWidget*> visualOrder() const
    {
        QList<QWidget*> order;
        for (int channel = 0; channel < 8; ++channel)
            order << channels()->delayField(channel) << channels()->contactBox(channel)
                  << channels()->purposeBox(channel);
        order << channels()->armingDelayField() << channels()->smsDelayField() << channels()->relayOffDelayField();
        for (int index = 0; index < 10; ++index)
            order << phones()->phoneField(index);
        order << phones()->alarmRecipientsField() << phones()->powerArmRecipientsField() << window->codeView()
              << window->saveButton() << window->helpButton() << window->loadButton() << window->firmwareButton()
              << window->sheetButton() << window->comparisonButton();
        return order;
    }

private slots:
    void init()
    {
        showStartedWindow();
        activate();
    }
    void cleanup() { closeWindow(); }

    void focusStartsInChannelOneAndTabFollowsTheRows()
    {
        QCOMPARE(QApplication::focusWidget(), channels()->delayField(0));
        const QList<QWidget*> expected = visualOrder();
        QList<QWidget*> visited{QApplication::focusWidget()};
        for (int step = 1; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(
                visited[i] == expected[i],
                qPrintable(
                    QStringLiteral("step %1: %2").arg(i).arg(visited[i] ? visited[i]->accessibleName() : QString())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), window->sheetButton());
    }

    void shortcutsSaveLoadAndOpenAndCloseTheGuide()
    {
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs->titles, QStringList{QStringLiteral("save")});
        QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs->titles.last(), QStringLiteral("Загрузка настроек из HEX"));

        TClassChildForm_447E7B0* help = window->helpWindow();
        QTest::keyClick(window.get(), Qt::Key_F1);
        QVERIFY(help->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QCOMPARE(dialogs->asked, 2);
    }

    void enterPressesTheFocusedButton()
    {
        window->loadButton()->setFocus();
        QTest::keyClick(window->loadButton(), Qt::Key_Return);
        QCOMPARE(dialogs->titles, QStringList{QStringLiteral("Загрузка настроек из HEX")});
        window->helpButton()->setFocus();
        QTest::keyClick(window->helpButton(), Qt::Key_Enter);
        QVERIFY(window->helpWindow()->isVisible());
        // Enter in a field still changes nothing.
        channels()->delayField(0)->setFocus();
        QTest::keyClick(channels()->delayField(0), Qt::Key_Return);
        expectNoUpdate();
    }

    void altLettersPressTheButtons_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("asked"); // the dialog that opened, "help" or "site"
        QTest::newRow("Alt+С saves") << 0x0421 << "save";
        QTest::newRow("Alt+З loads") << 0x0417 << "Загрузка настроек из HEX";
        QTest::newRow("Alt+П writes firmware") << 0x041F << "Выберите файл прошивки";
        QTest::newRow("Alt+Р opens the guide") << 0x0420 << "help";
        QTest::newRow("Alt+Л makes the sheet") << 0x041B << "site";
        QTest::newRow("Alt+Ф compares with a file") << 0x0424 << "Сравнение с файлом";
    }

    void altLettersPressTheButtons()
    {
        QFETCH(int, letter);
        QFETCH(QString, asked);
        // A Cyrillic key has no ASCII form: its text is given with it.
        QTest::sendKeyEvent(QTest::Click, window.get(), static_cast<Qt::Key>(letter), QString(QChar(letter).toLower()),
                            Qt::AltModifier);
        // A mnemonic presses its button as a click does, after the button's short press animation.
        if (asked == QStringLiteral("help"))
            QTRY_VERIFY(window->helpWindow()->isVisible());
        else if (asked == QStringLiteral("site"))
            QTRY_COMPARE(dialogs->siteOffers.size(), 1);
        else
            QTRY_COMPARE(dialogs->titles, QStringList{asked});
    }

    void everyFieldHasANameAScreenReaderSays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("delay") << "Канал 1, задержка срабатывания";
        QTest::newRow("contact") << "Канал 8, нормальное состояние контакта: НЗ";
        QTest::newRow("purpose") << "Канал 3, назначение: технол";
        QTest::newRow("timing") << "Задержка отключения реле тревоги, секунд";
        QTest::newRow("phone") << "Телефонный номер 10";
        QTest::newRow("count") << "Первые N номеров для СМС о сработке каналов сигнализации";
        QTest::newRow("code view") << "Код EEPROM";
        QTest::newRow("button") << "Сохранить HEX код для файла прошивки";
        QTest::newRow("comparison button") << "Сравнить с файлом…";
    }

    void everyFieldHasANameAScreenReaderSays()
    {
        QFETCH(QString, name);
        QStringList names;
        for (QWidget* widget : visualOrder()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), widget->metaObject()->className());
            names << accessible->text(QAccessible::Name);
        }
        QVERIFY2(names.contains(name), qPrintable(names.join(" | ")));
    }

    // A check box's caption is its meaning: a screen reader says it in the
    // box's name, which follows the box when it is pressed or loaded.
    void aCheckBoxsNameSaysWhatItsCaptionShows_data()
    {
        QTest::addColumn<bool>("contact"); // the contact column, else the purpose column
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after"); // once pressed with Space
        QTest::newRow("contact 1") << true << 0 << "Канал 1, нормальное состояние контакта: НЗ"
                                   << "Канал 1, нормальное состояние контакта: НО";
        QTest::newRow("contact 8") << true << 7 << "Канал 8, нормальное состояние контакта: НЗ"
                                   << "Канал 8, нормальное состояние контакта: НО";
        QTest::newRow("purpose 1") << false << 0 << "Канал 1, назначение: охрана"
                                   << "Канал 1, назначение: технол";
        QTest::newRow("purpose 5") << false << 4 << "Канал 5, назначение: технол"
                                   << "Канал 5, назначение: охрана";
    }

    void aCheckBoxsNameSaysWhatItsCaptionShows()
    {
        QFETCH(bool, contact);
        QFETCH(int, channel);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCheckBox* box = contact ? channels()->contactBox(channel) : channels()->purposeBox(channel);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), before);
        QVERIFY(before.endsWith(box->text())); // the caption stays as it was
        const bool checked = box->isChecked();

        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->isChecked(), !checked);
        QCOMPARE(accessible->text(QAccessible::Name), after);
        QVERIFY(after.endsWith(box->text()));

        // Settings put into the panel (a loaded file) rename it too.
        channels()->showSettings(ChannelSettings{});
        QCOMPARE(accessible->text(QAccessible::Name), before);
    }

    // The numbers' unit and range, after the field's name; a delay's value in
    // seconds (the label beside it) follows what is typed.
    void theNumericFieldsDescribeTheirUnitAndRange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("description");
        QTest::newRow("delay") << "delay 3"
                               << "в десятых долях секунды, от 0 до 255 (от 0,0 до 25,5 с); сейчас 2,0 с";
        QTest::newRow("arming") << "arming"
                                << "в секундах, от 0 до 255";
        QTest::newRow("sms") << "sms"
                             << "в секундах, от 0 до 255";
        QTest::newRow("relay") << "relay"
                               << "в секундах, от 0 до 255";
        QTest::newRow("alarm count") << "alarm count"
                                     << "число номеров, от 0 до 10";
        QTest::newRow("power count") << "power count"
                                     << "число номеров, от 0 до 10";
    }

    void theNumericFieldsDescribeTheirUnitAndRange()
    {
        QFETCH(QString, field);
        QFETCH(QString, description);
        const QMap<QString, QWidget*> fields{
            {"delay 3", channels()->delayField(2)},
            {"arming", channels()->armingDelayField()},
            {"sms", channels()->smsDelayField()},
            {"relay", channels()->relayOffDelayField()},
            {"alarm count", phones()->alarmRecipientsField()},
            {"power count", phones()->powerArmRecipientsField()},
        };
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(fields.value(field));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Description), description);
    }

    void aDelaysDescriptionFollowsItsValue()
    {
        QLineEdit* delay = channels()->delayField(2);
        delay->setFocus();
        delay->selectAll();
        QTest::keyClicks(delay, QStringLiteral("255"));
        QCOMPARE(QAccessible::queryAccessibleInterface(delay)->text(QAccessible::Description),
                 QStringLiteral("в десятых долях секунды, от 0 до 255 (от 0,0 до 25,5 с); сейчас 25,5 с"));
    }

    void aScreenThatFitsShowsTheWholeWindowCentred()
    {
        const QRect screen(0, 0, 1366, 768);
        window->placeOnScreen(screen);
        QCOMPARE(window->scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(window->scrollArea()->viewport()->height(), 600); // the fields; the buttons below
        QCOMPARE(window->centralWidget()->height(), 685);
        QCOMPARE(window->scrollArea()->viewport()->width(), 485);
        // 485 wide and 5 pixels of frame: (1366 - 490) / 2 across. Down, the
        // 40 pixels of title bar and frame taken into account, the gaps above
        // and below are the same to the pixel (the status bar's height is the
        // style's).
        QCOMPARE(window->width(), 485);
        QCOMPARE(window->pos().x(), 438);
        const int above = window->pos().y();
        const int below = 768 - (window->pos().y() + window->height() + 40);
        QVERIFY2(above >= 0 && std::abs(above - below) <= 1,
                 qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
    }

    // Large text or a scale factor of 1.25 or 1.5 on 1366 x 768, with a top
    // panel: the window stays in the available area, its fields scroll and
    // its buttons stay in view.
    void aScreenTooSmallScrollsAndKeepsEveryControlReachable_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<int>("top"); // the window, its frame included, takes the whole height
        QTest::newRow("1366x768 at 1.5, taskbar below") << QRect(0, 0, 910, 480) << 0;
        QTest::newRow("1366x768 at 1.25, taskbar below") << QRect(0, 0, 1092, 576) << 0;
        QTest::newRow("top panel") << QRect(0, 32, 1366, 560) << 32;
        QTest::newRow("second screen") << QRect(1366, 0, 800, 400) << 0;
    }

    void aScreenTooSmallScrollsAndKeepsEveryControlReachable()
    {
        QFETCH(QRect, available);
        QFETCH(int, top);
        window->placeOnScreen(available);
        QScrollArea* area = window->scrollArea();
        QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        const QRect outer(window->pos(), window->size() + QSize(5, 40));
        QVERIFY2(
            available.contains(outer),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
        QCOMPARE(window->pos().y(), top);
        QCOMPARE(outer.height(), available.height());
        // Across, centred: the same gap to the pixel left and right.
        const int left = outer.left() - available.left();
        const int right = available.right() - outer.right();
        QVERIFY2(left > 0 && std::abs(left - right) <= 1,
                 qPrintable(QStringLiteral("%1 left, %2 right").arg(left).arg(right)));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        // Every button is in view, below the fields, in its place across;
        // the status bar below them.
        const QRect client = window->centralWidget()->rect();
        for (const QPushButton* button :
             {window->saveButton(), window->helpButton(), window->loadButton(), window->firmwareButton(),
              window->sheetButton(), window->comparisonButton()}) {
            const QRect place(button->mapTo(window->centralWidget(), QPoint(0, 0)), button->size());
            QVERIFY2(client.contains(place), qPrintable(button->text()));
            QVERIFY(place.top() >= area->geometry().bottom());
        }
        QCOMPARE(window->comparisonButton()->mapTo(window->centralWidget(), QPoint(0, 0)).x(), 260);
        QCOMPARE(window->statusBar()->geometry().top(), window->centralWidget()->geometry().bottom() + 1);
        QVERIFY(window->statusBar()->isVisible());

        // Tabbing to a field below the fold scrolls to it, and on to the buttons.
        area->verticalScrollBar()->setValue(0);
        phones()->powerArmRecipientsField()->setFocus();
        QTest::keyClick(phones()->powerArmRecipientsField(), Qt::Key_Tab); // to the code view
        QCOMPARE(QApplication::focusWidget(), window->codeView());
        const QRect code(window->codeView()->mapTo(area->viewport(), QPoint(0, 0)), window->codeView()->size());
        QVERIFY(area->viewport()->rect().intersects(code));
        QTest::keyClick(window->codeView(), Qt::Key_Tab); // to the save button
        QCOMPARE(QApplication::focusWidget(), window->saveButton());
    }
};

QTEST_MAIN(KeyboardScreenTest)
#include "keyboard_screen_test.moc"
