// Renders the main window and the help window to PNG files, the way they
// look once the program has started: velmora-screenshot MAIN.png HELP.png
#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdio>

#include "app/widgets/help_window.h"
#include "app/widgets/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velmora-screenshot MAIN.png HELP.png\n");
        return 2;
    }
    velmora::TClassMainForm_4335C70 window;
    window.show();
    QTest::qWait(100); // the start-up timer fills the code view
    window.helpWindow()->Show();
    QTest::qWait(50);
    const bool saved = window.grab().save(args[1]) && window.helpWindow()->grab().save(args[2]);
    if (!saved)
        std::fprintf(stderr, "velmora-screenshot: cannot write the pictures\n");
    return saved ? 0 : 1;
}
