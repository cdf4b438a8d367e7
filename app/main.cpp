/*
 * Starts the program: with the argument /ih it shows a box with the name, version and web site and
 * ends with status 0, otherwise it opens the main window and runs the event loop.
 */
#include <QApplication>
#include <QMessageBox>

#include <string>

#include "app/main_window.h"
#include "app/maker_info.h"
#include "app/ui_font.h"

namespace {

// The first argument, without the double quotes a command line may leave around it.
bool asksForAbout(int argc, char** argv)
{
    if (argc < 2)
        return false;
    std::string first = argv[1];
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"')
        first = first.substr(1, first.size() - 2);
    return first == "/ih";
}

} // namespace

int main(int argc, char** argv)
{
    // Read before QApplication exists, because its constructor takes the arguments Qt knows out of
    // argv and changes argc.
    const bool about = asksForAbout(argc, argv);
    QApplication app(argc, argv);
    app.setFont(velmora::uiFont());

    if (about) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(velmora::maker::kProgramName),
                        QStringLiteral("%1\nВерсия %2\n%3")
                            .arg(QString::fromUtf8(velmora::maker::kProgramName), QString::fromUtf8(velmora::maker::kVersion),
                                 QString::fromUtf8(velmora::maker::kWebSite)),
                        QMessageBox::Ok);
        box.exec();
        return 0;
    }

    velmora::TClassMainForm_4335C70 window;
    window.show();
    return app.exec();
}
