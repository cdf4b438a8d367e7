/*
 * Handles the first arguments that ask for something other than the normal window: one check
 * recognises the about request, one function shows that box, and another turns the console options
 * into text. The check and the text use no Qt, so they can run before an application object
 * exists; the box needs one.
 */
#include "window/about.h"

#include <QMessageBox>

#include "window/maker_info.h"

namespace velmora {

namespace {

constexpr std::string_view kConsoleHelp =
    "Usage: velmora-configurator [FILE]\n"
    "  or:  velmora-configurator /ih\n"
    "Velmora EEPROM configurator: the window (in Russian) that turns the settings of a\n"
    "Velmora GSM alarm into the Intel HEX lines for the data EEPROM area of its PIC16\n"
    "firmware file, and writes them into a firmware file.\n"
    "\n"
    "  FILE        a HEX file whose settings fill the window at start\n"
    "  /ih         show only the about box: the program's name and version\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "velmora-eeprom does the same on the command line, without a window.\n";

} // namespace

bool isAboutArgument(std::string_view first)
{
    // The size test comes first because front() and back() need a character, and a lone quote
    // would otherwise match as both ends.
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"')
        first = first.substr(1, first.size() - 2);
    return first == "/ih";
}

void showAbout()
{
    const QString name = QString::fromUtf8(maker::kProgramName);
    QMessageBox box(QMessageBox::NoIcon, name,
                    QStringLiteral("%1\nВерсия %2\n%3")
                        .arg(name, QString::fromUtf8(maker::kVersion), QString::fromUtf8(maker::kWebSite)),
                    QMessageBox::Ok);
    // Blocks in its own event loop until the box is closed.
    box.exec();
}

std::string consoleText(std::string_view first)
{
    if (first == "--help")
        return std::string(kConsoleHelp);
    if (first == "--version")
        return std::string("velmora-configurator ") + maker::kVersion + "\n";
    return {};
}

} // namespace velmora
