// The small site questions, opened for real through QtUserDialogs: how a new
// site starts, a template's name, and what to do with a record that changed
// on disk. Each is read as shown and answered as the user would.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "window/new_site_dialog.h"
#include "window/qt_russian.h"
#include "window/user_dialogs.h"

using namespace velmora;

namespace {

QString shownText(const QAbstractButton* button)
{
    QString text = button->text();
    return text.remove(QLatin1Char('&'));
}

// Runs `open`, which opens a modal dialog, and hands the dialog to `answer`
// once it is shown; a dialog the answer leaves open is closed, so that a
// failing test does not hang.
bool answered(const std::function<void()>& open, const std::function<void(QDialog&)>& answer)
{
    bool shown = false;
    std::function<void()> look = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, look);
            return;
        }
        shown = true;
        answer(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    };
    QTimer::singleShot(0, look);
    open();
    return shown;
}

void press(QDialog& dialog, Qt::Key key)
{
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key);
}

const QString kChangedTitle = QStringLiteral("Сохранение объекта");
const QString kChangedText = QStringLiteral("Файл объекта изменён на диске после того, как был открыт.");

} // namespace

class SiteQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installQtRussian(*qApp)); }

    void aNewSiteStartsFromTheDefaultsUnlessATemplateIsChosen()
    {
        const QStringList templates{QStringLiteral("Дача, 5+2"), QStringLiteral("Склад")};
        NewSiteDialog dialog(templates);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Новый объект"));
        QStringList rows;
        for (int row = 0; row < dialog.startList()->count(); ++row)
            rows << dialog.startList()->item(row)->text();
        QCOMPARE(rows, (QStringList{"Настройки по умолчанию", "Шаблон «Дача, 5+2»", "Шаблон «Склад»"}));
        QCOMPARE(dialog.start().templateIndex, std::nullopt);
        dialog.startList()->setCurrentRow(2);
        QCOMPARE(dialog.start().templateIndex, std::optional<int>(1));
    }

    void newSiteAnswers_data()
    {
        QTest::addColumn<int>("keyDowns");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("templateIndex"); // -1: the defaults; -2: cancelled
        QTest::newRow("Enter") << 0 << false << -1;
        QTest::newRow("Down, Enter") << 1 << false << 0;
        QTest::newRow("Down, Down, Enter") << 2 << false << 1;
        QTest::newRow("Esc") << 1 << true << -2;
    }

    void newSiteAnswers()
    {
        QFETCH(int, keyDowns);
        QFETCH(bool, escape);
        QFETCH(int, templateIndex);
        QtUserDialogs dialogs;
        std::optional<NewSiteStart> start;
        QVERIFY(answered(
            [&] {
                start = dialogs.askNewSiteStart(nullptr, {QStringLiteral("Дача"), QStringLiteral("Склад")});
            },
            [&](QDialog& dialog) {
                for (int down = 0; down < keyDowns; ++down)
                    press(dialog, Qt::Key_Down);
                press(dialog, escape ? Qt::Key_Escape : Qt::Key_Return);
            }));
        if (templateIndex == -2) {
            QVERIFY(!start);
            return;
        }
        QVERIFY(start);
        QCOMPARE(start->templateIndex.value_or(-1), templateIndex);
    }

    void aTemplatesNameIsAskedOnOneLine()
    {
        QtUserDialogs dialogs;
        QString name;
        QStringList seen;
        QVERIFY(answered([&] { name = dialogs.askTemplateName(nullptr, QStringLiteral("Дача Петровых")); },
                         [&](QDialog& dialog) {
                             seen << dialog.windowTitle();
                             for (const QLabel* label : dialog.findChildren<QLabel*>())
                                 if (!label->text().isEmpty())
                                     seen << label->text();
                             auto* field = dialog.findChild<QLineEdit*>();
                             seen << field->text();
                             field->setText(QStringLiteral("  Дача, 5+2  "));
                             press(dialog, Qt::Key_Return);
                         }));
        QCOMPARE(seen, (QStringList{"Сохранить как шаблон", "Название шаблона:", "Дача Петровых"}));
        QCOMPARE(name, QStringLiteral("Дача, 5+2"));
        QVERIFY(answered([&] { name = dialogs.askTemplateName(nullptr, QStringLiteral("Дача")); },
                         [&](QDialog& dialog) { press(dialog, Qt::Key_Escape); }));
        QCOMPARE(name, QString());
    }

    // Folders only, starting in the current one; answered in Qt's own dialog,
    // whatever the platform offers (Windows its own, which takes no answer from here).
    void theSitesFolderIsAFolder()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QTemporaryDir parent;
        QVERIFY(QDir(parent.path()).mkpath(QStringLiteral("Объекты/Общая")));
        const QString current = parent.path() + QStringLiteral("/Объекты");
        QtUserDialogs dialogs;
        QString chosen;
        QString title;
        QString started;
        bool foldersOnly = false;
        QVERIFY(answered([&] { chosen = dialogs.askSitesFolder(nullptr, current); },
                         [&](QDialog& dialog) {
                             auto& files = static_cast<QFileDialog&>(dialog);
                             title = files.windowTitle();
                             started = files.directory().absolutePath();
                             foldersOnly = files.fileMode() == QFileDialog::Directory &&
                                           files.testOption(QFileDialog::ShowDirsOnly);
                             files.selectFile(current + QStringLiteral("/Общая"));
                             QMetaObject::invokeMethod(&files, "accept");
                         }));
        QCOMPARE(title, QStringLiteral("Папка объектов"));
        QCOMPARE(started, current);
        QVERIFY(foldersOnly);
        QCOMPARE(chosen, current + QStringLiteral("/Общая"));
    }

    void aChangedRecordOffersCancelAsTheDefault()
    {
        QtUserDialogs dialogs;
        QStringList buttons;
        QString defaultButton;
        QString text;
        QVERIFY(answered([&] { dialogs.askAboutChangedRecord(nullptr, kChangedTitle, kChangedText); },
                         [&](QDialog& dialog) {
                             auto& box = static_cast<QMessageBox&>(dialog);
                             for (const QAbstractButton* button : box.buttons())
                                 buttons << shownText(button);
                             buttons.sort();
                             defaultButton = shownText(box.defaultButton());
                             text = box.text();
                             press(dialog, Qt::Key_Escape);
                         }));
        QCOMPARE(buttons, (QStringList{"Взять версию с диска", "Записать мою версию", "Отмена"}));
        QCOMPARE(defaultButton, QStringLiteral("Отмена"));
        QCOMPARE(text, kChangedText);
    }

    void aChangedRecordAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("Записать мою версию") << "Записать мою версию" << int(ChangedRecordAnswer::Overwrite);
        QTest::newRow("Взять версию с диска") << "Взять версию с диска" << int(ChangedRecordAnswer::Reload);
        QTest::newRow("Отмена") << "Отмена" << int(ChangedRecordAnswer::Cancel);
        QTest::newRow("Enter") << "Enter" << int(ChangedRecordAnswer::Cancel);
        QTest::newRow("Esc") << "Esc" << int(ChangedRecordAnswer::Cancel);
    }

    void aChangedRecordAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, expected);
        QtUserDialogs dialogs;
        int replied = -1;
        bool closed = false;
        QVERIFY(answered([&] { replied = int(dialogs.askAboutChangedRecord(nullptr, kChangedTitle, kChangedText)); },
                         [&](QDialog& dialog) {
                             auto& box = static_cast<QMessageBox&>(dialog);
                             if (answer == QStringLiteral("Enter") || answer == QStringLiteral("Esc"))
                                 press(dialog, answer == QStringLiteral("Enter") ? Qt::Key_Return : Qt::Key_Escape);
                             else
                                 for (QAbstractButton* button : box.buttons())
                                     if (shownText(button) == answer)
                                         QTest::mouseClick(button, Qt::LeftButton);
                             closed = !dialog.isVisible();
                         }));
        QVERIFY(closed);
        QCOMPARE(replied, expected);
    }
};

QTEST_MAIN(SiteQuestionsTest)
#include "site_questions_test.moc"
