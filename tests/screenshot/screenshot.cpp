// Renders the windows to PNG files, the way they look once the program has
// started (the maker's placeholder number 1 carries its warning then):
//   velmora-screenshot [--dark] MAIN.png [HELP.png [HELP-END.png]]
// HELP-END.png is the help window scrolled to the end of the guide.
// --dark gives the application a dark palette first. The scale factor comes
// from QT_SCALE_FACTOR, the screen from the platform (scripts/screenshot.sh).
#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>

#include "app/widgets/help_window.h"
#include "app/widgets/main_window.h"
#include "app/widgets/qt_russian.h"
#include "tests/support/dark_palette.h"
#include "ui_common/ui_font.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setFont(velmora::uiFont());
    velmora::installQtRussian(app);
    QStringList args = app.arguments().mid(1);
    const bool dark = args.removeAll(QStringLiteral("--dark")) > 0;
    if (args.isEmpty() || args.size() > 3) {
        std::fprintf(stderr, "usage: velmora-screenshot [--dark] MAIN.png [HELP.png [HELP-END.png]]\n");
        return 2;
    }
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(velmora::testing::darkPalette());
    }
    velmora::TClassMainForm_4335C70 window;
    window.show();
    QTest::qWait(100); // the start-up timer fills the code view
    bool saved = window.grab().save(args[0]);
    if (args.size() >= 2) {
        window.helpWindow()->Show();
        QTest::qWait(50);
        saved = saved && window.helpWindow()->grab().save(args[1]);
    }
    if (args.size() == 3) {
        QScrollBar* scroll = window.helpWindow()->textBox()->verticalScrollBar();
        scroll->setValue(scroll->maximum());
        QTest::qWait(50);
        saved = saved && window.helpWindow()->grab().save(args[2]);
    }
    if (!saved)
        std::fprintf(stderr, "velmora-screenshot: cannot write the pictures\n");
    return saved ? 0 : 1;
}
