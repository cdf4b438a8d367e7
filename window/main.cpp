#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include "files/windows_api.h"
#endif

#include <QApplication>
#include <QTimer>

#include "window/about.h"
#include "window/controls/ui_font.h"
#include "window/main_window.h"
#include "window/qt_russian.h"
#include "window/site_actions.h"
#include "window/startup_file.h"

namespace {

// On Windows the window is a GUI program, started without a console; one
// started from a console prints its --help there.
void useParentConsole()
{
#ifdef _WIN32
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && ::AttachConsole(ATTACH_PARENT_PROCESS))
        std::freopen("CONOUT$", "w", stdout);
#endif
}

} // namespace

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file that outgrows the size limit (ulimit -f) is a write error the
    // window reports, not the end of the program with the settings unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // --help and --version are answered before Qt starts: no display needed.
    if (const std::string text = argc > 1 ? velmora::consoleText(argv[1]) : std::string(); !text.empty()) {
        useParentConsole();
        return velmora::printConsoleText(text, stdout, stderr);
    }
    // Only the first argument counts, read before Qt takes its own options.
    const bool about = argc > 1 && velmora::isAboutArgument(argv[1]);
    QApplication app(argc, argv);
    // The desktop entry's id: docks and task bars tie the window to its launcher by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.velmora.configurator"));
    app.setFont(velmora::uiFont());
    velmora::installQtRussian(app);

    if (about) {
        velmora::showAbout();
        return 0;
    }
    velmora::TClassMainForm_4335C70 window;
    window.show();
    // velmora-configurator FILE: the site in FILE (its folder or record), or
    // the settings from FILE, once the window runs.
    const QString file = velmora::startupSettingsFile(velmora::commandLineArguments(argc, argv));
    if (!file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.siteActions().open(file); });
    return app.exec();
}
