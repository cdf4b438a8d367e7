// Phone numbers as a technician gets them wrong: pasted in their written
// form, in the domestic form, left at the placeholder, or no alarm recipient.
// Driven with keys and the clipboard on the offscreen platform.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "tests/support/dark_palette.h"
#include "tests/support/retype.h"
#include "tests/window/qt_files.h"
#include "tests/window/window_fixture.h"
#include "window/controls/field_mark.h"
#include "window/numeric_field.h"

using namespace velmora;
using velmora::testing::retype;

namespace {

// Puts wrong and correct phone numbers and recipient counts into a started window, then checks the
// field text, tooltip, background colour, status line and confirmation question that result.
// init() opens a window before every test row and cleanup() closes it, so no edit carries over.
// Tests about one particular warning first call fillRealNumbers(), because the starting values
// already raise a warning of their own. paste() takes the clipboard route and retype() the typed
// one; the window treats the two differently. Focus and selection come before the key sequence, so
// that the paste reaches this field and replaces its old text.
void paste(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::Paste);
}

// WCAG contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b)
{
    // Channels are 0 to 1 and are made linear before weighting, as the eye's response is not
    // proportional to the stored value. White gives 1 and black gives 0.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant, and the
    // result is at least 1. White against black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Ten different numbers of 11 digits with the leading 7, none equal to the placeholder
// 79160000000, so they raise neither an error nor a warning. Number n is at index n - 1.
const QString kReal[] = {"79101234501", "79101234502", "79101234503", "79101234504", "79101234505",
                         "79101234506", "79101234507", "79101234508", "79101234509", "79101234510"};

} // namespace

class PhoneWarningsWindowTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    // Takes the number as the messages print it, 1 to 10, while phoneField() counts from 0.
    QLineEdit* phone(int number) const { return phones()->phoneField(number - 1); }

    void fillRealNumbers()
    {
        for (int number = 1; number <= 10; ++number)
            retype(phone(number), kReal[number - 1]);
        // Ten edits have just been made; clearing the spies lets a test count updates from its own
        // edits.
        resetSpies();
    }

    QColor base(QLineEdit* field) const { return field->palette().color(QPalette::Base); }

