// Renders the windows to PNG files, the way they look once the program has
// started (the maker's placeholder number 1 carries its warning then):
//   velmora-screenshot [--dark] [--comparison DIALOG.png] MAIN.png [HELP.png [HELP-END.png]]
//   velmora-screenshot --titled SETTINGS.hex MAIN.png
//   velmora-screenshot --sites REGISTER.png DETAILS.png [NEW.png TEMPLATE.png CHANGED.png]
//   velmora-screenshot --check HISTORY.png RESULT.png REPORT.pdf
// HELP-END.png is the help window scrolled to the end of the guide; DIALOG.png
// the comparison with a file that differs in a few settings, the site's
// channels and number named with their labels. --titled loads
// SETTINGS.hex, changes one delay and takes the window from the screen with
// its frame, so that the title shows the file and the modified mark (on an
// X server with a window manager). --sites renders «Объекты» over a few
// sites made for it and «Объект» of one of them; then, when named, «Новый
// объект», «Сохранить как шаблон» and the question about a record changed
// on disk. --check prepares a site and checks it twice for real
// (check_pictures.h): its details with that history, the result of the
// check that differs, and that check's report.
// --dark gives the application a dark palette first. The scale factor comes
// from QT_SCALE_FACTOR, the screen from the platform (scripts/screenshot.sh).
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>

#include "tests/screenshot/check_pictures.h"
#include "tests/screenshot/site_pictures.h"
#include "tests/support/dark_palette.h"
#include "window/channel_panel.h"
#include "window/comparison_dialog.h"
#include "window/controls/ui_font.h"
#include "window/file_actions.h"
#include "window/help_window.h"
#include "window/main_window.h"
#include "window/numeric_field.h"
#include "window/qt_russian.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setFont(velmora::uiFont());
    velmora::installQtRussian(app);
    QStringList args = app.arguments().mid(1);
    const bool dark = args.removeAll(QStringLiteral("--dark")) > 0;
    if (args.size() == 3 && args[0] == QStringLiteral("--titled")) {
        velmora::TClassMainForm_4335C70 window;
        window.show();
        QTest::qWait(300);
        window.fileActions().loadSettingsFrom(args[1]);
        QLineEdit* delay = window.channelPanel()->delayField(2);
        delay->setFocus();
        delay->selectAll();
        QTest::keyClicks(delay, QStringLiteral("35"));
        window.activateWindow();
        QTest::qWait(1500); // the window manager draws the frame
        const QRect frame = window.frameGeometry();
        const bool saved =
            window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(args[2]);
        if (!saved)
            std::fprintf(stderr, "velmora-screenshot: cannot write %s\n", qPrintable(args[2]));
        return saved ? 0 : 1;
    }
    if ((args.size() == 3 || args.size() == 6) && args[0] == QStringLiteral("--sites")) {
        const bool saved =
            velmora::pictures::saveSiteRegister(nullptr, args[1]) &&
            velmora::pictures::saveSiteDetails(nullptr, args[2]) &&
            (args.size() == 3 || velmora::pictures::saveSiteQuestions(nullptr, args[3], args[4], args[5]));
        if (!saved)
            std::fprintf(stderr, "velmora-screenshot: cannot write the site pictures\n");
        return saved ? 0 : 1;
    }
    if (args.size() == 4 && args[0] == QStringLiteral("--check")) {
        const bool saved = velmora::pictures::saveCheckPictures(nullptr, args[1], args[2], args[3]);
        if (!saved)
            std::fprintf(stderr, "velmora-screenshot: cannot write the check's pictures\n");
        return saved ? 0 : 1;
    }
    QString comparisonPicture;
    if (const qsizetype at = args.indexOf(QStringLiteral("--comparison")); at >= 0 && at + 1 < args.size()) {
        comparisonPicture = args.takeAt(at + 1);
        args.removeAt(at);
    }
    if (args.isEmpty() || args.size() > 3 || args.contains(QStringLiteral("--comparison"))) {
        std::fprintf(
            stderr,
            "usage: velmora-screenshot [--dark] [--comparison DIALOG.png] MAIN.png [HELP.png [HELP-END.png]]\n");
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
    if (!comparisonPicture.isEmpty()) {
        // The plan in the window; the chip read back with channel 5's contact,
        // channel 3's delay and number 3 not as planned.
        velmora::Configuration plan;
        plan.phones.phones[0] = "79101234567";
        plan.phones.phones[2] = "79031112233";
        plan.phones.alarmRecipients = 3;
        velmora::Configuration chip = plan;
        chip.channels.contactMask = 0x10;
        chip.channels.triggerDelay[2] = 5;
        chip.phones.phones[2] = "79031112232";
        // The site names what is wired to channels 3 and 5 and whose number 3 is.
        velmora::SiteTexts site;
        site.channelNames[2] = "Окно кухни";
        site.channelNames[4] = "Протечка, ванная";
        site.phoneOwners[2] = "Петров — муж";
        velmora::ComparisonDialog dialog(
            velmora::settingsComparison(QStringLiteral("/home/montazh/Объекты/Лесная 12/чтение EEPROM.hex"), plan, chip,
                                        &site),
            &window);
        dialog.show();
        QTest::qWait(50);
        saved = saved && dialog.grab().save(comparisonPicture);
    }
    if (!saved)
        std::fprintf(stderr, "velmora-screenshot: cannot write the pictures\n");
    return saved ? 0 : 1;
}
