// Qt's own file dialog, the one the window shows where the desktop offers
// none, opened for real through QtUserDialogs on the offscreen platform:
// every word in Russian whatever the system locale, the columns wide enough
// for long Russian names and their sizes and dates, the user's folders in
// its side bar while it is open, and a sheet's name typed without ".pdf"
// asked about under its whole name.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

#include "window/qt_file_dialog.h"
#include "window/qt_russian.h"
#include "window/user_dialogs.h"

using namespace velmora;

namespace {

// A name as long as a technician's firmware copies get.
const char* const kLongName = "копия_прошивки_объект_Гараж_на_Садовой_7а.hex";

// The user's Downloads folder, as the test's own user-dirs.dirs names it.
const char* const kDownloads = "Загрузки";

// The English that Qt's own dialog showed before (its type names, sizes and
// dates under the C locale, our own filter names), and the rest of its
// English words, none of which may show.
const QRegularExpression kEnglish(
    QStringLiteral("\\b(All|Folder|Drive|Files?|Shortcut|Unknown|plain|text|document|bytes?|KiB|MiB|GiB|"
                   "Jan|Dec|AM|PM|Name|Size|Type|Kind|Date|Modified|Look|Save|Open|Cancel|Choose|Back|"
                   "Forward|Parent|Directory|Create|New|List|Detail|View|Sidebar|Show|hidden|Rename|Delete|"
                   "Remove|Recent|Places|Computer)\\b"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

// The time every file in the folder was last changed (local time).
const QDateTime kChanged(QDate(2026, 12, 31), QTime(23, 59));

QTreeView* fileList(QFileDialog& dialog)
{
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

// The Size, Type and Date texts of each row, by name.
QMap<QString, QStringList> rowTexts(QFileDialog& dialog)
{
    QMap<QString, QStringList> rows;
    QTreeView* view = fileList(dialog);
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        QStringList texts;
        for (int column = 1; column <= 3; ++column)
            texts << view->model()->index(row, column, root).data().toString();
        rows.insert(view->model()->index(row, 0, root).data().toString(), texts);
    }
    return rows;
}

// Every word the dialog shows or reads out, but the names of files and folders.
QStringList dialogWords(QFileDialog& dialog)
{
    QStringList words{dialog.windowTitle()};
    for (const QWidget* widget : dialog.findChildren<QWidget*>())
        words << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        words << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        words << button->text();
    for (const QAction* action : dialog.findChildren<QAction*>())
        words << action->text() << action->toolTip();
    const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int item = 0; item < types->count(); ++item)
        words << types->itemText(item);
    QTreeView* view = fileList(dialog);
    for (int column = 0; column < view->model()->columnCount(); ++column)
        words << view->model()->headerData(column, Qt::Horizontal).toString();
    for (const QStringList& texts : rowTexts(dialog))
        words << texts;
    const auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    words << sidebar->model()->index(0, 0).data().toString(); // the computer, before the folders
    words.removeAll(QString());
    return words;
}

// The window's four file dialogs.
enum Asked { SaveLines, OpenHex, FirmwareCopy, SaveSheet };

} // namespace

class QtFileDialogTest : public QObject {
    Q_OBJECT

public:
    explicit QtFileDialogTest(QString downloads) : downloads_(std::move(downloads)) {}

private:
    QString downloads_;
    QTemporaryDir scratch;
    std::unique_ptr<QWidget> parent; // the dialogs' window, as the main window is
    std::unique_ptr<QtUserDialogs> real;
    QStringList questions; // the message boxes that came up, answered with `reply`
    QMessageBox::StandardButton reply = QMessageBox::No;

    QString inScratch(const QString& name) const { return scratch.filePath(name); }

    void writeFile(const QString& name, qint64 size)
    {
        QFile file(inScratch(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(size, '0')), size);
        QVERIFY(file.flush()); // else writing on closing would change the time again
        QVERIFY(file.setFileTime(kChanged, QFileDevice::FileModificationTime));
    }

