// The version the project gives in CMakeLists.txt, where the window shows
// it: the about box that "/ih" opens, and --version.
#include <QAbstractButton>
#include <QApplication>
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
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
