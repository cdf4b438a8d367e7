// The Russian words of file problems, and Qt's own dialogs in Russian.
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cerrno>

#include "app/widgets/file_error_text.h"
#include "app/widgets/qt_russian.h"

using namespace velmora;

// Qt Test runs each private slot as a test, apart from initTestCase, which runs once before them,
// and systemErrors_data, which supplies the rows for systemErrors. The expected texts are compared
// literally, so a change of wording in the program has to be made here too.
class FileErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    // If the translation cannot be installed, this check fails and Qt Test runs none of the other
    // slots, instead of reporting a row of English texts.
    void initTestCase() { QVERIFY(installQtRussian(*qApp)); }

    void qtDialogsSpeakRussian()
    {
        // Neither dialog is shown: the texts are read from the widgets, so nothing waits for a
        // user. The & in the expected texts marks the keyboard shortcut and is part of the
        // translation.
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));

        QFileDialog dialog;
        // Makes the dialog out of Qt's own widgets, whose labels come from Qt's translations; a
        // native dialog would take its words from the desktop.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(dialog.labelText(QFileDialog::FileName), QStringLiteral("&Имя файла:"));
        QCOMPARE(dialog.labelText(QFileDialog::Accept), QStringLiteral("&Сохранить"));
        // This question appears only when a user picks an existing file, so its translation is
        // looked up directly. The English source must match Qt's own character for character, as
        // tr() returns it untranslated otherwise.
        QCOMPARE(QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QStringLiteral("a.txt")),
                 QStringLiteral("a.txt уже существует.\nЗаменить его?"));
    }

    // Each row becomes one run of systemErrors. The values must follow the order and types of the
    // columns, and QFETCH there finds them by these names.
    void systemErrors_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("step");

        // The actions travel through the table as plain int and are cast back to FileAction in
        // systemErrors.
        const int open = static_cast<int>(FileAction::Open);
        const int create = static_cast<int>(FileAction::Create);
        const int replace = static_cast<int>(FileAction::Replace);
        // clang-format off
        QTest::newRow("missing file") << open << ENOENT << "такого файла или папки нет" << "Проверьте, не переименован ли файл и подключён ли диск, и выберите файл заново.";
        // Same error and reason as the row before, but another action: a file to open may have
        // been renamed, whereas for a file to create it is the folder that is missing. EACCES
        // below splits the same way.
        QTest::newRow("missing folder") << create << ENOENT << "такого файла или папки нет" << "Выберите существующую папку.";
        QTest::newRow("no right to read") << open << EACCES << "нет прав доступа" << "Выберите файл, который можно прочитать, или попросите права на его чтение.";
        QTest::newRow("no right to write") << create << EACCES << "нет прав доступа" << "Выберите другую папку или попросите права на запись в неё.";
        QTest::newRow("read-only disk") << create << EROFS << "диск доступен только для чтения" << "Выберите другую папку на диске, доступном для записи.";
        QTest::newRow("disk full") << replace << ENOSPC << "на диске не осталось места" << "Освободите место на диске или выберите другую папку.";
        QTest::newRow("a folder") << open << EISDIR << "это папка, а не файл" << "Выберите файл, а не папку.";
        QTest::newRow("busy") << replace << ETXTBSY << "файл занят другой программой" << "Закройте программу, которая использует файл, и повторите.";
        // For an error without Russian words the system's own English message has to come through
        // as the reason.
        QTest::newRow("unknown: English") << open << EDOM << "Numerical argument out of domain" << "";
        // clang-format on
    }

    void systemErrors()
    {
        QFETCH(int, action);
        QFETCH(int, error);
        QFETCH(QString, reason);
        QFETCH(QString, step);
        const FileError problem = systemFileError(static_cast<FileAction>(action), "/tmp/x.hex", error);
        QCOMPARE(reasonText(problem), reason);
        QCOMPARE(nextStepText(problem, SourceFile::Settings), step);
        // No source file is passed here, yet the text must end with the step that nextStepText
        // gives for Settings, so the default has to lead to the same advice.
        const QString text = fileErrorText(problem);
        QVERIFY2(text.contains(QStringLiteral("Причина: ") + reason), qPrintable(text));
        QCOMPARE(text.endsWith(step), true);
    }

    // Until the file's own problems have their Russian sentences, the exact
    // English reason (with the line or offset) is shown; the next step is Russian.
    void fileProblemsKeepTheirReasonAndSayWhatToDo()
    {
        // Only the action, path and reason are given; the members left out keep their defaults, so
        // there is no system error or problem kind to build a Russian reason from.
        const FileError broken{FileAction::Read, "/tmp/fw.hex", "line 5: checksum is E8, expected E7"};
        QCOMPARE(reasonText(broken), QStringLiteral("line 5: checksum is E8, expected E7"));
        QCOMPARE(nextStepText(broken, SourceFile::Firmware),
                 QStringLiteral("Возьмите исходный файл прошивки заново, в том виде, в каком он был получен."));
        // The same problem leads to different advice by the kind of file: another file for
        // settings, the original file again for firmware.
        QVERIFY(nextStepText(broken, SourceFile::Settings).startsWith(QStringLiteral("Выберите другой файл")));
        QCOMPARE(fileErrorText(broken, SourceFile::Firmware),
                 QStringLiteral("Файл: /tmp/fw.hex\nФайл не удалось прочитать как HEX-файл.\n"
                                "Причина: line 5: checksum is E8, expected E7\n"
                                "Возьмите исходный файл прошивки заново, в том виде, в каком он был получен."));
    }

    // A file's own problem is said in Russian from its kind, its numbers and
    // the other file it names; the system's reason, where there is one, follows.
    void writerProblemsInRussian()
    {
        // The reason "English" is a marker: the whole Russian sentence is compared, so the test
        // fails if the marker leaks into it. The error number is 0, so no system reason follows.
        FileError link{FileAction::Write, "/tmp/shared/out.txt", "English", 0, Problem::ForeignLink};
        link.otherPath = "/tmp/shared/out.txt";
        QCOMPARE(reasonText(link), QStringLiteral("символическая ссылка «/tmp/shared/out.txt» принадлежит другому "
                                                  "пользователю и лежит в общей папке; по чужим ссылкам программа "
                                                  "не пишет"));
        QCOMPARE(nextStepText(link, SourceFile::Settings),
                 QStringLiteral("Выберите сам файл или другое имя файла, а не ссылку."));

        // Here the error number is EACCES, so its Russian words follow the colon. The sentence
        // names the folder from otherPath, not the file that was to be replaced.
        FileError folder{FileAction::Replace, "/srv/locked/old.txt", "English", EACCES, Problem::FolderNotWritable};
        folder.otherPath = "/srv/locked";
        QCOMPARE(reasonText(folder), QStringLiteral("в папке «/srv/locked» нельзя создать файл: нет прав доступа"));
        QCOMPARE(nextStepText(folder, SourceFile::Settings),
                 QStringLiteral("Выберите другую папку или попросите права на запись в неё."));

        // The modes are octal literals and must be printed in octal with four digits: 02755 as
        // 2755 and 0755 with its leading zero. In decimal they would read 1517 and 493.
        const FileError mode{FileAction::Replace, "/tmp/x.hex", "English", 0, Problem::ModeNotKept, 0, {02755, 0755}};
        QCOMPARE(reasonText(mode), QStringLiteral("у нового файла не могут быть прежние права доступа 2755, он "
                                                  "получил бы 0755"));
    }

    void relativePathsAreShownWithTheirFolder()
    {
        // Both spellings must give one clean absolute path: run in /tmp/run, each has to start
        // with "Файл: /tmp/run/site2.txt" and a line break. The file need not exist, since the
        // error is handed in rather than met.
        for (const char* relative : {"site2.txt", "./site2.txt"}) {
            const QString text = fileErrorText(systemFileError(FileAction::Open, relative, ENOENT));
            QVERIFY2(text.startsWith(QStringLiteral("Файл: ") + QDir::current().absoluteFilePath("site2.txt") + '\n'),
                     qPrintable(text));
            QVERIFY(!text.contains(QStringLiteral("./")));
        }
    }
};

// Supplies main() and the application object that qApp and the dialogs need. As the class is
// declared in a .cpp file, its moc output has to be included below it.
QTEST_MAIN(FileErrorTextTest)
#include "file_error_text_test.moc"
