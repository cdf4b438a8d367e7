// The version the project gives in CMakeLists.txt, where the window shows
// it: the about box that "/ih" opens, and --version.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <string>

#include "tests/support/program_run.h"
#include "window/about.h"

using namespace velmora;

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void theAboutBoxShowsTheProjectsVersion()
    {
        // The box waits for its OK button: looked at and closed once it is up.
        QString shown;
        QTimer look;
        connect(&look, &QTimer::timeout, [&shown, &look] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->text();
            look.stop();
            box->button(QMessageBox::Ok)->click();
        });
        look.start(10);
        // Never waits for good, whatever the box does.
        QTimer::singleShot(10000, qApp, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        showAbout();
        QVERIFY2(!shown.isEmpty(), "no about box came up");
        QCOMPARE(shown.split(QLatin1Char('\n')).value(1), QStringLiteral("Версия " VELMORA_PROJECT_VERSION));
        QVERIFY2(shown.startsWith(QStringLiteral("Конфигуратор EEPROM для GSM сигнализации Velmora\n")),
                 qPrintable(shown));
    }

    void versionOnTheConsole()
    {
        QCOMPARE(consoleText("--version"), std::string("velmora-configurator " VELMORA_PROJECT_VERSION "\n"));
        QVERIFY(consoleText("--help").find("\n  /ih ") != std::string::npos);
    }

    // Answered before Qt starts: exit status 0, the version on standard output.
    void theProgramPrintsItsVersion()
    {
#ifdef Q_OS_WIN
        QSKIP("a Windows GUI program prints only into the console it is started from");
#endif
        for (const char* argument : {"--version", "--help"}) {
            const testing::ProgramOutcome outcome = testing::runProgram({{VELMORA_CONFIGURATOR_EXECUTABLE, argument}});
            QCOMPARE(outcome.status, 0);
            QCOMPARE(outcome.err, std::string());
            QCOMPARE(outcome.out, consoleText(argument));
        }
    }

    // The tool's rule: a --help or --version that cannot reach standard
    // output is an error, said on standard error, not a silent success.
    void aFailedPrintIsAnError_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("closed"); // standard output closed, else /dev/full
        QTest::addColumn<QString>("reason");
        for (const char* argument : {"--version", "--help"}) {
            QTest::addRow("%s to /dev/full", argument) << argument << false << "No space left on device";
            QTest::addRow("%s, standard output closed", argument) << argument << true << "Bad file descriptor";
        }
    }

    void aFailedPrintIsAnError()
    {
#ifdef Q_OS_WIN
        QSKIP("no /dev/full and no shell to close standard output with");
#else
        QFETCH(QString, argument);
        QFETCH(bool, closed);
        QFETCH(QString, reason);
        testing::ProgramRun run;
        if (closed) {
            run.command = {"sh", "-c", "exec \"$0\" \"$1\" >&-", VELMORA_CONFIGURATOR_EXECUTABLE,
                           argument.toStdString()};
        } else {
            if (!QFile::exists(QStringLiteral("/dev/full")))
                QSKIP("no /dev/full on this system");
            run.command = {VELMORA_CONFIGURATOR_EXECUTABLE, argument.toStdString()};
            run.stdoutFile = "/dev/full";
        }
        const testing::ProgramOutcome outcome = testing::runProgram(run);
        QCOMPARE(outcome.status, 1);
        QCOMPARE(QString::fromStdString(outcome.err),
                 QStringLiteral("velmora-configurator: cannot write to standard output: ") + reason +
                     QLatin1Char('\n'));
#endif
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