    // Runs `ask` while a timer answers the dialogs it opens: once the file
    // dialog lists `rows` entries of the scratch folder, `answer` reads it
    // and closes it; a message box after it gets `reply`.
    QString withDialog(const std::function<QString()>& ask, int rows, const std::function<void(QFileDialog&)>& answer)
    {
        QTimer timer;
        timer.setInterval(20);
        int ticks = 0;
        bool answering = false;
        connect(&timer, &QTimer::timeout, [&] {
            // The windows shown, not the active modal one: a platform may
            // activate none (offscreen, Wine), and a box stands over its dialog.
            QFileDialog* dialog = nullptr;
            QMessageBox* box = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible())
                    continue;
                if (auto* shownBox = qobject_cast<QMessageBox*>(window))
                    box = shownBox;
                else if (auto* shownDialog = qobject_cast<QFileDialog*>(window))
                    dialog = shownDialog;
            }
            if (box) {
                questions << box->text();
                box->button(reply)->click();
            } else if (dialog) {
                QTreeView* view = fileList(*dialog);
                const bool listed = view && view->model()->rowCount(view->rootIndex()) == rows;
                if (!answering && (listed || ++ticks > 250)) { // the list fills in the background; 5 s at most
                    // Answered after this tick: accepting may open a box whose
                    // own loop needs this timer again.
                    answering = true;
                    QTimer::singleShot(0, dialog, [dialog, &answer] {
                        answer(*dialog);
                        if (dialog->isVisible())
                            dialog->reject();
                    });
                }
            }
        });
        timer.start();
        return ask();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(installQtRussian(*qApp));
        QVERIFY(scratch.isValid());
        QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("подпапка")));
        writeFile(QStringLiteral("77.txt"), 77);
        writeFile(QString::fromUtf8(kLongName), 5000);
        writeFile(QStringLiteral("без_расширения"), 2);
        writeFile(QStringLiteral("Лист_настроек_Velmora.pdf"), 1023);
    }

    void init()
    {
        parent = std::make_unique<QWidget>();
        parent->show();
        real = std::make_unique<QtUserDialogs>();
        questions.clear();
        for (const char* left : {"лист.pdf", "Лист ул. Ленина.pdf"})
            QFile::remove(inScratch(QString::fromUtf8(left)));
    }

    void cleanup()
    {
        real.reset();
        parent.reset();
    }

    // Each of the window's file dialogs, with the entries its filter lists.
    void everyWordIsRussian_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("filters");
        const QStringList hex{QStringLiteral("Файлы HEX (*.hex *.HEX *.txt *.TXT)"), QStringLiteral("Все файлы (*)")};
        QTest::newRow("the HEX lines' save") << int(SaveLines) << 5 << QStringList{QStringLiteral("Все файлы (*)")};
        QTest::newRow("a HEX file to open") << int(OpenHex) << 3 << hex;
        QTest::newRow("the firmware copy") << int(FirmwareCopy) << 3 << hex;
        QTest::newRow("the sheet") << int(SaveSheet) << 2 << QStringList{QStringLiteral("Документы PDF (*.pdf)")};
    }

    void everyWordIsRussian()
    {
        QFETCH(int, which);
        QFETCH(int, rows);
        QFETCH(QStringList, filters);
        const QString offered = inScratch(QStringLiteral("новый.hex"));
        const std::function<QString()> asks[] = {
            [&] { return real->askSaveFileName(parent.get(), offered); },
            [&] { return real->askOpenHexFileName(parent.get(), QStringLiteral("Загрузка"), scratch.path()); },
            [&] { return real->askFirmwareCopyName(parent.get(), offered); },
            [&] { return real->askSheetFileName(parent.get(), offered); },
        };
        QStringList words;
        QStringList shownFilters;
        QMap<QString, QStringList> shownRows;
        QStringList headers;
        withDialog(asks[which], rows, [&](QFileDialog& dialog) {
            words = dialogWords(dialog);
            const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int item = 0; item < types->count(); ++item)
                shownFilters << types->itemText(item);
            shownRows = rowTexts(dialog);
            for (int column = 0; column < 4; ++column)
                headers << fileList(dialog)->model()->headerData(column, Qt::Horizontal).toString();
        });
        QCOMPARE(shownRows.size(), rows);
        QVERIFY(!words.isEmpty());
        for (const QString& word : words)
            QVERIFY2(!kEnglish.match(word).hasMatch(), qPrintable(word));
        QCOMPARE(shownFilters, filters);
        QCOMPARE(headers, (QStringList{"Имя", "Размер", "Тип", "Дата изменения"}));
        QCOMPARE(shownRows.value(QStringLiteral("подпапка")).mid(0, 2), (QStringList{"", "Папка"}));
        if (which == SaveSheet) {
            QCOMPARE(shownRows.value(QStringLiteral("Лист_настроек_Velmora.pdf")),
                     (QStringList{"1\u00A0023 байта", "Файл PDF", "31.12.2026 23:59"}));
            return;
        }
        QCOMPARE(shownRows.value(QStringLiteral("77.txt")), (QStringList{"77 байт", "Файл TXT", "31.12.2026 23:59"}));
        QCOMPARE(shownRows.value(QString::fromUtf8(kLongName)),
                 (QStringList{"4,9 кБ", "Файл HEX", "31.12.2026 23:59"}));
        if (which == SaveLines)
            QCOMPARE(shownRows.value(QStringLiteral("без_расширения")),
                     (QStringList{"2 байта", "Файл", "31.12.2026 23:59"}));
    }

    // "77…ты" was Qt's "77 байты" in a column made for "128.88 GB".
    void theColumnsShowWholeTexts()
    {
        QList<int> widths;
        QMap<QString, QStringList> shownRows;
        QFontMetrics metrics(QApplication::font());
        int icon = 0;
        QRect frame;
        QRect screen;
        withDialog([&] { return real->askSaveFileName(parent.get(), inScratch(QStringLiteral("новый.txt"))); }, 5,
                   [&](QFileDialog& dialog) {
                       QTreeView* view = fileList(dialog);
                       metrics = view->fontMetrics();
                       icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
                       for (int column = 0; column < 4; ++column)
                           widths << view->header()->sectionSize(column);
                       shownRows = rowTexts(dialog);
                       frame = dialog.frameGeometry();
                       screen = dialog.screen()->availableGeometry();
                   });
        QCOMPARE(widths.size(), 4);
        QVERIFY2(widths[0] >= icon + metrics.horizontalAdvance(QString::fromUtf8(kLongName)),
                 qPrintable(QString::number(widths[0])));
        QCOMPARE(shownRows.size(), 5);
        for (auto row = shownRows.cbegin(); row != shownRows.cend(); ++row)
            for (int column = 1; column <= 3; ++column)
                QVERIFY2(metrics.horizontalAdvance(row.value()[column - 1]) < widths[column],
                         qPrintable(row.key() + QStringLiteral(": ") + row.value()[column - 1]));
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                                        .arg(frame.width())
                                                        .arg(frame.height())
                                                        .arg(screen.width())
                                                        .arg(screen.height())));
    }

    // Downloads is there while the dialog runs, and is not saved among the
    // bookmarks Qt's dialogs share (QtProject.conf).
    void theSideBarShowsTheUsersFolders()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names its folders itself, not in user-dirs.dirs, and Qt keeps its bookmarks in the registry");