private slots:
    void init() { showStartedWindow(); }
    void cleanup() { closeWindow(); }

    void pastedNumbersAreCleanedBeforeTheLengthRule_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("group");   // in the image: each digit its ASCII code, any other character as it is
        QTest::addColumn<QString>("refusal"); // the status bar's message; empty when the paste is taken

        const QString placeholder = QStringLiteral("79160000000");
        const QString placeholderGroup = QStringLiteral("3739313630303030303030");
        // clang-format off
        QTest::newRow("international") << "+7 (910) 123-45-67" << "79101234567" << "3739313031323334353637" << "";
        QTest::newRow("domestic") << "8 910 123-45-67" << "89101234567" << "3839313031323334353637" << "";
        QTest::newRow("en dashes and a line end") << "+7 910 123–45–67\n" << "79101234567" << "3739313031323334353637" << "";
        QTest::newRow("a letter stays") << "+7 (910) 12x-45-67" << "791012x4567" << "373931303132x34353637" << "";
        // A number cut to 11 characters would be another valid number: refused whole.
        QTest::newRow("too long after cleaning") << "+7 (910) 123-45-6789" << placeholder << placeholderGroup
            << "Вставка в номер 4 отменена: получилось бы 13 цифр, а нужно 11.";
        QTest::newRow("one digit too many") << "+7 (9100) 123-45-67" << placeholder << placeholderGroup
            << "Вставка в номер 4 отменена: получилось бы 12 цифр, а нужно 11.";
        QTest::newRow("twenty-one digits") << "+7 910 123-45-67 910 123-45-67" << placeholder << placeholderGroup
            << "Вставка в номер 4 отменена: получилось бы 21 цифра, а нужно 11.";
        QTest::newRow("twenty-two digits") << "+7 910 123-45-67 7 910 123-45-67" << placeholder << placeholderGroup
            << "Вставка в номер 4 отменена: получилось бы 22 цифры, а нужно 11.";
        QTest::newRow("a hundred thousand sevens") << QString(100000, QLatin1Char('7')) << placeholder
            << placeholderGroup << "Вставка в номер 4 отменена: получилось бы 100\u00A0000 цифр, а нужно 11.";
        QTest::newRow("too long with a letter") << "+7 (910) 12x-45-678" << placeholder << placeholderGroup
            << "Вставка в номер 4 отменена: получилось бы 12 знаков, а нужно 11.";
        // clang-format on
    }

    void pastedNumbersAreCleanedBeforeTheLengthRule()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, kept);
        QFETCH(QString, group);
        QFETCH(QString, refusal);
        paste(phone(4), clipboard);
        QCOMPARE(phone(4)->text(), kept);
        if (refusal.isEmpty()) {
            expectOneUpdate();
        } else {
            expectNoUpdate();
            QCOMPARE(window->statusBar()->currentMessage(), refusal);
        }
        // Number 4's group follows the block and counts (45 characters) and
        // three default groups of 23.
        const QString image = window->codeView()->toPlainText();
        QCOMPARE(image.mid(45 + 3 * 23 - 1, group.size() + 2), QLatin1Char(' ') + group + QLatin1Char(' '));
    }

    // What the field keeps outside the selection counts: a paste at the
    // caret fits only with it.
    void aPasteAtTheCaretFitsWithWhatTheFieldKeeps()
    {
        retype(phone(3), QStringLiteral("7910"));
        QApplication::clipboard()->setText(QStringLiteral("123-45-678"));
        QTest::keySequence(phone(3), QKeySequence::Paste);
        QCOMPARE(phone(3)->text(), QStringLiteral("7910"));
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Вставка в номер 3 отменена: получилось бы 12 цифр, а нужно 11."));
        QApplication::clipboard()->setText(QStringLiteral("123-45-67"));
        QTest::keySequence(phone(3), QKeySequence::Paste);
        QCOMPARE(phone(3)->text(), QStringLiteral("79101234567"));
        // Typing stays as it was: the twelfth key is not taken.
        QTest::keyClick(phone(3), Qt::Key_8);
        QCOMPARE(phone(3)->text(), QStringLiteral("79101234567"));
    }

    // Ctrl+V, Shift+Ins, the context menu and the middle button (the X11
    // primary selection) all clean the number and refuse it whole.
    void everyWayOfPastingCleansAndRefusesWhole_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* way : {"Ctrl+V", "Shift+Ins", "context menu", "middle button"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }

    void everyWayOfPastingCleansAndRefusesWhole()
    {
        QFETCH(QString, way);
        QLineEdit* field = phone(2);
        const bool selection = way == QStringLiteral("middle button");
        if (selection && !QApplication::clipboard()->supportsSelection())
            QSKIP("the platform has no primary selection to paste (run on X11: QT_QPA_PLATFORM=xcb)");
        auto pasteThe = [&](const QString& text) {
            QApplication::clipboard()->setText(text, selection ? QClipboard::Selection : QClipboard::Clipboard);
            field->setFocus();
            if (way == QStringLiteral("Ctrl+V")) {
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else if (way == QStringLiteral("Shift+Ins")) {
                QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            } else if (way == QStringLiteral("context menu")) {
                QContextMenuEvent event(QContextMenuEvent::Keyboard, field->rect().center(),
                                        field->mapToGlobal(field->rect().center()));
                QApplication::sendEvent(field, &event);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                QAction* pasteAction = nullptr; // by its caption, as the user finds it
                for (QAction* action : menu->actions())
                    if (action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Paste")))
                        pasteAction = action;
                QVERIFY(pasteAction);
                pasteAction->trigger();
                menu->close();
            } else {
                QTest::mouseClick(field, Qt::MiddleButton, {}, field->rect().center());
            }
        };
        field->clear();
        resetSpies();
        pasteThe(QStringLiteral("+7 (9100) 123-45-67"));
        QCOMPARE(field->text(), QString());
        expectNoUpdate();
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Вставка в номер 2 отменена: получилось бы 12 цифр, а нужно 11."));
        pasteThe(QStringLiteral("+7 (910) 123-45-67"));
        QCOMPARE(field->text(), QStringLiteral("79101234567"));
        expectOneUpdate();
        QCOMPARE(window->statusBar()->currentMessage(), QString()); // the refusal is over
        // The middle button pastes at the pointer, inside the number there.
        if (selection) {
            pasteThe(QStringLiteral("5"));
            QCOMPARE(field->text(), QStringLiteral("79101234567"));
            QCOMPARE(window->statusBar()->currentMessage(),
                     QStringLiteral("Вставка в номер 2 отменена: получилось бы 12 цифр, а нужно 11."));
        }
    }

    void typedCharactersAreNotCleaned()
    {
        // Six characters stay below the limit of 11, so neither cleaning nor cutting may hide what
        // was typed.
        retype(phone(2), QStringLiteral("+7 910"));
        QCOMPARE(phone(2)->text(), QStringLiteral("+7 910"));
    }

    void domesticFormIsAWarningThatDoesNotStopTheSave()
    {
        fillRealNumbers();
        const QColor plain = base(phone(2));
        retype(phone(2), QStringLiteral("89101234567"));
        QCOMPARE(phone(2)->toolTip(),
                 QStringLiteral("Номер 2 записан без кода страны: сигнализации нужен номер с 7 — 79101234567."));
        QVERIFY(base(phone(2)) != plain);
        QCOMPARE(base(phone(2)), markBackground(phone(2)->parentWidget()->palette(), FieldMark::Warning));
        QCOMPARE(window->statusLine().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Внимание: номер 2 записан без кода страны 7."));

        // An error keeps its own colour, different from the warning's, and
        // comes first in the status bar.
        retype(phone(3), QStringLiteral("7916"));
        QCOMPARE(base(phone(3)), markBackground(phone(3)->parentWidget()->palette(), FieldMark::Error));
        QVERIFY(base(phone(3)) != base(phone(2)));
        QCOMPARE(window->statusLine().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Ошибка: номер 3 неверный. Внимание: номер 2 записан без кода страны 7."));
        QCOMPARE(window->statusLine().section(QLatin1Char('\n'), 2, 3),
                 QStringLiteral("Номер 3: 4 цифры из 11\n"
                                "Номер 2 записан без кода страны: сигнализации нужен номер с 7 — 79101234567."));
        retype(phone(3), kReal[2]);

        QTemporaryDir folder;
        dialogs->fileNames << folder.filePath(QStringLiteral("site.txt"));
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->questions.size(), 1);
        QCOMPARE(dialogs->questions.first(),
                 QStringLiteral("Обратите внимание:\n"
                                "• Номер 2 записан без кода страны: сигнализации нужен номер с 7 — 79101234567.\n\n"
                                "Сохранить файл всё равно?"));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("site.txt"))));
        QVERIFY(dialogs->warnings.isEmpty());

        retype(phone(2), kReal[1]);
        QVERIFY(phone(2)->toolTip().isEmpty());
        QCOMPARE(base(phone(2)), plain);
        QVERIFY(window->statusLine().startsWith(QStringLiteral("support@")));
    }

    void placeholderNumbersCoveredByTheCountsAreMarked()
    {
        // At start: number 1 is the placeholder, and both counts are 1.
        QVERIFY(
            phone(1)->toolTip().startsWith(QStringLiteral("Номер 1 не изменён (79160000000), но входит в число "
                                                          "получателей СМС")));
        QVERIFY(window->statusLine().startsWith(
            QStringLiteral("Внимание: номер 1 не изменён, но получает СМС; номера 2–10 не изменены (Ctrl+1 — заполнить "
                           "номером 1).")));

        retype(phone(1), kReal[0]);
        retype(phone(2), kReal[1]);
        QVERIFY(phone(1)->toolTip().isEmpty());
        QVERIFY(phone(2)->toolTip().isEmpty());
        QVERIFY(window->statusLine().startsWith(
            QStringLiteral("Внимание: номера 3–10 не изменены (Ctrl+1 — заполнить номером 1).")));

        retype(phones()->alarmRecipientsField(), QStringLiteral("10"));
        for (int number = 3; number <= 10; ++number)
            QVERIFY2(phone(number)->toolTip().startsWith(QStringLiteral("Номер %1 не изменён").arg(number)),
                     qPrintable(phone(number)->toolTip()));
        QVERIFY(phone(2)->toolTip().isEmpty());
        QVERIFY(window->statusLine().startsWith(QStringLiteral("Внимание: номера 3–10 не изменены, но получают СМС.")));

        // The list is asked about before the firmware dialogs; "no" stops there.
        dialogs->continueAnswer = false;
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->asked, 0);
        QCOMPARE(dialogs->questions.size(), 1);
        QVERIFY(dialogs->questions.first().contains(
            QStringLiteral("• Номера 3–10 не изменены (79160000000), но входят в число получателей СМС: сигнализация "
                           "отправит СМС на чужие номера, а позвонив с них, можно узнать её состояние.")));
        QVERIFY(dialogs->questions.first().endsWith(QStringLiteral("Записать файл прошивки всё равно?")));
    }

    // Placeholders no count covers get no SMS but can call the alarm: marked
    // softly, never asked about, and filled with number 1 by one action.
    void placeholdersThatOnlyCanCallAreNoticedAndFilledWithNumberOne()
    {
        const QPalette plain = phone(2)->parentWidget()->palette();
        QCOMPARE(base(phone(2)), markBackground(plain, FieldMark::Notice));
        QCOMPARE(base(phone(1)), markBackground(plain, FieldMark::Warning));
        QCOMPARE(phone(10)->toolTip(),
                 QStringLiteral("Номер 10 не изменён (79160000000): СМС на этот номер не отправляются, но с него можно "
                                "позвонить и узнать состояние сигнализации.\nCtrl+1 (или контекстное меню поля): "
                                "заполнить такие номера номером 1."));
        QVERIFY(markBackground(plain, FieldMark::Notice) != plain.color(QPalette::Base));

        // Number 1 still the placeholder: nothing to fill with.
        phone(2)->setFocus();
        QTest::keySequence(phone(2), QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Номера не заполнены: номер 1 тоже не изменён. Сначала введите номер 1."));
        QCOMPARE(phone(5)->text(), QStringLiteral("79160000000"));

        retype(phone(1), kReal[0]);
        retype(phone(3), kReal[2]);
        // The notices alone ask nothing before a save.
        dialogs->fileNames << QString();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->asked, 1);
        QVERIFY(dialogs->questions.isEmpty());
        QCOMPARE(window->statusLine().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Внимание: номера 2, 4–10 не изменены (Ctrl+1 — заполнить номером 1)."));
        window->statusBar()->clearMessage(); // the fill's message passes; the warning line is back
        QLabel* warningLine = nullptr;       // the status bar's line that is coloured for its warnings
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
            if (label->autoFillBackground() && label->isVisible())
                warningLine = label;
        QVERIFY(warningLine);
        QCOMPARE(warningLine->palette().color(QPalette::Window),
                 markBackground(window->statusBar()->palette(), FieldMark::Notice));

        // With a warning besides, the question lists them too.
        retype(phones()->alarmRecipientsField(), QStringLiteral("2"));
        resetSpies();
        dialogs->continueAnswer = false;
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->questions.size(), 1);
        QVERIFY(dialogs->questions.first().contains(QStringLiteral("• Номера 4–10 не изменены (79160000000)")));

        phone(7)->setFocus(); // from inside a phone field, where the typist is
        QTest::keySequence(phone(7), QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Номера 4–10 заполнены номером 1 (79101234501)."));
        QCOMPARE(phone(2)->text(), QStringLiteral("79160000000")); // the customer's to give: left as it was
        QCOMPARE(phone(3)->text(), kReal[2]);
        for (int number = 4; number <= 10; ++number) {
            QCOMPARE(phone(number)->text(), kReal[0]);
            QVERIFY(phone(number)->toolTip().isEmpty());
        }
        QCOMPARE(blocks->count(), 1); // one update for the whole fill
        QVERIFY(window->codeView()->toPlainText().endsWith(
            QStringLiteral("3739313031323334353031 3739313031323334353031 ")));

        // Nothing left to fill, and the same from a phone field's context menu.
        QAction* fill = phones()->fillAction();
        QCOMPARE(fill->text(), QStringLiteral("Заполнить неизменённые номера номером 1"));
        QCOMPARE(fill->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
        fill->trigger();
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Нечего заполнять: неизменённых номеров вне числа получателей СМС нет."));

        retype(phone(9), QStringLiteral("79160000000"));
        retype(phone(1), QStringLiteral("7910"));
        fill->trigger();
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Номера не заполнены: номер 1 неверный. Сначала исправьте его."));
        retype(phone(1), QStringLiteral("89101234501"));
        fill->trigger();
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Номера не заполнены: номер 1 записан без кода страны 7. Сначала исправьте его."));
        QCOMPARE(phone(9)->text(), QStringLiteral("79160000000"));
    }

    void theFillIsInEveryPhoneFieldsContextMenu()
    {
        retype(phone(1), kReal[0]);
        QLineEdit* field = phone(6);
        bool shown = false;
        QList<QAction*> actions; // read before the menu closes: it deletes itself then
        QTimer::singleShot(0, this, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = true;
                actions = menu->actions();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, field->rect().center(),
                                field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &event);
        QTRY_VERIFY(shown);
        QVERIFY(actions.contains(phones()->fillAction()));
    }

    void noAlarmRecipientIsMarkedOnTheCount()
    {
        fillRealNumbers();
        NumericField* count = phones()->alarmRecipientsField();
        retype(count, QStringLiteral("0"));
        QCOMPARE(count->toolTip(),
                 QStringLiteral("Число получателей СМС о сработке каналов — 0: СМС о тревоге не получит никто."));
        // The mark belongs on the count, since the phone numbers themselves are right.
        QCOMPARE(count->palette().color(QPalette::Base),
                 markBackground(count->parentWidget()->palette(), FieldMark::Warning));
        QVERIFY(window->statusLine().startsWith(QStringLiteral("Внимание: СМС о тревоге не получит никто.")));

        // Without warnings nothing is asked.
        retype(count, QStringLiteral("2"));
        QVERIFY(count->toolTip().isEmpty());
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(dialogs->asked, 1);
        QVERIFY(dialogs->questions.isEmpty());
    }

    void marksStayReadableInALightAndADarkPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        // Qt derives the remaining colours from these two, the button and the window background.
        QTest::newRow("light") << QPalette(Qt::white, QColor(240, 240, 240));
        QTest::newRow("dark") << velmora::testing::darkPalette();
    }

    void marksStayReadableInALightAndADarkPalette()
    {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        closeWindow();
        showStartedWindow(); // number 1 carries a warning from the start
        retype(phone(5), QStringLiteral("79"));
        const QColor text = palette.color(QPalette::Text);
        for (QLineEdit* field : {phone(1), phone(3), phone(5)}) { // a warning, a notice, an error
            const QPalette shown = field->palette();
            QCOMPARE(shown.color(QPalette::Text), text);
            QVERIFY2(contrast(shown.color(QPalette::Base), text) >= 4.5,
                     qPrintable(shown.color(QPalette::Base).name() + " on " + text.name()));
            QVERIFY(shown.color(QPalette::Base) != palette.color(QPalette::Base));
        }
        QApplication::setPalette(before);
    }
};

QTEST_MAIN(PhoneWarningsWindowTest)
#include "phone_warnings_test.moc"
