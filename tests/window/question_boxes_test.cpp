// The two questions that decide what becomes of the user's work, opened for
// real through QtUserDialogs (the other window tests answer them through
// fake dialogs): replacing the delivered firmware and «Сохранить
// изменения?». Each box is read as shown, in Russian: its buttons, the one
// Enter presses, and what each button, Enter and Esc answer.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "window/qt_russian.h"
#include "window/user_dialogs.h"

using namespace velmora;
using Unsaved = UserDialogs::UnsavedChanges;

namespace {

const QString kEnter = QStringLiteral("Enter");
const QString kEsc = QStringLiteral("Esc");

// A button's text as it reads on the screen: the mnemonic's '&' is not shown.
QString shownText(const QAbstractButton* button)
{
    QString text = button->text();
    return text.remove(QLatin1Char('&'));
}

struct Seen {
    bool shown = false;
    QStringList buttons; // sorted: their order is the style's
    QString defaultButton;
    bool closedByAnswer = false; // the answer alone closed the box
};

// Runs `open`, which opens a modal message box, reads the box, then answers
// it as the user would: clicks the button that reads `answer`, or presses
// Enter or Esc where the keyboard focus is.
Seen answered(const std::function<void()>& open, const QString& answer)
{
    Seen seen;
    std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, look);
            return;
        }
        seen.shown = true;
        for (const QAbstractButton* button : box->buttons())
            seen.buttons << shownText(button);
        seen.buttons.sort();
        if (box->defaultButton())
            seen.defaultButton = shownText(box->defaultButton());
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        if (answer == kEnter) {
            QTest::keyClick(focus, Qt::Key_Return);
        } else if (answer == kEsc) {
            QTest::keyClick(focus, Qt::Key_Escape);
        } else {
            for (QAbstractButton* button : box->buttons())
                if (shownText(button) == answer) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    break;
                }
        }
        seen.closedByAnswer = !box->isVisible();
        if (!seen.closedByAnswer) // never left open, so a failing test does not hang
            box->done(QMessageBox::NoButton);
    };
    QTimer::singleShot(0, look);
    open();
    return seen;
}

const QString kReplaceTitle = QStringLiteral("Запись в файл прошивки");
const QString kReplaceText =
    QStringLiteral("Выбран тот же файл, что и исходная прошивка.\n\nЗаменить исходный файл прошивки?");
const QString kUnsavedTitle = QStringLiteral("Загрузка настроек");
const QString kUnsavedText = QStringLiteral("Настройки в окне изменены и не сохранены.\n\nСохранить изменения?");

} // namespace

class QuestionBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installQtRussian(*qApp)); }

    void replacingTheFirmwareOffersNoAsTheDefault()
    {
        QtUserDialogs dialogs;
        const Seen seen = answered([&] { dialogs.askToReplace(nullptr, kReplaceTitle, kReplaceText); }, kEsc);
        QVERIFY(seen.shown);
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
        QCOMPARE(seen.defaultButton, QStringLiteral("Нет"));
    }

    void replacingTheFirmwareAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replace");
        QTest::newRow("Да") << QStringLiteral("Да") << true;
        QTest::newRow("Нет") << QStringLiteral("Нет") << false;
        QTest::newRow("Enter") << kEnter << false;
        QTest::newRow("Esc") << kEsc << false;
    }

    void replacingTheFirmwareAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replace);
        QtUserDialogs dialogs;
        bool replied = !replace;
        const Seen seen =
            answered([&] { replied = dialogs.askToReplace(nullptr, kReplaceTitle, kReplaceText); }, answer);
        QVERIFY(seen.shown);
        QVERIFY(seen.closedByAnswer);
        QCOMPARE(replied, replace);
    }

    void unsavedChangesOfferSavingAsTheDefault()
    {
        QtUserDialogs dialogs;
        const Seen seen = answered([&] { dialogs.askToSaveChanges(nullptr, kUnsavedTitle, kUnsavedText); }, kEsc);
        QVERIFY(seen.shown);
        QCOMPARE(seen.buttons,
                 (QStringList{QStringLiteral("Не сохранять"), QStringLiteral("Отмена"), QStringLiteral("Сохранить")}));
        QCOMPARE(seen.defaultButton, QStringLiteral("Сохранить"));
    }

    void unsavedChangesAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("Сохранить") << QStringLiteral("Сохранить") << int(Unsaved::Save);
        QTest::newRow("Не сохранять") << QStringLiteral("Не сохранять") << int(Unsaved::Discard);
        QTest::newRow("Отмена") << QStringLiteral("Отмена") << int(Unsaved::Cancel);
        QTest::newRow("Enter") << kEnter << int(Unsaved::Save);
        QTest::newRow("Esc") << kEsc << int(Unsaved::Cancel);
    }

    void unsavedChangesAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, expected);
        QtUserDialogs dialogs;
        int replied = -1;
        const Seen seen =
            answered([&] { replied = int(dialogs.askToSaveChanges(nullptr, kUnsavedTitle, kUnsavedText)); }, answer);
        QVERIFY(seen.shown);
        QVERIFY(seen.closedByAnswer);
        QCOMPARE(replied, expected);
    }
};

QTEST_MAIN(QuestionBoxesTest)
#include "question_boxes_test.moc"