#endif
        QList<QUrl> shown;
        withDialog([&] { return real->askOpenHexFileName(parent.get(), QStringLiteral("Загрузка"), scratch.path()); },
                   3, [&](QFileDialog& dialog) { shown = dialog.sidebarUrls(); });
        const QUrl downloads = QUrl::fromLocalFile(downloads_);
        QVERIFY2(shown.contains(downloads), qPrintable(QUrl::toStringList(shown).join(' ')));
        QSettings shared(QSettings::UserScope, QStringLiteral("QtProject"));
        const QStringList kept = shared.value(QStringLiteral("FileDialog/shortcuts")).toStringList();
        QVERIFY2(!kept.isEmpty(), "the dialog saved its bookmarks");
        QVERIFY2(!kept.contains(downloads.toString()), qPrintable(kept.join(' ')));
    }

    // A name typed without an extension gets ".pdf"; a file under that name
    // is replaced only when the user says so.
    void theSheetsNameGetsItsExtension_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("typed");
        const QString plain = QStringLiteral("лист");
        const QString dotted = QStringLiteral("Лист ул. Ленина"); // a dot, and still no suffix
        QTest::newRow("a new file") << false << int(QMessageBox::No) << true << plain;
        QTest::newRow("a file there, replaced") << true << int(QMessageBox::Yes) << true << plain;
        QTest::newRow("a file there, kept") << true << int(QMessageBox::No) << false << plain;
        QTest::newRow("a dot in the name") << false << int(QMessageBox::No) << true << dotted;
        QTest::newRow("a dot in the name, a file there, kept") << true << int(QMessageBox::No) << false << dotted;
    }

    void theSheetsNameGetsItsExtension()
    {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, taken);
        QFETCH(QString, typed);
        const QString saved = typed + QStringLiteral(".pdf");
        if (exists)
            writeFile(saved, 10);
        reply = static_cast<QMessageBox::StandardButton>(answer);
        const QString chosen = withDialog(
            [&] {
                return real->askSheetFileName(parent.get(), inScratch(QStringLiteral("Лист_настроек_Velmora.pdf")));
            },
            exists ? 3 : 2,
            [&typed](QFileDialog& dialog) {
                dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
                static_cast<QDialog&>(dialog).accept(); // the Save button
            });
        QCOMPARE(chosen, taken ? inScratch(saved) : QString());
        if (exists)
            QCOMPARE(questions, QStringList{QDir::toNativeSeparators(inScratch(saved)) +
                                            QStringLiteral(" уже существует.\nХотите заменить его?")});
        else
            QVERIFY(questions.isEmpty());
    }

    void sizesTypesAndDatesInRussian()
    {
        const QList<std::pair<qint64, QString>> sizes{
            {0, "0 байт"},    {1, "1 байт"},    {2, "2 байта"},      {4, "4 байта"},
            {5, "5 байт"},    {11, "11 байт"},  {12, "12 байт"},     {14, "14 байт"},
            {21, "21 байт"},  {22, "22 байта"}, {112, "112 байт"},   {1023, "1\u00A0023 байта"},
            {1024, "1,0 кБ"}, {5000, "4,9 кБ"}, {3000000, "2,9 МБ"}, {5368709120, "5,0 ГБ"},
        };
        for (const auto& [bytes, text] : sizes)
            QCOMPARE(fileSizeText(bytes), text);
        QCOMPARE(fileTypeText(QFileInfo(QDir::rootPath())), QStringLiteral("Диск"));
        QCOMPARE(fileTypeText(QFileInfo(scratch.path())), QStringLiteral("Папка"));
        QCOMPARE(fileTypeText(QFileInfo(inScratch(QStringLiteral("77.txt")))), QStringLiteral("Файл TXT"));
        QCOMPARE(fileTypeText(QFileInfo(inScratch(QStringLiteral("без_расширения")))), QStringLiteral("Файл"));
        QCOMPARE(fileDateText(QDateTime(QDate(2027, 1, 2), QTime(9, 5))), QStringLiteral("02.01.2027 09:05"));
    }
};

int main(int argc, char** argv)
{
    // Qt's own dialog whatever platform theme the machine has (a GTK one
    // would bring the desktop's). The user's folders come from the test's
    // own user-dirs.dirs, and the state Qt saves for its dialogs goes there
    // too, not into the user's configuration.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTemporaryDir config;
    if (!config.isValid() || !QDir(config.path()).mkdir(QString::fromUtf8(kDownloads)))
        return 1;
    QFile dirs(config.filePath(QStringLiteral("user-dirs.dirs")));
    if (!dirs.open(QIODevice::WriteOnly))
        return 1;
    const QString downloads = config.filePath(QString::fromUtf8(kDownloads));
    dirs.write("XDG_DOWNLOAD_DIR=\"" + downloads.toUtf8() + "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QtFileDialogTest test(downloads);
    return QTest::qExec(&test, argc, argv);
}

#include "qt_file_dialog_test.moc"
